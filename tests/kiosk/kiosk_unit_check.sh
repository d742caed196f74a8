#!/usr/bin/env bash
# The kiosk's systemd user unit: systemd-analyze verify finds nothing to say
# about it (with ExecStart pointed at the kiosk just built, since the check
# wants the program to exist), and it restarts the kiosk whatever ends it.
# usage: kiosk_unit_check.sh UNIT KIOSK
set -u
unit=$1
kiosk=$2
scratch=$(mktemp -d /tmp/velaridomo-unit.XXXXXX)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

grep -qx 'ExecStart=/usr/bin/velaridomo-kiosk' "$unit" && echo "ok: starts /usr/bin/velaridomo-kiosk" || fail "ExecStart is not /usr/bin/velaridomo-kiosk"
grep -qx 'Restart=always' "$unit" && echo "ok: Restart=always" || fail "no Restart=always"
sec=$(sed -n 's/^RestartSec=\([0-9]*\)$/\1/p' "$unit")
[ -n "$sec" ] && [ "$sec" -le 5 ] && echo "ok: RestartSec=$sec" || fail "RestartSec is not a few seconds: '$sec'"

sed "s|^ExecStart=.*|ExecStart=$kiosk|" "$unit" >"$scratch/velaridomo-kiosk.service"
# verify exits 0 on some complaints (it only warns and ignores the line), so its output counts too.
if out=$(systemd-analyze verify "$scratch/velaridomo-kiosk.service" 2>&1) && [ -z "$out" ]; then
  echo "ok: systemd-analyze verify passes"
else
  fail "systemd-analyze verify: $out"
fi
# The check itself must see a fault: a unit with a misspelt setting.
sed 's/^Restart=always/Restart=alway/' "$scratch/velaridomo-kiosk.service" >"$scratch/bad.service"
out=$(systemd-analyze verify "$scratch/bad.service" 2>&1)
[ -n "$out" ] && echo "ok: the check sees a misspelt setting" || fail "systemd-analyze verify missed a misspelt setting"
[ "$failures" -eq 0 ] && echo "all unit checks passed" || exit 1
