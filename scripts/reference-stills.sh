#!/usr/bin/env bash
# Renders the reference set of stills of every registered scene (defaults, slider steps, each
# choice, a dial angle, a time, a larger size) into DIR, one PNG each, so that two builds can be
# compared picture by picture with scripts/compare-stills.sh.
#   scripts/reference-stills.sh [STILL-PROGRAM] DIR
set -euo pipefail
still="${1:-build/velaridomo-still}"
out="${2:?usage: reference-stills.sh [STILL-PROGRAM] DIR}"
mkdir -p "$out"
render() {  # name scene [options...]: a setting the scene lacks is skipped
  local name=$1 scene=$2
  shift 2
  "$still" "$@" "$scene" "$out/$scene-$name.png" 2>/dev/null || rm -f "$out/$scene-$name.png"
}
"$still" --list | cut -f1 | while read -r scene; do
  render base "$scene"
  render t4 "$scene" --time 4000
  render big "$scene" --size 1600x1200
  render d1 "$scene" --set dial=1
  for v in 0 0.25 0.5 0.75 1; do render "s$v" "$scene" --set slider="$v"; done
  for c in 0 1 2; do render "c$c" "$scene" --set choice="$c"; done
done
ls "$out" | wc -l
