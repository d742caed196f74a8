#!/usr/bin/env bash
# The kiosk's X session script on an X server of its own (Xvfb): it switches
# the screen saver off, starts the kiosk, starts it again whenever it ends
# (killed, or ended as a service manager ends it), keeps blanking off between
# two kiosks, and ends with the kiosk on SIGTERM.
# usage: kiosk_session_check.sh SESSION KIOSK
set -u
session=$(realpath "$1")
kiosk=$(realpath "$2")
scratch=$(mktemp -d /tmp/velaridomo-session.XXXXXX)
xvfb_pid="" session_pid=""
cleanup() {
  [ -n "$session_pid" ] && kill "$session_pid" 2>/dev/null
  sleep 0.3
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT
failures=0
pass() { echo "ok: $*"; }
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# Display numbers of its own, apart from the other tests that start X servers.
n=150
while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
# -noreset as the unit starts X: the server keeps its settings while no client is connected.
Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY=":$n"
for _ in $(seq 100); do xset q >/dev/null 2>&1 && break; sleep 0.1; done
saver() { xset q | sed -n 's/^ *timeout: *\([0-9]*\).*/\1/p'; }
[ "$(saver)" = 600 ] && pass "a fresh server blanks after 600 s" || fail "a fresh server's saver timeout is $(saver)"

mkdir "$scratch/bin"
printf '#!/bin/sh\n[ -n "%s" ] && export LD_PRELOAD="%s"\nexec "%s" "$@"\n' \
  "${VELARIDOMO_PROGRAM_PRELOAD:-}" "${VELARIDOMO_PROGRAM_PRELOAD:-}" "$kiosk" >"$scratch/bin/velaridomo-kiosk"
chmod +x "$scratch/bin/velaridomo-kiosk"
PATH="$scratch/bin:$PATH" sh "$session" 2>"$scratch/session.log" &
session_pid=$!

# The kiosk the session runs now, once its window is up (the window's process is the kiosk).
kiosk_up() {
  local i w p
  for i in $(seq 200); do
    w=$(xdotool search --name '^Velaridomo$' 2>/dev/null | head -n 1)
    p=$(pgrep -P "$session_pid" | head -n 1)
    if [ -n "$w" ] && [ -n "$p" ] && [ "$p" != "${1:-}" ]; then echo "$p"; return 0; fi
    sleep 0.1
  done
  return 1
}
first=$(kiosk_up) && pass "the session starts the kiosk" || fail "no kiosk came up"
[ "$(saver)" = 0 ] && pass "the screen saver is off" || fail "the saver timeout is $(saver)"
xset q | grep -q 'prefer blanking:  no' && pass "and blanking with it" || fail "blanking preferred: $(xset q | grep blanking)"

kill -KILL "$first"
second=$(kiosk_up "$first") && pass "a killed kiosk is started again" || fail "no kiosk after the first was killed"
# Ended as a service manager ends it, the kiosk puts back what it found: the session's settings.
kill -TERM "$second"
for _ in $(seq 50); do kill -0 "$second" 2>/dev/null || break; sleep 0.1; done
[ "$(saver)" = 0 ] && pass "between two kiosks the screen saver stays off" || fail "between kiosks the saver timeout is $(saver)"
third=$(kiosk_up "$second") && pass "a kiosk ended by SIGTERM is started again" || fail "no kiosk after SIGTERM"
grep -q "ended (status" "$scratch/session.log" && pass "the session says when the kiosk ended" ||
  fail "the session said nothing: $(cat "$scratch/session.log")"

kill -TERM "$session_pid"
for _ in $(seq 100); do kill -0 "$session_pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$session_pid" 2>/dev/null; then
  fail "the session still runs 10 s after SIGTERM"
else
  wait "$session_pid"; status=$?
  session_pid=""
  [ "$status" -eq 0 ] && pass "SIGTERM ends the session with status 0" || fail "the session ended with status $status"
  kill -0 "${third:-0}" 2>/dev/null && fail "the kiosk outlives its session" || pass "and its kiosk"
fi
[ "$failures" -eq 0 ] && echo "all session checks passed" || exit 1
