#!/usr/bin/env bash
# End-to-end: the real viewer binary in a real window, driven by real input.
# usage: viewer_end_to_end.sh VIEWER
VIEWER=$1
. "$(dirname "$0")/../support/e2e_lib.sh"

# The window: title and size.
start_viewer || finish
name=$(xdotool getwindowname "$WID")
[ "$name" = "Velaridomo" ] && pass "title" || fail "title is '$name'"
geometry=$(xdotool getwindowgeometry "$WID" | sed -n 's/.*Geometry: //p')
[ "$geometry" = "800x600" ] && pass "size 800x600" || fail "size is $geometry"
key Escape
expect_exit 0 "Escape"

for k in F1 F2 F3; do
  start_viewer || finish
  key "$k"
  expect_exit 0 "$k"
done

# Keys that do nothing must leave it running.
start_viewer || finish
for k in F4 F12 Up Down Home End Insert a; do key "$k"; done
kill -0 "$VIEWER_PID" 2>/dev/null && pass "other keys do nothing" || fail "viewer ended on a key that should do nothing"

# A GL context that cannot be made: one line of the viewer's own and status 2.
for how in "-indirect" "GALLIUM_DRIVER=bogus"; do
  if [ "$how" = -indirect ]; then (program "$VIEWER" -indirect) >/dev/null 2>"$E2E_DIR/err"
  else (export GALLIUM_DRIVER=bogus; program "$VIEWER") >/dev/null 2>"$E2E_DIR/err"; fi
  status=$?
  [ "$status" -eq 2 ] && [ "$(wc -l <"$E2E_DIR/err")" -eq 1 ] && grep -q '^velaridomo: ' "$E2E_DIR/err" &&
    pass "$how -> $(cat "$E2E_DIR/err")" || fail "$how: status $status, $(cat "$E2E_DIR/err")"
done

. "$(dirname "$0")/viewer_playlist_checks.sh"
cleanup_viewer
finish
