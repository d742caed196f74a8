#!/usr/bin/env bash
# Processor use of the viewer over a stretch of wall time: starts PROGRAM, lets
# it settle, optionally leaves its model spinning with a flick, then reads the
# process's user + system time from /proc/PID/stat before and after SECONDS, and
# its peak resident memory (VmHWM) at the end.
# Mesa keeps its default number of rasteriser threads. Needs an X display
# (starts Xvfb when none is set).
# usage: scripts/bench-cpu.sh PROGRAM still|moving|attract [SECONDS] [WxH]
#   still  : the start scene, untouched
#   moving : the start scene's model left spinning by a flick across the window
#   attract: the kiosk's attract turn: nothing is touched, not even the pointer moved
#   WxH   : resize the window first (e.g. 1920x1080, a hall screen's size)
set -euo pipefail
if [ $# -lt 2 ] || { [ "$2" != still ] && [ "$2" != moving ] && [ "$2" != attract ]; }; then
  echo "usage: $0 PROGRAM still|moving|attract [SECONDS] [WxH]" >&2
  exit 2
fi
if [ -z "${DISPLAY:-}" ]; then exec xvfb-run -a -s "-screen 0 3840x2160x24" bash "$0" "$@"; fi
program=$1 kind=$2 seconds=${3:-60} size=${4:-}
# Frames shown are counted by a preload built beside the programs (build/), when there is one.
counter=$(dirname "$0")/../build/libvelaridomo-swap-counter.so
count_file=$(mktemp /tmp/velaridomo-swaps.XXXXXX)

before=$(xdotool search --onlyvisible --name '^Velaridomo$' 2>/dev/null | sort || true)
if [ -f "$counter" ]; then
  LD_PRELOAD="$(realpath "$counter")" VELARIDOMO_SWAP_COUNT="$count_file" "$program" >/dev/null 2>&1 &
else
  "$program" >/dev/null 2>&1 &
fi
pid=$!
trap 'kill $pid 2>/dev/null || true; rm -f "$count_file"' EXIT
wid=""
for _ in $(seq 300); do
  wid=$(comm -13 <(echo "$before") <(xdotool search --onlyvisible --name '^Velaridomo$' 2>/dev/null | sort) | head -n 1)
  [ -n "$wid" ] && break
  sleep 0.1
done
[ -n "$wid" ] || { echo "$0: no window appeared" >&2; exit 1; }
if [ -n "$size" ]; then xdotool windowsize "$wid" "${size%x*}" "${size#*x}"; fi
# Park the pointer at the window's left edge, half way up, away from every control
# (not for the kiosk's attract turn, which any pointer motion ends).
[ "$kind" = attract ] || xdotool mousemove --window "$wid" 5 300
sleep 3
if [ "$kind" = moving ]; then
  # A flick to the right across the middle, released without a pause: it keeps spinning.
  xdotool mousemove --window "$wid" 300 300 mousedown 1
  for x in $(seq 310 10 500); do xdotool mousemove --window "$wid" "$x" 300; sleep 0.01; done
  xdotool mouseup 1
  xdotool mousemove --window "$wid" 5 300
  sleep 2
fi

ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
peak() { awk '/^VmHWM:/ { printf "%.0f", $2 / 1024 }' "/proc/$pid/status"; }
hz=$(getconf CLK_TCK)
swaps() { tr -dc 0-9 <"$count_file" | sed 's/^0*//; s/^$/0/'; }
t0=$(ticks); f0=$(swaps); start=$(date +%s%N)
sleep "$seconds"
t1=$(ticks); f1=$(swaps); end=$(date +%s%N)
awk -v t="$((t1 - t0))" -v hz="$hz" -v ns="$((end - start))" -v k="$kind" -v s="${size:-$(xdotool getdisplaygeometry | tr " " x)}" \
  -v mb="$(peak)" -v frames="$((f1 - f0))" -v counted="$([ -f "$counter" ] && echo 1 || echo 0)" \
  'BEGIN { secs = ns / 1e9
    printf "%s %s: %.2f s of processor time in %.1f s: %.1f %% of one core; peak resident memory %d MB", k, s, t / hz, secs, 100 * t / hz / secs, mb
    if (counted) printf "; %.1f frames a second, %.1f ms of processor time a frame", frames / secs, frames ? 1000 * t / hz / frames : 0
    printf "\n" }'
