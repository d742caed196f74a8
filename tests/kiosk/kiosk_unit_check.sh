#!/usr/bin/env bash
# The kiosk's system unit, as far as a machine without systemd running can
# check it: its settings (a login session on tty7 as the instance's user, no
# start limit, restarted whatever ends it), systemd-analyze verify on an
# instance (with the session pointed at the source, since the check wants the
# programs to exist), and its ExecStart run through xinit as the unit runs it,
# with Xvfb standing in for the X server: the session comes up and starts the
# kiosk with the screen saver off, and a stop ends xinit, X and the kiosk.
# usage: kiosk_unit_check.sh UNIT SESSION KIOSK
set -u
unit=$1
session=$(realpath "$2")
kiosk=$(realpath "$3")
scratch=$(mktemp -d /tmp/velaridomo-unit.XXXXXX)
xinit_pid=""
cleanup() {
  [ -n "$xinit_pid" ] && kill "$xinit_pid" 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT
failures=0
pass() { echo "ok: $*"; }
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
# The value of a setting in one section of the unit.
setting() { awk -v sec="[$1]" -v key="$2" '/^\[/ { in_sec = ($0 == sec) } in_sec && index($0, key "=") == 1 { print substr($0, length(key) + 2) }' "$unit"; }

expect() {  # section key value
  local got
  got=$(setting "$1" "$2")
  [ "$got" = "$3" ] && pass "[$1] $2=$3" || fail "[$1] $2 is '$got', not '$3'"
}
expect Unit StartLimitIntervalSec 0
expect Unit Conflicts getty@tty7.service
expect Service User %i
expect Service PAMName login
expect Service TTYPath /dev/tty7
expect Service StandardInput tty
expect Service Restart always
expect Install WantedBy multi-user.target
sec=$(setting Service RestartSec)
[[ "$sec" =~ ^[0-9]+$ ]] && [ "$sec" -ge 1 ] && [ "$sec" -le 10 ] && pass "RestartSec=$sec" ||
  fail "RestartSec is not 1 to 10 seconds: '$sec'"
exec_start=$(setting Service ExecStart)
read -r -a words <<<"$exec_start"
[ "${words[0]}" = /usr/bin/xinit ] && [ "${words[1]}" = /usr/libexec/velaridomo/kiosk-session ] && [ "${words[2]}" = -- ] &&
  pass "ExecStart runs the session through xinit" || fail "ExecStart is not xinit with the session: $exec_start"
for option in -noreset -nocursor; do
  [[ " $exec_start " == *" $option "* ]] && pass "the X server runs with $option" || fail "no $option for the X server"
done

# An instance for an existing user; verify exits 0 on some complaints, so its output counts too.
sed "s|/usr/libexec/velaridomo/kiosk-session|$session|" "$unit" >"$scratch/velaridomo-kiosk@.service"
ln -s velaridomo-kiosk@.service "$scratch/velaridomo-kiosk@root.service"
if out=$(systemd-analyze verify "$scratch/velaridomo-kiosk@root.service" 2>&1) && [ -z "$out" ]; then
  pass "systemd-analyze verify passes on an instance"
else
  fail "systemd-analyze verify: $out"
fi
# The check itself must see a fault: a unit with a misspelt setting.
sed 's/^Restart=always/Restart=alway/' "$scratch/velaridomo-kiosk@.service" >"$scratch/bad@.service"
ln -s bad@.service "$scratch/bad@root.service"
out=$(systemd-analyze verify "$scratch/bad@root.service" 2>&1)
[ -n "$out" ] && pass "the check sees a misspelt setting" || fail "systemd-analyze verify missed a misspelt setting"

# The ExecStart itself: xinit, the session, the server's options. Xvfb takes the place of X;
# the options only a console's X server knows (its VT, the TTY, DPMS) are left to it.
# Display numbers of its own, apart from the other tests that start X servers.
n=170
while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
server_args=()
for w in "${words[@]:3}"; do
  case "$w" in
    :0) server_args+=(":$n") ;;
    vt*|-keeptty|-dpms) ;;
    *) server_args+=("$w") ;;
  esac
done
mkdir "$scratch/bin"
# The session finds the kiosk on PATH, as the package's /usr/bin/velaridomo-kiosk (preloaded
# as the sanitized run preloads every program it tests).
printf '#!/bin/sh\n[ -n "%s" ] && export LD_PRELOAD="%s"\nexec "%s" "$@"\n' \
  "${VELARIDOMO_PROGRAM_PRELOAD:-}" "${VELARIDOMO_PROGRAM_PRELOAD:-}" "$kiosk" >"$scratch/bin/velaridomo-kiosk"
chmod +x "$scratch/bin/velaridomo-kiosk"
# Kiosk processes on display :N.
kiosks_on() {
  local p
  for p in $(pgrep -f "^$kiosk( |\$)"); do
    tr '\0' '\n' <"/proc/$p/environ" 2>/dev/null | grep -qx "DISPLAY=:$1" && echo "$p"
  done
}
PATH="$scratch/bin:$PATH" setsid xinit "$session" -- "$(command -v Xvfb)" "${server_args[@]}" -screen 0 1024x768x24 \
  >"$scratch/xinit.log" 2>&1 &
xinit_pid=$!
window=""
for _ in $(seq 200); do
  window=$(DISPLAY=":$n" xdotool search --name '^Velaridomo$' 2>/dev/null | head -n 1)
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] && pass "xinit with the unit's command line brings the kiosk up on :$n" ||
  { fail "no kiosk window through xinit"; cat "$scratch/xinit.log" >&2; }
DISPLAY=":$n" xset q 2>/dev/null | grep -q 'timeout:  0 ' && pass "the screen saver is off" ||
  fail "the screen saver is on: $(DISPLAY=":$n" xset q 2>&1 | grep timeout)"
# A stop: systemd signals the unit's processes; xinit ends the session and the server.
kill -TERM "$xinit_pid"
for _ in $(seq 100); do kill -0 "$xinit_pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$xinit_pid" 2>/dev/null; then
  fail "xinit still runs 10 s after SIGTERM"
else
  xinit_pid=""
  sleep 0.5
  [ ! -e "/tmp/.X11-unix/X$n" ] && pass "a stop ends xinit and its X server" || fail "the X server of :$n is left"
  [ -z "$(kiosks_on "$n")" ] && pass "no kiosk is left" || fail "a kiosk is left"
fi
[ "$failures" -eq 0 ] && echo "all unit checks passed" || exit 1
