#!/usr/bin/env bash
# A long unattended run: the kiosk full screen at 1920 x 1080 in an X server of
# its own, driven by random taps, drags, moves and keys with pauses long enough
# for it to go back to its start now and then, its resident memory written
# every 10 s to a CSV and plotted to a PNG (redrawn every 10 minutes, so a run
# cut short still leaves its plot). Not part of the tests: it runs for hours.
#
# usage: scripts/soak-long.sh HOURS [OUTDIR]
#   OUTDIR defaults to build/soak-long; it gets rss.csv (seconds, resident kB),
#   rss.png, kiosk.log and input.log. SOAK_SEED fixes the random stream,
#   SOAK_SIZE the screen (default 1920x1080), SOAK_SAMPLE_S the sampling step,
#   SOAK_DISPLAY an X display number to use (default: the first free one).
#   The kiosk runs from a copy in OUTDIR, so rebuilding meanwhile is harmless.
set -euo pipefail
cd "$(dirname "$0")/.."

[ $# -ge 1 ] || { echo "usage: scripts/soak-long.sh HOURS [OUTDIR]" >&2; exit 2; }
hours=$1
[[ $hours =~ ^[0-9]+([.][0-9]+)?$ ]] || { echo "soak-long: HOURS must be a number, got '$hours'" >&2; exit 2; }
out=${2:-build/soak-long}
size=${SOAK_SIZE:-1920x1080}
step=${SOAK_SAMPLE_S:-10}
seed=${SOAK_SEED:-$$}
width=${size%x*}
height=${size#*x}
total_s=$(awk -v h="$hours" 'BEGIN { printf "%d", h * 3600 }')

command -v gnuplot >/dev/null || { echo "soak-long: needs gnuplot (bash scripts/install-deps.sh)" >&2; exit 2; }
bash scripts/build.sh >/dev/null
mkdir -p "$out"
out=$(cd "$out" && pwd)
cp build/velaridomo-kiosk "$out/velaridomo-kiosk"
kiosk=$out/velaridomo-kiosk

# An X server on the first free display number, which it writes to a file.
xvfb_pid=
kiosk_pid=
input_pid=
cleanup() {
  # The kiosk first, and waited for: an X server gone under it would end it as a failure.
  for p in $input_pid $kiosk_pid; do kill "$p" 2>/dev/null || true; done
  [ -n "$kiosk_pid" ] && wait "$kiosk_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null || true
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

dispfile=$out/.display
rm -f "$dispfile"
if [ -n "${SOAK_DISPLAY:-}" ]; then
  echo "$SOAK_DISPLAY" >"$dispfile"
  Xvfb ":$SOAK_DISPLAY" -screen 0 "${size}x24" -nolisten tcp 2>"$out/xvfb.log" &
  sleep 1
else
  Xvfb -displayfd 1 -screen 0 "${size}x24" -nolisten tcp >"$dispfile" 2>"$out/xvfb.log" &
fi
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$dispfile" ] && break; sleep 0.1; done
[ -s "$dispfile" ] || { echo "soak-long: Xvfb did not start (see $out/xvfb.log)" >&2; exit 1; }
export DISPLAY=:$(head -n1 "$dispfile")

"$kiosk" >"$out/kiosk.log" 2>&1 &
kiosk_pid=$!
sleep 3
kill -0 "$kiosk_pid" 2>/dev/null || { echo "soak-long: the kiosk ended at start (see $out/kiosk.log)" >&2; exit 1; }

# Random input: mostly taps and drags where the model and the controls lie,
# some moves, the arrow and page keys that change scene, 's' for the colour
# editor; every so often a pause past the kiosk's idle time (120 s).
drive() {
  RANDOM=$seed
  local keys=(Left Right Prior Next s Left Right)
  while :; do
    local x=$((RANDOM % width)) y=$((RANDOM % height)) r=$((RANDOM % 1000))
    if [ $r -lt 350 ]; then
      xdotool mousemove "$x" "$y" click 1
    elif [ $r -lt 650 ]; then
      local x2=$((RANDOM % width)) y2=$((RANDOM % height))
      xdotool mousemove "$x" "$y" mousedown 1 mousemove $(((x + x2) / 2)) $(((y + y2) / 2)) \
        mousemove "$x2" "$y2" mouseup 1
    elif [ $r -lt 850 ]; then
      xdotool mousemove "$x" "$y"
    elif [ $r -lt 998 ]; then
      xdotool key "${keys[RANDOM % ${#keys[@]}]}"
    else
      echo "$(date +%s) pause 130 s" >>"$out/input.log"
      sleep 130
    fi
    sleep 0.$((RANDOM % 4 + 1))
  done
}
echo "seed $seed, display $DISPLAY, $size, $hours h" >"$out/input.log"
drive 2>>"$out/input.log" &
input_pid=$!

plot() {
  gnuplot <<EOF || true
set terminal png size 1000,500
set output "$out/rss.png"
set datafile separator ","
set key off
set grid
set title "velaridomo-kiosk at $size under random input"
set xlabel "hours"
set ylabel "resident memory (MiB)"
plot "$out/rss.csv" every ::1 using (\$1/3600):(\$2/1024) with lines lw 2
EOF
}

echo "seconds,rss_kb" >"$out/rss.csv"
start=$(date +%s)
next_plot=600
while :; do
  now=$(($(date +%s) - start))
  [ "$now" -le "$total_s" ] || break
  if ! rss=$(awk '/^VmRSS:/ { print $2 }' "/proc/$kiosk_pid/status" 2>/dev/null) || [ -z "$rss" ]; then
    echo "soak-long: the kiosk ended after $now s (see $out/kiosk.log)" >&2
    plot
    exit 1
  fi
  echo "$now,$rss" >>"$out/rss.csv"
  if [ "$now" -ge "$next_plot" ]; then plot; next_plot=$((next_plot + 600)); fi
  sleep "$step"
done
plot
awk -F, 'NR == 2 { first = $2 } NR > 1 { if ($2 > max) max = $2; last = $2; t = $1 }
  END { printf "soak-long: %.1f h, resident %.1f MiB at start, %.1f MiB at the end, %.1f MiB at most\n",
        t / 3600, first / 1024, last / 1024, max / 1024 }' "$out/rss.csv"
echo "soak-long: $out/rss.csv, $out/rss.png"
