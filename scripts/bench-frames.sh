#!/usr/bin/env bash
# Frame budget benchmark: every scene at 800 x 600 (or --size WxH, e.g. a hall
# screen's 1920x1080 or 3840x2160) on Mesa's software renderer limited to two
# threads, then the start-up time of a still and the viewer's peak memory.
# Needs an X display (starts Xvfb when none is set).
# usage: scripts/bench-frames.sh [--size WxH] [FRAMES] [SCENE...]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh >/dev/null
if [ -z "${DISPLAY:-}" ]; then exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$@"; fi
export LP_NUM_THREADS=2
./build/velaridomo-frame-bench "$@"

# Start-up to first frame: static construction of every scene, GLUT and the
# GL context, one 800 x 600 frame and its PNG, median of 11 runs.
out=$(mktemp /tmp/velaridomo-bench.XXXXXX.png)
times=()
for _ in $(seq 11); do
  start=$(date +%s%N)
  ./build/velaridomo-still tetratetra "$out"
  times+=($(( ($(date +%s%N) - start) / 1000000 )))
done
rm -f "$out"
printf 'start-up to first frame (velaridomo-still, whole run): median %s ms\n' \
  "$(printf '%s\n' "${times[@]}" | sort -n | sed -n 6p)"

# Peak memory of the viewer itself after it has run for a few seconds.
./build/velaridomo & pid=$!
sleep 4
printf 'viewer peak resident memory: %s\n' "$(grep VmHWM /proc/$pid/status | awk '{print $2/1024 " MB"}')"
kill $pid
