#!/usr/bin/env bash
# Makes the user guide's pictures in docs/images/ from the real programs:
# the Linux (Qt) and the Windows (Win32, under Wine) program, each on its own
# X desktop over a drawn map, at each step of a measurement. Run it again
# after any change the pictures show.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh test

cmake --preset linux >/dev/null && cmake --build --preset linux --target varnholt >/dev/null
cmake --preset windows >/dev/null && cmake --build --preset windows --target varnholt >/dev/null

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# A town map with a road along the route and a 250 m scale bar, at the places
# tests/release/screenshots.py clicks.
font=/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf
convert -size 1900x1000 xc:'#efe9dc' \
  -fill '#cfe3b4' -draw 'polygon 980,180 1400,150 1500,420 1180,520 1020,430' \
  -fill '#cfe3b4' -draw 'circle 300,820 420,900' \
  -fill none -stroke '#9cc3e6' -strokewidth 26 -draw 'path "M 0,420 C 300,380 420,560 640,520 S 1000,300 1300,600 S 1700,900 1900,860"' \
  -stroke '#b9b2a3' -strokewidth 16 \
  -draw 'polyline 560,600 640,640 790,700 960,670 1120,760 1260,840' \
  -draw 'line 790,160 790,1000' -draw 'line 300,300 1600,330' -draw 'line 300,300 200,1000' \
  -stroke '#ffffff' -strokewidth 11 \
  -draw 'polyline 560,600 640,640 790,700 960,670 1120,760 1260,840' \
  -draw 'line 790,160 790,1000' -draw 'line 300,300 1600,330' -draw 'line 300,300 200,1000' \
  -stroke none -fill '#d9d2c5' \
  -draw 'rectangle 420,620 520,700' -draw 'rectangle 840,730 930,800' -draw 'rectangle 1000,720 1080,780' \
  -draw 'rectangle 860,560 940,620' -draw 'rectangle 1150,640 1240,700' -draw 'rectangle 560,720 700,790' \
  -fill '#ffffff' -draw 'rectangle 690,505 910,545' \
  -fill '#000000' -draw 'rectangle 700,518 900,522' -draw 'rectangle 700,510 702,530' \
  -draw 'rectangle 898,510 900,530' -draw 'rectangle 799,514 801,526' \
  -font "$font" -pointsize 14 -draw 'text 694,544 "0"' -draw 'text 870,544 "250 m"' \
  "$tmp/map.png"

/usr/bin/python3 tests/release/screenshots.py qt build/linux/platform/qt/varnholt "$tmp/map.png" "$tmp/shots"
/usr/bin/python3 tests/release/screenshots.py win32 build/windows/platform/win32/varnholt.exe "$tmp/map.png" "$tmp/shots"

mkdir -p docs/images
for shot in "$tmp"/shots/*.png; do
  # 256 colours are plenty for flat controls over a drawn map.
  convert "$shot" -dither None -colors 256 "PNG8:$shot"
  optipng -quiet -o5 -strip all "$shot"
  cp "$shot" docs/images/
done
ls -l docs/images
