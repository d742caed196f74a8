#!/usr/bin/env bash
# Cost of antialiased stills: film frames of every scene at 1920 x 1080 with
# --antialias 1 to 4, on Mesa's software renderer limited to two threads, and
# the averaging alone. Needs an X display (starts Xvfb when none is set).
# usage: scripts/bench-antialias.sh [FRAMES] [SCENE...]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh >/dev/null
if [ -z "${DISPLAY:-}" ]; then exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$@"; fi
export LP_NUM_THREADS=2
./build/velaridomo-antialias-bench "$@"

# The whole run of one antialiased still, as a curator starts it: start-up, one
# 1920 x 1080 frame at each N, the PNG; median of 5 runs.
out=$(mktemp /tmp/velaridomo-bench.XXXXXX.png)
for n in 1 2 4; do
  times=()
  for _ in $(seq 5); do
    start=$(date +%s%N)
    ./build/velaridomo-still --size 1920x1080 --antialias "$n" ring "$out"
    times+=($(( ($(date +%s%N) - start) / 1000000 )))
  done
  printf 'velaridomo-still --size 1920x1080 --antialias %s ring (whole run): median %s ms\n' \
    "$n" "$(printf '%s\n' "${times[@]}" | sort -n | sed -n 3p)"
done
rm -f "$out"
