#!/usr/bin/env bash
# The kiosk's frame times at a hall screen's size, plain and multisampled, on
# Mesa's software renderer limited to two threads, in an X server of its own.
# usage: scripts/bench-kiosk.sh [WIDTHxHEIGHT] [FRAMES]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh >/dev/null
size=${1:-1920x1080}
frames=${2:-30}
export LP_NUM_THREADS=2
for samples in 0 4; do
  xvfb-run -a -s "-screen 0 ${size}x24" ./build/velaridomo-kiosk-bench "$samples" "$frames"
done
