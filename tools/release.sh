#!/usr/bin/env bash
# Builds the release from the sources into dist/, in fresh build folders:
#   varnholt-<version>-windows-x64.zip   varnholt.exe, お読みください.txt, LICENSE.txt, the guide
#   varnholt-<version>-windows-x64.msi   per-user Windows Installer package
#   varnholt_<version>_<arch>.deb        the Linux program for Debian
#   SHA256SUMS                           over the files above
# The guide is docs/guide.ja.md and docs/guide.md as HTML, with its pictures.
# Usage: tools/release.sh [--check] [windows] [linux]    (both by default)
# --check then uses the whole release as a user would, as its tests do, and
# also installs the Debian package on this machine with apt-get (as root)
# and purges it again.
# VARNHOLT_DIST and VARNHOLT_RELEASE_BUILD move the output (dist/) and the
# build folders (build/release/).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
parts=() check=0
for arg in "$@"; do
  case $arg in
    --check) check=1 ;;
    windows|linux) parts+=("$arg") ;;
    *) echo "release.sh: no part '$arg' (windows, linux, --check)" >&2; exit 2 ;;
  esac
done
whole=0
[ ${#parts[@]} -gt 0 ] || { parts=(windows linux) whole=1; }
if [ $check = 1 ] && [ $whole = 0 ]; then
  echo "release.sh: --check takes the whole release" >&2; exit 2
fi
bash tools/deps.sh release

dist=${VARNHOLT_DIST:-$root/dist}
work=${VARNHOLT_RELEASE_BUILD:-$root/build/release}
mkdir -p "$dist" "$work"
dist=$(cd "$dist" && pwd) work=$(cd "$work" && pwd)
# Every date in the packages is the last commit's: one commit, one package,
# byte for byte.
SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null || date +%s)
export SOURCE_DATE_EPOCH
jobs=${VARNHOLT_JOBS:-8}
# A whole release replaces whatever dist/ held; one part replaces its own files.
if [ $whole = 1 ]; then
  find "$dist" -mindepth 1 -maxdepth 1 -exec rm -rf {} +
fi

configure() {  # <folder> <cmake options...>
  local dir=$1; shift
  rm -rf "$dir"
  # The folders' names stay out of the binaries, so any checkout makes the same.
  # CXXFLAGS joins the toolchain's own flags, where CMAKE_CXX_FLAGS would replace them.
  CXXFLAGS="-ffile-prefix-map=$root=. -ffile-prefix-map=$dir=build" \
    cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=Release -DVARNHOLT_TESTS=OFF -DVARNHOLT_BENCH=OFF \
          "$@" >/dev/null
}

# wixl and msibuild stamp the MSI with the clock's time: theirs is frozen.
frozen() {
  TZ=UTC faketime -f "$(TZ=UTC date -d "@$SOURCE_DATE_EPOCH" '+%Y-%m-%d %H:%M:%S')" "$@"
}

guide() {  # <folder>: guide.ja.html and guide.html with the pictures they show
  local out=$1 name lang title
  install -d -m 755 "$out/images"
  for name in guide.ja guide; do
    lang=en; [ $name = guide.ja ] && lang=ja
    title=$(sed -n '1s/^# //p' "docs/$name.md")
    {
      printf '<!DOCTYPE html>\n<html lang="%s">\n<head>\n<meta charset="utf-8">\n' "$lang"
      printf '<meta name="viewport" content="width=device-width, initial-scale=1">\n'
      printf '<title>%s</title>\n<style>\n' "$title"
      printf 'body { font-family: sans-serif; line-height: 1.6; max-width: 60em; margin: 1em auto; padding: 0 1em; }\n'
      printf 'img { max-width: 100%%; } table { border-collapse: collapse; }\n'
      printf 'th, td { border: 1px solid #ccc; padding: .3em .6em; vertical-align: top; }\n'
      printf 'pre { background: #f4f4f4; padding: .5em; overflow-x: auto; }\n</style>\n</head>\n<body>\n'
      # The guides name each other by their Markdown files. A line break
      # between two Japanese characters is none: a browser would show a space.
      cmark-gfm --extension table --to html "docs/$name.md" |
        sed -E 's/href="(guide(\.ja)?)\.md"/href="\1.html"/g' |
        perl -CSD -0pe 's/(?<=[^\x00-\x7f])\n(?=[^\x00-\x7f])//g'
      printf '</body>\n</html>\n'
    } > "$out/$name.html"
    chmod 644 "$out/$name.html"
  done
  # Every picture of docs/images/: the MSI's source lists them so.
  install -m 644 docs/images/*.png "$out/images/"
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
  guide "$stage"
  # The MSI's cabinet keeps the files' times.
  find "$stage" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +

  rm -f "$dist"/varnholt-*-windows-x64.zip "$dist"/varnholt-*-windows-x64.msi
  local zip=$dist/varnholt-$version-windows-x64.zip
  local files=(varnholt.exe お読みください.txt LICENSE.txt guide.ja.html guide.html)
  files+=($(cd "$stage" && ls images/*.png))
  python3 - "$zip" "$stage" "${files[@]}" <<'PY'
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
  (cd "$stage" && frozen wixl -a x64 -o "$msi" "$build/packaging/varnholt.wxs")
  printf '\r\n\r\n932\t_ForceCodepage\r\n' > "$work/_ForceCodepage.idt"
  frozen msibuild "$msi" -i "$work/_ForceCodepage.idt"
  local query
  while IFS= read -r query; do
    case $query in ''|--*) continue ;; esac
    frozen msibuild "$msi" -q "$query"
  done < "$build/packaging/varnholt.msi.sql"
  # The summary: wixl's package code is random, its language English.
  frozen msibuild "$msi" -s "Varnholt $version" "The Varnholt authors" "x64;1041" \
    "$(cat "$build/packaging/msi_package_code.txt")"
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
  guide "$doc"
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

if [ $check = 1 ]; then
  version=$(version_of "$work/linux")
  for what in names zip msi deb deb-install; do
    echo "== check: $what"
    /usr/bin/python3 tests/release/artifacts.py "$what" "$dist" "$version" "$work"
  done
fi
