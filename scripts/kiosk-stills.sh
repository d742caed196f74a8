#!/usr/bin/env bash
# Screenshots of the kiosk on a screen of a given size: its first scene as it
# starts (attract turn, invitation), then every playlist scene in turn, stepped
# with the Right key. Starts its own X server of that size, on the first free
# display number from KIOSK_STILLS_DISPLAY (default 120).
# usage: scripts/kiosk-stills.sh KIOSK WxH OUTDIR
#   KIOSK: e.g. build/tests/velaridomo-kiosk-all-scenes (every scene) or build/velaridomo-kiosk
set -euo pipefail
if [ $# -ne 3 ]; then echo "usage: $0 KIOSK WxH OUTDIR" >&2; exit 2; fi
kiosk=$(realpath "$1") size=$2 out=$3
mkdir -p "$out"
n=${KIOSK_STILLS_DISPLAY:-120}
while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
Xvfb ":$n" -screen 0 "${size}x24" -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=":$n"
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
"$kiosk" >/dev/null 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null || true; sleep 0.5; kill $xvfb 2>/dev/null || true' EXIT
for _ in $(seq 100); do
  xdotool search --name '^Velaridomo$' >/dev/null 2>&1 && break
  sleep 0.1
done
sleep 2
import -window root "$out/$size-00-start.png"
# Scene count: the menu lists them; stepping past the last changes nothing, so stop
# when two shots in a row agree.
i=1
while [ $i -le 40 ]; do
  n=$(printf %02d $i)
  xdotool key Right; sleep 1.2
  import -window root "$out/$size-$n.png"
  if [ $i -gt 1 ] && cmp -s <(convert "$out/$size-$n.png" rgb:-) <(convert "$out/$size-$prev.png" rgb:-); then
    rm "$out/$size-$n.png"; break
  fi
  prev=$n; i=$((i + 1))
done
echo "$out: $(ls "$out" | grep -c "^$size-") shots at $size"
