#!/usr/bin/env bash
# End-to-end: the real kiosk (every scene, 5 s idle time) full screen on the
# X server, without a window manager, driven as a touch screen drives it: the
# pointer jumps to a point, presses and lifts, with no travel in between.
# usage: kiosk_end_to_end.sh KIOSK
VIEWER=$1
. "$(dirname "$0")/../support/e2e_lib.sh"

BG="9 48 75"
ARROW="26 204 204"  # (0.1, 0.8, 0.8), idle
read -r SW SH < <(xdotool getdisplaygeometry)
# Screen pixel (origin top-left) of a point in overlay units (origin bottom-left, 600 high).
sx() { echo $(( $1 * SH / 600 )); }
sy() { echo $(( SH - $1 * SH / 600 )); }
# A touch: jump, press, lift.
touch() { xdotool mousemove --window "$WID" "$(sx "$1")" "$(sy "$2")" mousedown 1 mouseup 1; sleep 0.4; }
running() { kill -0 "$VIEWER_PID" 2>/dev/null; }

saver() { xset q | sed -n 's/^ *timeout: *\([0-9]*\).*/\1/p'; }
xset s 600 600
start_viewer || finish
[ "$(saver)" = 0 ] && pass "the kiosk switches the screen saver off" || fail "screen saver timeout $(saver) under the kiosk"
geometry=$(xdotool getwindowgeometry "$WID" | sed -n 's/.*Geometry: //p')
position=$(xdotool getwindowgeometry "$WID" | sed -n 's/.*Position: \([0-9,]*\).*/\1/p')
[ "$geometry" = "${SW}x${SH}" ] && [ "$position" = "0,0" ] && pass "full screen ${SW}x${SH}" ||
  fail "window $geometry at $position on a ${SW}x${SH} screen"

# No key leads out, and none but the scene keys and S changes anything.
settle keys-before || fail "the picture never settled after the pointer came" 
for k in Escape F1 F2 F3 F4 F10 F12 q ctrl+c ctrl+q alt+F4 Up Home Insert Return; do xdotool key "$k"; done
sleep 0.4
running && pass "no key ends the kiosk" || fail "a key ended the kiosk"
settle keys-after
same_shots keys-before keys-after && pass "other keys change nothing" || fail "a key that should do nothing changed the picture"

# A held key steps once, whatever X's autorepeat sends.
xdotool keydown Right; sleep 1.5; xdotool keyup Right; sleep 0.3
xdotool key Left; sleep 0.4; settle held
expect_pixel "a held Right steps one scene" held "$(sx 42)" "$(sy 20)" $BG 2

# The first scene: no previous arrow. A touch on the next arrow (60, 20) steps forward.
expect_pixel "first scene: no previous arrow" keys-after "$(sx 42)" "$(sy 20)" $BG 2
touch 60 20; settle second
expect_pixel "a touch on the next arrow steps forward" second "$(sx 42)" "$(sy 20)" $ARROW 2
xdotool key Left; sleep 0.4; settle back
expect_pixel "Left steps back" back "$(sx 42)" "$(sy 20)" $BG 2

# A touch on the menu's square opens it and it stays open; a touch on a title selects it.
touch 20 20; settle menu
expect_not_pixel "a touch on the square opens the menu" menu "$(sx 150)" "$(sy 90)" $BG 10
# With 16 scenes the second title's row lies 16 x 26 to 17 x 26 units above the square.
touch 60 $((20 + 16 * 26 + 13)); settle picked
expect_pixel "a touch on the second title selects it" picked "$(sx 42)" "$(sy 20)" $ARROW 2
expect_pixel "the menu folds after the choice" picked "$(sx 150)" "$(sy 90)" $BG 10

# The model: a stroke from empty space turns it, a flick leaves it spinning, a touch stops it.
# One xdotool for the whole stroke: a process per move can come too late under load for a flick.
flick=(mousemove --window "$WID" "$(sx 700)" "$(sy 400)" mousedown 1)
for i in 1 2 3 4 5 6 7 8; do flick+=(sleep 0.01 mousemove --window "$WID" "$(sx $((700 + 10 * i)))" "$(sy 400)"); done
xdotool "${flick[@]}" mouseup 1
moving && pass "a flick leaves the model spinning" || fail "a flick left nothing spinning"
touch 700 400
settle stop && pass "a touch stops it" || fail "the model still turns after a touch"

