#!/usr/bin/env bash
# The frame benchmark through both back ends, side by side: the default build (fixed-function
# GL through GLX) in build/ and the ES 2 build (-DVELARIDOMO_GL=es2, EGL with no X server) in
# build-es2/, both on llvmpipe. Each round runs every scene once through each, one after the
# other, the order swapped from round to round, so that whatever else loads the machine
# weighs on both alike; a scene's figures are the medians of its rounds' medians, and the
# ratio the median of the rounds' ratios (each of two runs close in time), with the quartiles
# of those ratios beside it to show how far a round strays.
# Mesa keeps its default number of rasteriser threads unless LP_NUM_THREADS says otherwise.
# Needs an X display for the default build (starts Xvfb when none is set).
# usage: scripts/bench-backends.sh [--size WxH] [ROUNDS] [FRAMES] [SCENE...]
set -euo pipefail
cd "$(dirname "$0")/.."
size=()
if [ "${1:-}" = --size ]; then
  size=(--size "$2")
  shift 2
fi
rounds=${1:-5}
frames=${2:-30}
shift $(($# < 2 ? $# : 2))
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "${size[@]}" "$rounds" "$frames" "$@"
fi
bash scripts/build.sh >/dev/null
VELARIDOMO_BUILD_DIR=build-es2 bash scripts/build.sh -DVELARIDOMO_GL=es2 >/dev/null
scenes=("$@")
if [ ${#scenes[@]} -eq 0 ]; then
  mapfile -t scenes < <(build/velaridomo-frame-bench "${size[@]}" 5 2>/dev/null | awk 'NR > 2 && !/^peak/ { print $1 }')
fi

scratch=$(mktemp -d /tmp/velaridomo-backends-bench.XXXXXX)
trap 'rm -rf "$scratch"' EXIT
run() {  # BACKEND SCENE: the scene's median frame in ms
  if [ "$1" = gl ]; then
    build/velaridomo-frame-bench "${size[@]}" "$frames" "$2"
  else
    env -u DISPLAY build-es2/velaridomo-frame-bench "${size[@]}" "$frames" "$2"
  fi | awk -v s="$2" '$1 == s { print $2 }'
}
for round in $(seq "$rounds"); do
  for scene in "${scenes[@]}"; do
    if [ $((round % 2)) -eq 1 ]; then order="gl es2"; else order="es2 gl"; fi
    for backend in $order; do
      run "$backend" "$scene" >>"$scratch/$scene.$backend"
    done
  done
done

middle() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
# The first and third quartiles, by the median of each half (the middle value left out).
quartiles() { sort -g | awk '{ v[NR] = $1 } END { h = int(NR / 2); q(1, h); printf " "; q(NR - h + 1, NR); print "" }
  function q(a, b,  n) { n = b - a + 1; if (n < 1) { printf "%s", v[1]; return }
    printf "%s", (n % 2) ? v[a + (n - 1) / 2] : (v[a + n / 2 - 1] + v[a + n / 2]) / 2 }'; }
echo "$rounds rounds of $frames frames${size[1]:+ at ${size[1]}}, LP_NUM_THREADS=${LP_NUM_THREADS:-default}"
printf '%-18s %10s %10s %8s %13s\n' scene "GL ms" "ES 2 ms" "ES2/GL" "quartiles"
for scene in "${scenes[@]}"; do
  gl=$(middle <"$scratch/$scene.gl")
  es2=$(middle <"$scratch/$scene.es2")
  paste "$scratch/$scene.es2" "$scratch/$scene.gl" | awk '{ print $1 / $2 }' >"$scratch/$scene.ratio"
  ratio=$(middle <"$scratch/$scene.ratio")
  read -r q1 q3 < <(quartiles <"$scratch/$scene.ratio")
  printf '%-18s %10.2f %10.2f %8.2f %6.2f–%-6.2f\n' "$scene" "$gl" "$es2" "$ratio" "$q1" "$q3"
done
