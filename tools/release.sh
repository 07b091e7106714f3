#!/usr/bin/env bash
# Builds the release from the sources into dist/, in fresh build folders:
#   varnholt-<version>-windows-x64.zip   varnholt.exe, お読みください.txt, LICENSE.txt
#   varnholt-<version>-windows-x64.msi   per-user Windows Installer package
#   varnholt_<version>_<arch>.deb        the Linux program for Debian
#   SHA256SUMS                           over the files above
# Usage: tools/release.sh [windows] [linux]    (both by default)
# VARNHOLT_DIST and VARNHOLT_RELEASE_BUILD move the output (dist/) and the
# build folders (build/release/).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
parts=("$@")
[ ${#parts[@]} -gt 0 ] || parts=(windows linux)
for part in "${parts[@]}"; do
  case $part in windows|linux) ;; *) echo "release.sh: no part '$part' (windows, linux)" >&2; exit 2 ;; esac
done
bash tools/deps.sh release

dist=${VARNHOLT_DIST:-$root/dist}
work=${VARNHOLT_RELEASE_BUILD:-$root/build/release}
mkdir -p "$dist" "$work"
dist=$(cd "$dist" && pwd) work=$(cd "$work" && pwd)
# Every date in the packages is the last commit's: one commit, one package.
SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null || date +%s)
export SOURCE_DATE_EPOCH
jobs=${VARNHOLT_JOBS:-8}
# A whole release replaces whatever dist/ held; one part replaces its own files.
if [ $# -eq 0 ]; then
  find "$dist" -mindepth 1 -maxdepth 1 -exec rm -rf {} +
fi

configure() {  # <folder> <cmake options...>
  local dir=$1; shift
  rm -rf "$dir"
  cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=Release -DVARNHOLT_TESTS=OFF -DVARNHOLT_BENCH=OFF "$@" >/dev/null
}

version_of() {  # the version CMake took from project(VERSION)
  sed -n 's/^#define VARNHOLT_VERSION "\(.*\)"$/\1/p' "$1/packaging/generated/varnholt_version.h"
}

crlf() { sed 's/\r*$/\r/' "$@"; }

windows() {
  local build=$work/windows stage=$work/windows-files
  configure "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" -DVARNHOLT_WIN32=ON
  cmake --build "$build" -j"$jobs" --target varnholt
  local version; version=$(version_of "$build")
  rm -rf "$stage" && mkdir -p "$stage"
  x86_64-w64-mingw32-strip -o "$stage/varnholt.exe" "$build/platform/win32/varnholt.exe"
  # Notepad on any Windows reads UTF-8 right when it starts with a BOM.
  { printf '\xef\xbb\xbf'; crlf "$build/packaging/readme.ja.txt"; } > "$stage/お読みください.txt"
  crlf LICENSE > "$stage/LICENSE.txt"
  cp "$build/packaging/generated/varnholt.ico" "$stage/"

  rm -f "$dist"/varnholt-*-windows-x64.zip "$dist"/varnholt-*-windows-x64.msi
  local zip=$dist/varnholt-$version-windows-x64.zip
  python3 - "$zip" "$stage" varnholt.exe お読みください.txt LICENSE.txt <<'PY'
import os, sys, time, zipfile
zip_path, stage, names = sys.argv[1], sys.argv[2], sys.argv[3:]
stamp = time.gmtime(max(int(os.environ["SOURCE_DATE_EPOCH"]), 315532800))[:6]
with zipfile.ZipFile(zip_path, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as z:
    for name in names:
        # Non-ASCII names get the UTF-8 flag, which Windows' Explorer reads.
        info = zipfile.ZipInfo(name, stamp)
        info.compress_type = zipfile.ZIP_DEFLATED
        info.external_attr = 0o644 << 16
        with open(os.path.join(stage, name), "rb") as f:
            z.writestr(info, f.read())
PY
  local msi=$dist/varnholt-$version-windows-x64.msi
  # wixl takes the files named in the .wxs from the folder it runs in.
  (cd "$stage" && wixl -a x64 -o "$msi" "$build/packaging/varnholt.wxs")
}

linux() {
  local build=$work/linux root_dir=$work/deb-root
  configure "$build" -DVARNHOLT_QT=ON -DCMAKE_INSTALL_PREFIX=/usr
  cmake --build "$build" -j"$jobs"
  local version arch; version=$(version_of "$build") arch=$(dpkg --print-architecture)
  rm -rf "$root_dir"
  DESTDIR=$root_dir cmake --install "$build" --strip >/dev/null
  local doc=$root_dir/usr/share/doc/varnholt
  install -d -m 755 "$doc"
  install -m 644 "$build/packaging/deb/copyright" "$doc/copyright"
  gzip -9n < "$build/packaging/deb/changelog" > "$doc/changelog.gz"
  gzip -9n "$root_dir/usr/share/man/man1/varnholt.1"
  find "$root_dir" -type d -exec chmod 755 {} +
  find "$root_dir" -type f -exec chmod 644 {} +
  chmod 755 "$root_dir/usr/bin/varnholt"

  # The libraries the binary needs, as the distribution's packages name them.
  local shlibs=$work/shlibs
  rm -rf "$shlibs" && mkdir -p "$shlibs/debian"
  printf 'Source: varnholt\n\nPackage: varnholt\nArchitecture: any\n' > "$shlibs/debian/control"
  local depends
  depends=$(cd "$shlibs" && dpkg-shlibdeps -O "$root_dir/usr/bin/varnholt" 2>/dev/null |
            sed -n 's/^shlibs:Depends=//p')
  [ -n "$depends" ] || { echo "release.sh: dpkg-shlibdeps found no dependencies" >&2; exit 1; }

  install -d -m 755 "$root_dir/DEBIAN"
  (cd "$root_dir" && find usr -type f -print0 | sort -z | xargs -0 md5sum) > "$root_dir/DEBIAN/md5sums"
  chmod 644 "$root_dir/DEBIAN/md5sums"
  local size; size=$(du -sk --exclude=DEBIAN "$root_dir" | cut -f1)
  sed -e "s/\${Architecture}/$arch/" -e "s/\${Installed-Size}/$size/" -e "s/\${shlibs:Depends}/$depends/" \
      "$build/packaging/deb/control" > "$root_dir/DEBIAN/control"
  chmod 644 "$root_dir/DEBIAN/control"

  rm -f "$dist"/varnholt_*.deb
  local deb=$dist/varnholt_${version}_${arch}.deb
  dpkg-deb --root-owner-group -Zxz --build "$root_dir" "$deb" >/dev/null
}

for part in "${parts[@]}"; do
  echo "== release: $part"
  "$part"
done

(cd "$dist" && rm -f SHA256SUMS &&
 find . -maxdepth 1 -type f \( -name '*.zip' -o -name '*.msi' -o -name '*.deb' \) -printf '%f\n' |
 sort | xargs -r sha256sum > SHA256SUMS)
echo "== release in $dist:"
(cd "$dist" && ls -l --time-style=+ | tail -n +2 | awk '{print "  " $5 "\t" $NF}')
