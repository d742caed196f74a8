#!/usr/bin/env bash
# Renders a still of every registered scene into docs/gallery/, a looping
# turntable film of each scene family and the cube's morph into the octahedron,
# and rewrites the gallery section and the films at the top of the README from
# them; each still links to its scene on the web page at VELARIDOMO_SITE_URL
# (default http://127.0.0.1:8000/, where the README's serve command serves it).
# Needs an X display (starts Xvfb when none is set).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh >/dev/null
if [ -z "${DISPLAY:-}" ]; then exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$@"; fi
still=./build/velaridomo-still
site="${VELARIDOMO_SITE_URL:-http://127.0.0.1:8000/}"
mkdir -p docs/gallery
tmp=$(mktemp -d /tmp/velaridomo-gallery.XXXXXX)
trap 'rm -rf "$tmp"' EXIT

# The control settings at which each scene shows what it is about.
settings_for() {
  case "$1" in
    tetratetra) echo "--set slider=0.15" ;;
    cubeocta|icododeca) echo "--set slider=0.88" ;;
    KleinBottle1) echo "--set slider=0.8" ;;
    KleinBottle3) echo "--set choice=2" ;;
    KleinBottle4) echo "--set dial=0" ;;
    KleinBottle5) echo "--set slider=0.7" ;;
    Moebius) echo "--set slider=0.75" ;;
    Moebius2) echo "--time 4000" ;;
    Moebius3) echo "--set slider=0.8" ;;
    Moebius4) echo "--set dial.1=3.9" ;;
    Moebius5) echo "--set slider=0.8" ;;
    Moebius6) echo "" ;;
    ProjectivePlane1) echo "--set slider=0.6" ;;
    ProjectivePlane2) echo "--set slider=0.6" ;;
    ring) echo "--set slider.0=0.35 --set dial=0.8" ;;
    *) echo "" ;;
  esac
}

table="| Picture | Name | Title |"$'\n'"|---|---|---|"
while IFS=$'\t' read -r name title; do
  # shellcheck disable=SC2046
  # Rendered at the window's own size, so the controls sit as a visitor sees them, with
  # 4 x 4 samples a pixel for smooth edges, then halved (in linear light, as the still tool averages).
  "$still" --antialias 4 $(settings_for "$name") "$name" "$tmp/$name.png"
  convert "$tmp/$name.png" -colorspace RGB -resize 50% -colorspace sRGB "docs/gallery/$name.png"
  table+=$'\n'"| [![$title](docs/gallery/$name.png)](${site}#$name) | \`$name\` | $title |"
done < <("$still" --list)

# Films: 4 s at 25 frames a second, 320 x 240, 3 x 3 samples a pixel, looping, as H.264 MP4
# that every browser plays (a tenth of the lossless WebP films they replace); the controls as the
# kiosk scales them, so their row stays in the frame. Each must stay under 2 MB.
films="| | | |"$'\n'"|---|---|---|"
row=""
film() {
  local file=$1 caption=$2; shift 2
  "$still" --size 320x240 --frames 100 --fps 25 --antialias 3 --controls-scale auto "$@" "docs/gallery/$file"
  local bytes; bytes=$(stat -c %s "docs/gallery/$file")
  if [ "$bytes" -ge 2000000 ]; then echo "docs/gallery/$file is $bytes bytes, over 2 MB" >&2; exit 1; fi
  row+="| <video src=\"docs/gallery/$file\" title=\"$caption\" width=\"320\" height=\"240\" autoplay loop muted playsinline></video><br>$caption "
}
# shellcheck disable=SC2046
film turntable-klein.mp4 "Klein bottle" --spin 360 $(settings_for KleinBottle3) KleinBottle3
film turntable-moebius.mp4 "Moebius strip" --spin 360 $(settings_for Moebius2) Moebius2
film turntable-crosscap.mp4 "Cross-cap" --spin 360 $(settings_for ProjectivePlane1) ProjectivePlane1
films+=$'\n'"$row|"; row=""
film turntable-ring.mp4 "Braided Moebius ring" --spin 360 $(settings_for ring) ring
film turntable-polyhedra.mp4 "Cube / octahedron" --spin 360 $(settings_for cubeocta) cubeocta
film morph-cubeocta.mp4 "From the cube to the octahedron and back" --sweep slider=0:1:back cubeocta
films+=$'\n'"$row|"

python3 - "$table" "$films" <<'PY'
import sys
table, films = sys.argv[1], sys.argv[2]
text = open("README.md").read()
start, end = "<!-- films:start -->", "<!-- films:end -->"
block = start + "\n" + films + "\n" + end
if start in text:
    text = text.split(start)[0] + block + text.split(end, 1)[1]
else:
    # Right under the first paragraph, where a visitor of the page looks first.
    head, rest = text.split("\n\n", 1)
    first, rest = rest.split("\n\n", 1)
    text = head + "\n\n" + first + "\n\n" + block + "\n\n" + rest
start, end = "<!-- gallery:start -->", "<!-- gallery:end -->"
block = start + "\n" + table + "\n" + end
if start in text:
    before = text.split(start)[0]
    after = text.split(end, 1)[1]
    text = before + block + after
else:
    text = text.rstrip("\n") + "\n\n## Gallery\n\nEvery registered scene, rendered by `scripts/make-gallery.sh` with `velaridomo-still`.\n\n" + block + "\n"
open("README.md", "w").write(text)
PY
rm -f docs/gallery/*.webp  # the films of before
echo "gallery: $(ls docs/gallery/*.png | wc -l) stills, $(ls docs/gallery/*.mp4 | wc -l) films"
