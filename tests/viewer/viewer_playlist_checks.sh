# Checks of the start-up playlist in the real window; sourced by viewer_end_to_end.sh
# with the viewer running. Window coordinates: origin top-left, y down.

BG="9 48 75"
ARROW="26 204 204"   # (0.1, 0.8, 0.8), idle
prev_arrow() { echo "42 580"; }  # a point inside the previous-scene triangle
next_arrow() { echo "58 580"; }

start_viewer || finish
settle start
expect_pixel "background is (9, 48, 75)" start 780 200 $BG 2
# The white sphere at t = 0.5, lit: bright near the middle.
read -r r g b <<<"$(pixel start 400 260)"
if [ "$r" -gt 150 ] && [ "$g" -gt 150 ] && [ "$b" -gt 150 ] && [ $((r - b)) -lt 30 ] && [ $((r - b)) -gt -30 ]; then
  pass "opens on a lit white sphere ($r $g $b)"
else
  fail "centre is ($r $g $b), not a lit white sphere"
fi
expect_pixel "no previous arrow on the first scene" start $(prev_arrow) $BG 2
expect_pixel "next arrow on the first scene" start $(next_arrow) $ARROW 2

point_at 790 300
key Right; key Right; settle third
expect_pixel "previous arrow on the last scene" third $(prev_arrow) $ARROW 2
expect_pixel "no next arrow on the last scene" third $(next_arrow) $BG 2
key Right; settle still-third
same_shots third still-third && pass "Right on the last scene stays there" || fail "Right on the last scene changed the picture"
key Left; settle second
expect_pixel "Left goes back: both arrows" second $(prev_arrow) $ARROW 2
expect_pixel "Left goes back: next arrow" second $(next_arrow) $ARROW 2
key Page_Up; settle first-again
expect_pixel "Page Up reaches the first scene" first-again $(prev_arrow) $BG 2
key Page_Down; settle second-again
expect_pixel "Page Down steps forward" second-again $(prev_arrow) $ARROW 2

# The scene menu unfolds over the icon at (20, 20) from the bottom-left; the last
# playlist row lies 52 to 78 px above the icon's centre.
point_at 20 580; point_at 22 579; settle menu
expect_not_pixel "menu panel unfolds" menu 150 530 $BG 10
click 60 515
settle picked
expect_pixel "clicking the last title selects it" picked $(next_arrow) $BG 2
point_at 600 300; sleep 0.3

# The colour editor: "s" shows it at the top-left, a second "s" hides it.
key s; settle editor
read -r r g b <<<"$(pixel editor 125 80)"
[ "$r" -gt 150 ] && [ "$g" -lt 60 ] && pass "s shows the editor's red bar ($r $g $b)" || fail "no red bar at the top-left ($r $g $b)"
key s; settle no-editor
expect_pixel "second s hides the editor" no-editor 125 80 $BG 2

# Dragging the slider knob (middle of the track, 350 px from the left, 20 px up)
# to the left end shows the flat solid in its face colours.
drag 350 574 60 574
settle flat
read -r r g b <<<"$(pixel flat 400 260)"
max=$r; [ "$g" -gt "$max" ] && max=$g; [ "$b" -gt "$max" ] && max=$b
min=$r; [ "$g" -lt "$min" ] && min=$g; [ "$b" -lt "$min" ] && min=$b
[ $((max - min)) -gt 60 ] && pass "left end shows a coloured face ($r $g $b)" || fail "centre ($r $g $b) is not a face colour"
