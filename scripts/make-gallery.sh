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

# The control settings at which each scene shows what it is about.
settings_for() {
  case "$1" in
    tetratetra|cubeocta|icododeca) echo "--set slider=0.62" ;;
    KleinBottle1) echo "--set slider=0.8" ;;
    KleinBottle3) echo "--set choice=2" ;;
    KleinBottle4) echo "--set dial=0.6" ;;
    KleinBottle5) echo "--set slider=0.7" ;;
    Moebius) echo "--set slider=0.75" ;;
    Moebius2) echo "--time 4000" ;;
    Moebius3) echo "--set slider=0.8" ;;
    Moebius4) echo "--set slider=0.06" ;;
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
  "$still" --size 480x360 $(settings_for "$name") "$name" "docs/gallery/$name.png"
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