# A new screen size while it runs: the controls follow, 600 units high.
xdotool windowsize "$WID" 1280 720; sleep 0.3; SW=1280; SH=720; shot_until small "$(sx 42)" "$(sy 20)" $ARROW 2
expect_pixel "at 1280x720 the previous arrow is in its place" small "$(sx 42)" "$(sy 20)" $ARROW 2
expect_pixel "and the menu's square" small "$(sx 13)" "$(sy 20)" 255 255 255 60
touch 60 20; shot small-next
expect_pixel "a touch on the next arrow at 1280x720" small-next "$(sx 58)" "$(sy 20)" $ARROW 2
read -r SW SH < <(xdotool getdisplaygeometry)
xdotool windowsize "$WID" "$SW" "$SH"; sleep 0.5

# Nobody for the idle time: back to the first scene, turning by itself.
xdotool key Right; xdotool key s; sleep 6.5; shot_until idle2 "$(sx 42)" "$(sy 20)" $BG 2
expect_pixel "back to the first scene after the idle time" idle2 "$(sx 42)" "$(sy 20)" $BG 2
expect_pixel "the editor hidden again" idle2 "$(sx 125)" "$(sy 515)" $BG 2
moving && pass "the model turns by itself after the return" || fail "no attract turn after the return"
touch 700 400
settle still && pass "the first touch stops the attract turn" || fail "the attract turn goes on after a touch"

# Ended as a service manager ends it: status 0, nothing left.
kill -INT "$VIEWER_PID"; expect_exit 0 "SIGINT"
[ "$(saver)" = 600 ] && pass "and puts the screen saver back" || fail "screen saver timeout $(saver) after the kiosk"
# Xvfb has no DPMS extension: the kiosk does without it, and without a word about it.
grep -qi dpms "$E2E_DIR/viewer.log" && fail "the kiosk complained: $(cat "$E2E_DIR/viewer.log")" ||
  pass "no complaint about a server without DPMS"
start_viewer || finish
kill -TERM "$VIEWER_PID"; expect_exit 0 "SIGTERM"

# A display that is not there yet is waited for; one that never comes is given up with one line.
# A display number apart from the other tests that start X servers.
n=190
while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
start=$(date +%s%N)
DISPLAY=":$n" program "$VIEWER" >"$E2E_DIR/nodisplay.log" 2>&1 &
VIEWER_PID=$!
expect_exit_within() { for _ in $(seq "$1"); do kill -0 "$VIEWER_PID" 2>/dev/null || return 0; sleep 0.1; done; return 1; }
if expect_exit_within 150; then
  wait "$VIEWER_PID"; status=$?; VIEWER_PID=""
  waited=$(( ($(date +%s%N) - start) / 1000000 ))
  [ "$status" = 1 ] && [ "$waited" -ge 4500 ] && pass "no display: status 1 after ${waited} ms" ||
    fail "no display: status $status after $waited ms"
  [ "$(wc -l <"$E2E_DIR/nodisplay.log")" = 1 ] && grep -q "no X display at :$n" "$E2E_DIR/nodisplay.log" &&
    pass "in one line: $(cat "$E2E_DIR/nodisplay.log")" || fail "no display said: $(cat "$E2E_DIR/nodisplay.log")"
else
  fail "without a display the kiosk still runs after 15 s"; cleanup_viewer
fi
DISPLAY=":$n" program "$VIEWER" >"$E2E_DIR/late.log" 2>&1 &
VIEWER_PID=$!
sleep 1.5
Xvfb ":$n" -screen 0 640x480x24 -nolisten tcp >/dev/null 2>&1 &
late_x=$!
late=""
for _ in $(seq 100); do
  late=$(DISPLAY=":$n" xdotool search --name '^Velaridomo$' 2>/dev/null | head -n 1)
  [ -n "$late" ] && break
  sleep 0.1
done
[ -n "$late" ] && pass "a display that comes 1.5 s late gets the kiosk" || fail "no kiosk on a late display: $(cat "$E2E_DIR/late.log")"
kill -TERM "$VIEWER_PID"; expect_exit 0 "SIGTERM on the late display"
kill "$late_x" 2>/dev/null; wait "$late_x" 2>/dev/null
[ -z "$(xdotool search --name '^Velaridomo$' 2>/dev/null)" ] && pass "no window left" || fail "a window is left"
# A GL context the X server refuses: one line of the kiosk's own and status 2.
(export LIBGL_ALWAYS_INDIRECT=1; program "$VIEWER") >/dev/null 2>"$E2E_DIR/err"; status=$?
[ "$status" -eq 2 ] && [ "$(wc -l <"$E2E_DIR/err")" -eq 1 ] && grep -q '^velaridomo-kiosk: ' "$E2E_DIR/err" &&
  pass "an indirect context -> $(cat "$E2E_DIR/err")" || fail "an indirect context: status $status, $(cat "$E2E_DIR/err")"
finish
