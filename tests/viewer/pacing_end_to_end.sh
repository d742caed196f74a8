#!/usr/bin/env bash
# End-to-end: frames come only when asked for, so every time-driven picture
# must run on by itself. Each one is started with one input and then watched,
# with no input at all, in the real viewer with every scene in its playlist.
# usage: pacing_end_to_end.sh VIEWER   (a viewer built with the all-scenes playlist)
VIEWER=$1
. "$(dirname "$0")/../support/e2e_lib.sh"

BG="9 48 75"
# Screenshots NAME-a and NAME-b, WAIT seconds apart, with no input in between.
two_shots() { shot "$1-a"; sleep "$2"; shot "$1-b"; }
runs_on() { two_shots "$1" 0.3; same_shots "$1-a" "$1-b" && fail "$2 stopped without input" || pass "$2 runs on with no input"; }
stays() { two_shots "$1" 0.3; same_shots "$1-a" "$1-b" && pass "$2" || fail "$2: the picture still changes"; }
# Largest green value (0..1) in a box of screenshot NAME: white text is near 1.
greenest() { convert "$E2E_DIR/$1.png" -crop "$2" -format '%[fx:maxima.g]' info:; }

start_viewer || finish   # KleinBottle1, the pointer parked at the right edge
stays start "untouched, the picture is still"

# The model: a flick across the middle, released while moving, keeps it spinning.
point_at 300 300
xdotool mousedown 1
for x in $(seq 310 10 420); do xdotool mousemove --window "$WID" "$x" 300; sleep 0.01; done
xdotool mouseup 1
sleep 0.3
runs_on spin "the flicked model's spin"
xdotool click 1; sleep 0.3
stays stopped "a press stops the spin"

# The logo opens in half a second and then shows its credit.
point_at 740 570; sleep 0.8
shot logo
[ "$(greenest logo 110x26+685+498 | cut -c1-3)" \> "0.8" ] && pass "the logo opened fully by itself" ||
  fail "no credit above the logo after 0.8 s ($(greenest logo 110x26+685+498))"

# The menu unfolds in a tenth of a second over all sixteen titles: the top of the
# panel is 26 x 18 + 5 px above the square.
point_at 20 580; sleep 0.5
shot menu
expect_not_pixel "the menu unfolded fully by itself" menu 100 112 $BG 6
point_at 790 300; sleep 0.3

# A dial flung round its ring keeps turning (Moebius: the twist dial at (250, 20)).
for _ in 1 2 3 4; do key Right; done
point_at 235 580
xdotool mousedown 1
for a in 3.3 3.5 3.7 3.9 4.1 4.3 4.5 4.7 4.9 5.1; do
  read -r x y <<<"$(awk -v a="$a" 'BEGIN { printf "%d %d", 250 + 15 * cos(a) + 0.5, 580 - 15 * sin(a) + 0.5 }')"
  xdotool mousemove --window "$WID" "$x" "$y"; sleep 0.01
done
xdotool mouseup 1
sleep 0.3
runs_on dial "the flung dial's spin"
point_at 250 580; xdotool click 1; sleep 0.3
point_at 790 300
stays dial-stopped "a press stops the dial"

# The wheels roll (Moebius2 starts with one). The translucent band (the style row's third
# item, at (230, 20)) lets the wheel show on whichever face it runs.
key Right
click 230 580
runs_on wheels "the rolling wheel"

cleanup_viewer
finish
