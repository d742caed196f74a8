#!/usr/bin/env bash
# End-to-end: the viewer built with every scene in its playlist. A drag in the
# scene menu from one title to another opens the title released over; in the map
# scene a click does what the pixel under the pointer shows.
# usage: all_scenes_end_to_end.sh VIEWER
VIEWER=$1
. "$(dirname "$0")/../support/e2e_lib.sh"

# Window pixels (origin top-left) of a screenshot. Without a window manager the
# window may sit partly off the screen, and the screenshot holds only its visible
# part, so the window's own coordinates are shifted by what lies off the screen.
wpixel() {
  local x0 y0
  read -r x0 y0 <<<"$(xwininfo -id "$WID" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF} END{print x, y}')"
  [ "$x0" -lt 0 ] || x0=0
  [ "$y0" -lt 0 ] || y0=0
  pixel "$1" $(($2 + x0)) $(($3 + y0))
}
is_black() { read -r r g b <<<"$(wpixel "$1" "$2" "$3")"; [ "$r" -lt 40 ] && [ "$g" -lt 40 ] && [ "$b" -lt 40 ]; }
is_grey() { read -r r g b <<<"$(wpixel "$1" "$2" "$3")"; [ "$r" -gt 150 ] && [ $((r - g)) -lt 12 ] && [ $((g - r)) -lt 12 ] && [ $((g - b)) -lt 12 ] && [ $((b - g)) -lt 12 ]; }

start_viewer || finish

# The menu lists the sixteen scenes; row i spans (17 - i) x 26 ... + 26 px above the
# icon's centre, 20 px above the bottom. Press on the first title, drag to the tenth,
# "Mappa sul nastro", release there.
point_at 20 580; point_at 22 579; sleep 0.3
drag 60 125 60 359
point_at 600 300; sleep 0.5
shot map
# The map at its start orientation: at x = 395 the far long border covers rows 242 and 243.
is_black map 395 243 && is_grey map 395 244 && pass "the title released over opens: the map, with its border at (395, 243)" \
  || fail "no map border at (395, 243) over grey at (395, 244): $(wpixel map 395 243), $(wpixel map 395 244)"

click 395 243
shot border-click
same_shots map border-click && pass "a click on a border pixel colours nothing" || fail "a click on a border pixel changed the picture"
click 395 244
shot region-click
is_grey region-click 395 244 && fail "a click on the grey pixel beside the border did not colour it" \
  || pass "a click on the grey pixel beside the border colours its region ($(wpixel region-click 395 244))"
click 395 244
shot region-again
same_shots map region-again && pass "a second click makes it grey again" || fail "a second click did not make the region grey again"
drag 395 243 495 243
shot turned
same_shots map turned && fail "a drag from a border did not turn the band" || pass "a drag from a border turns the band"

cleanup_viewer
finish
