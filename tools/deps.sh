#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, if any is missing.
# Usage: tools/deps.sh [run|release|test]
set -euo pipefail
what=${1:-test}

run_pkgs=(cmake g++ make qt6-base-dev libgl-dev libxcb1-dev libfontconfig-dev fonts-ipafont-gothic qt6-translations-l10n)
# The version header and the icons are made by a Python script at configure time.
run_pkgs+=(python3)
test_pkgs=(libgtest-dev libgmock-dev libbenchmark-dev
           g++-mingw-w64-x86-64 wine wine64 xvfb xauth xdotool openbox xcompmgr x11-utils xclip
           imagemagick clang libclang-rt-14-dev strace
           python3 python3-pyatspi python3-xlib at-spi2-core dbus hyperfine libx11-dev time locales
           weston xwayland qt6-wayland)
test_pkgs+=(mutter)
# The faces tests of both desktops: a Japanese face without digits, and a Latin one.
test_pkgs+=(fonts-droid-fallback fonts-dejavu-core)
# tools/release.sh: the Windows cross build, the MSI and the Debian package.
release_pkgs=(g++-mingw-w64-x86-64 dpkg-dev)
release_pkgs+=(wixl)
# The MSI's Japanese texts and summary, at the last commit's time; the guide as HTML.
release_pkgs+=(msitools faketime cmark-gfm)
# The release's own tests: the package checkers.
release_test_pkgs=()
release_test_pkgs+=(lintian)
release_test_pkgs+=(appstream)
release_test_pkgs+=(desktop-file-utils)
# tools/screenshots.sh shrinks the guide's pictures.
release_test_pkgs+=(optipng)
# The overlay with the panel under more window managers than openbox.
test_pkgs+=(icewm xfwm4)
# The real map the matcher's tests look at (tests/core/fixtures/make_map.sh).
test_pkgs+=(gmt gmt-gshhg-high)
pkgs=("${run_pkgs[@]}")
[ "$what" = release ] && pkgs+=("${release_pkgs[@]}")
[ "$what" = test ] && pkgs+=("${test_pkgs[@]}" "${release_pkgs[@]}" "${release_test_pkgs[@]}")

missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
fi

# The locales the tests run in: Japanese, as the program's users have it, and
# one whose decimal point is "," (number text must not follow the locale).
# Listed in /etc/locale.gen, so that the next locale-gen keeps them.
if [ "$what" = test ]; then
  need_gen=0
  for loc in ja_JP de_DE; do
    if ! grep -q "^$loc\.UTF-8 UTF-8" /etc/locale.gen; then
      if grep -q "^# *$loc\.UTF-8 UTF-8" /etc/locale.gen; then
        sed -i "s/^# *\($loc\.UTF-8 UTF-8\)/\1/" /etc/locale.gen
      else
        echo "$loc.UTF-8 UTF-8" >>/etc/locale.gen
      fi
      need_gen=1
    fi
    locale -a 2>/dev/null | grep -qix "$loc\.utf-\?8" || need_gen=1
  done
  if [ $need_gen = 1 ]; then locale-gen >/dev/null; fi
fi
