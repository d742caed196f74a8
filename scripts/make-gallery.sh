#!/usr/bin/env bash
# Renders a still of every registered scene into docs/gallery/ and rewrites the
# gallery section of the README from them. Needs an X display (starts Xvfb
# when none is set).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh >/dev/null
if [ -z "${DISPLAY:-}" ]; then exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$@"; fi
still=./build/velaridomo-still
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
  # Rendered at the window's own size, so the controls sit as a visitor sees them, then halved.
  "$still" $(settings_for "$name") "$name" "$tmp/$name.png"
  convert "$tmp/$name.png" -resize 50% "docs/gallery/$name.png"
  table+=$'\n'"| ![$title](docs/gallery/$name.png) | \`$name\` | $title |"
done < <("$still" --list)

python3 - "$table" <<'PY'
import sys
table = sys.argv[1]
text = open("README.md").read()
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
echo "gallery: $(ls docs/gallery | wc -l) stills"
