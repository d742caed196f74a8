#!/usr/bin/env bash
# End-to-end: posters, pressed buttons, listed controls, loops, parts of films, web
# videos and lossy WebP films of velaridomo-still, checked on the files they make
# (decoded with FFmpeg for the videos). Small sizes, so that it stays quick.
# usage: film_end_to_end.sh VELARIDOMO_STILL
set -u
STILL=$1
dir=$(mktemp -d /tmp/velaridomo-film.XXXXXX)
trap 'rm -rf "$dir"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
passes=0
ok() { echo "ok: $*"; passes=$((passes + 1)); }
still() {
  if [ -n "${VELARIDOMO_PROGRAM_PRELOAD:-}" ]; then LD_PRELOAD="$VELARIDOMO_PROGRAM_PRELOAD" "$STILL" "$@"; else "$STILL" "$@"; fi
}
same_pixels() { [ "$(compare -metric AE "$1" "$2" null: 2>&1)" = "0" ]; }
# The lowest per-frame PSNR (RGB, dB) of a video against numbered PNGs, the video cut
# to the PNGs' size first.
video_psnr() {
  local video=$1 pattern=$2 size=$3
  ffmpeg -v error -i "$video" -framerate 25 -i "$pattern" -lavfi \
    "[0:v]scale=in_color_matrix=bt709:in_range=tv,format=rgb24,crop=${size%x*}:${size#*x}:0:0[a];[1:v]format=rgb24[b];[a][b]psnr=stats_file=$dir/psnr.log" \
    -f null - >/dev/null 2>&1 || { echo 0; return; }
  awk '{ for (i = 1; i <= NF; i++) if ($i ~ /^psnr_avg:/) { split($i, a, ":"); v = (a[2] == "inf") ? 99 : a[2]; if (min == "" || v < min) min = v; n++ } }
       END { if (n == 0) print 0; else print min }' "$dir/psnr.log"
}
probe() { ffprobe -v error -select_streams v:0 -count_frames -show_entries "stream=$2" -of default=noprint_wrappers=1 "$1"; }
expect_refusal() {
  local what=$1; shift
  still "$@" >"$dir/stdout" 2>"$dir/stderr"
  local status=$?
  if [ "$status" -eq 2 ] && [ "$(wc -l <"$dir/stderr")" -eq 1 ]; then ok "$what -> $(cat "$dir/stderr")"; else
    fail "$what: status $status, stderr: $(cat "$dir/stderr")"; fi
}

# --help and --version: standard output, status 0.
if still --help >"$dir/help" 2>"$dir/stderr" && grep -q '^usage: velaridomo-still' "$dir/help" && [ ! -s "$dir/stderr" ] &&
   grep -q -- '--transparent' "$dir/help"; then ok "--help on stdout, status 0"; else fail "--help: $(head -2 "$dir/help") $(cat "$dir/stderr")"; fi
still --version | grep -Eqx 'velaridomo-still [0-9]+\.[0-9]+\.[0-9]+' && ok "--version: $(still --version)" || fail "--version"

# --controls: one tab-separated line per control of every scene.
bad=0
while IFS=$'\t' read -r name _; do
  still --controls "$name" >"$dir/controls" || bad=$((bad + 1))
  grep -Evq $'^(slider\t[0-9]+\t-?[0-9.]+:-?[0-9.]+|dial\t[0-9]+\tany|choice\t[0-9]+\t0:[0-9]+|button\t[0-9]+\tpress)\t[a-z-]+$' "$dir/controls" &&
    { bad=$((bad + 1)); echo "  $name: $(cat "$dir/controls")"; }
done < <(still --list)
[ "$bad" -eq 0 ] && ok "--controls of every scene: kind, number, range and name" || fail "--controls: $bad scenes"
[ "$(still --controls Moebius2 | cut -f1,2,4 | tr '\t\n' ' ;')" = "button 0 add-wheel;button 1 remove-oldest-wheel;button 2 remove-all-wheels;choice 0 strip-style;" ] &&
  ok "Moebius2's buttons and row" || fail "Moebius2's controls: $(still --controls Moebius2)"
expect_refusal "--controls of no scene" --controls no-such-scene

# --press: Moebius2's buttons act before the first frame.
p=$dir/press
mkdir "$p"
still --size 160x120 --time 3000 Moebius2 "$p/plain.png" &&
  still --size 160x120 --time 3000 --press remove-all-wheels Moebius2 "$p/none.png" &&
  still --size 160x120 --time 3000 --press button.2 Moebius2 "$p/none2.png" &&
  still --size 160x120 --time 3000 --press remove-all-wheels --press add-wheel Moebius2 "$p/one.png" || fail "pressed stills did not render"
same_pixels "$p/plain.png" "$p/none.png" && fail "--press remove-all-wheels left the wheel" || ok "--press remove-all-wheels takes the wheel off"
same_pixels "$p/none.png" "$p/none2.png" && ok "button.2 is remove-all-wheels" || fail "button.2 differs from remove-all-wheels"
same_pixels "$p/none.png" "$p/one.png" && fail "--press add-wheel added nothing" || ok "presses in order: none left, then one added"
expect_refusal "--press of a button the scene lacks" --size 40x30 --press no-such Moebius2 "$p/x.png"
grep -q 'add-wheel (button.0)' "$dir/stderr" || fail "the refusal does not name the buttons: $(cat "$dir/stderr")"

# Posters.
q=$dir/poster
mkdir "$q"
corner_colours() { convert "$1" -crop 40x40+0+"$(($(identify -format %h "$1") - 40))" +repage -unique-colors -format '%w' info:; }
still --size 200x150 cubeocta "$q/plain.png" && still --size 200x150 --no-controls cubeocta "$q/bare.png"
[ "$(corner_colours "$q/bare.png")" = 1 ] && [ "$(corner_colours "$q/plain.png")" -gt 1 ] &&
  ok "--no-controls leaves the logo's corner to the background" || fail "--no-controls: corner colours $(corner_colours "$q/bare.png")"
still --size 800x600 --controls-scale auto ring "$q/auto.png" && still --size 800x600 ring "$q/one.png" &&
  still --size 800x600 --controls-scale 2 ring "$q/two.png"
same_pixels "$q/auto.png" "$q/one.png" && ok "--controls-scale auto at 800x600 is the plain still" || fail "--controls-scale auto at 800x600"
same_pixels "$q/two.png" "$q/one.png" && fail "--controls-scale 2 changed nothing" || ok "--controls-scale 2 draws the controls larger"
still --size 200x150 --background 255,255,255 ring "$q/white.png" &&
  [ "$(convert "$q/white.png" -format '%[pixel:p{0,0}]' info:)" = "srgb(255,255,255)" ] && ok "--background 255,255,255" ||
  fail "--background: $(convert "$q/white.png" -format '%[pixel:p{0,0}]' info:)"
# Transparent: alpha 0 on the background, and composited in linear light over the usual
# background it is the plain antialiased still.
still --size 200x150 --antialias 2 ring "$q/aa.png" && still --size 200x150 --antialias 2 --transparent ring "$q/clear.png"
convert -size 200x150 xc:'srgb(9,48,75)' -colorspace RGB \( "$q/clear.png" -colorspace RGB \) -compose over -composite \
  -colorspace sRGB "$q/over.png"
match=$(compare -metric PSNR "$q/aa.png" "$q/over.png" null: 2>&1)
if [ "$(convert "$q/clear.png" -format '%[channels] %[pixel:p{0,0}]' info:)" = "srgba srgba(0,0,0,0)" ] &&
   awk -v m="$match" 'BEGIN { exit !(m == "inf" || m >= 50) }'; then
  ok "--transparent: RGBA, clear background, $match dB over the background against the still"
else
  fail "--transparent: $(convert "$q/clear.png" -format '%[channels] %[pixel:p{0,0}]' info:), $match dB"
fi
# --fit: the whole model on a tall picture, the plain picture at 4:3.
edges() { convert "$1" \( +clone -crop 1x+0+0 \) \( -clone 0 -gravity east -crop 1x+0+0 \) -delete 0 -append -unique-colors -format '%w' info:; }
still --size 120x300 --no-controls --fit ring "$q/fit.png" && still --size 120x300 --no-controls ring "$q/nofit.png"
[ "$(edges "$q/fit.png")" = 1 ] && [ "$(edges "$q/nofit.png")" -gt 1 ] && ok "--fit keeps the ring off a tall picture's sides" ||
  fail "--fit: $(edges "$q/fit.png") colours at the sides, $(edges "$q/nofit.png") without"
still --size 160x120 --fit ring "$q/fit43.png" && still --size 160x120 ring "$q/plain43.png" &&
  same_pixels "$q/fit43.png" "$q/plain43.png" && ok "--fit at 4:3 is the plain still" || fail "--fit at 4:3 differs"
still --size 40x30 --dpi 300 ring "$q/dpi.png" &&
  [ "$(identify -format '%x %U' "$q/dpi.png" | awk '{ printf "%.2f %s", $1, $2 }')" = "118.11 PixelsPerCentimeter" ] &&
  ok "--dpi 300 as pHYs" || fail "--dpi: $(identify -format '%x %U' "$q/dpi.png")"
for f in "$q/plain.png" "$q/clear.png" "$q/dpi.png"; do
  identify -verbose "$f" | grep -q 'png:sRGB: intent=0' || fail "no sRGB chunk in $(basename "$f")"
done
still --size 200x150 --line-width 1 cubeocta "$q/lines1.png" && still --size 200x150 --line-width 3 cubeocta "$q/lines3.png"
same_pixels "$q/lines1.png" "$q/plain.png" && ! same_pixels "$q/lines3.png" "$q/plain.png" &&
  ok "--line-width 3 widens the outlines, 1 is the plain still" || fail "--line-width"
still --size 4100x40 ring "$q/wide.png" && [ "$(identify -format '%wx%h' "$q/wide.png")" = 4100x40 ] &&
  ok "a side past 4096" || fail "4100x40"

# Loops, parts of films and exact rates.
l=$dir/loop
mkdir "$l"
still --size 80x60 --frames 4 --sweep slider=0:1:loop ring "$l/loop-%d.png" && still --size 80x60 --frames 4 --sweep slider=0:1:back ring "$l/back-%d.png" &&
  still --size 80x60 --set slider=0.5 ring "$l/half.png" && still --size 80x60 --set slider=1 ring "$l/full.png" || fail "loop films"
same_pixels "$l/loop-2.png" "$l/half.png" && ok "loop: frame 2 of 4 is halfway" || fail "loop frame 2"
same_pixels "$l/back-2.png" "$l/full.png" && same_pixels "$l/back-1.png" "$l/back-3.png" && ok "back: out to TO at the middle and back" ||
  fail "back film"
still --size 80x60 --frames 6 --time 500 --spin 360 --press add-wheel Moebius2 "$l/whole-%d.png" &&
  still --size 80x60 --frames 6 --time 500 --first 3 --count 2 --spin 360 --press add-wheel Moebius2 "$l/part-%d.png" ||
  fail "parts of a film"
[ "$(cd "$l" && ls part-*)" = "$(printf 'part-3.png\npart-4.png')" ] && same_pixels "$l/part-3.png" "$l/whole-3.png" &&
  same_pixels "$l/part-4.png" "$l/whole-4.png" && ok "--first 3 --count 2: frames 3 and 4 of the whole film" || fail "--first/--count: $(ls "$l")"

# Videos: frame count, size, colour tags and quality against the lossless frames.
v=$dir/video
mkdir "$v"
# A smooth model without the controls' thin lines, whose colours 4:2:0 keeps well: read
# with the BT.601 matrix instead, these frames fall to 31 dB.
film=(--size 321x241 --no-controls --antialias 2 --frames 25 --spin 90 KleinBottle3)
still "${film[@]}" "$v/f-%02d.png" || fail "lossless frames"
if still "${film[@]}" "$v/bottle.mp4" 2>"$dir/stderr"; then
  got=$(probe "$v/bottle.mp4" codec_name,width,height,pix_fmt,color_range,color_space,color_transfer,color_primaries,nb_read_frames,r_frame_rate | tr '\n' ' ')
  want="codec_name=h264 width=322 height=242 pix_fmt=yuv420p color_range=tv color_space=bt709 color_transfer=bt709 color_primaries=bt709 r_frame_rate=25/1 nb_read_frames=25 "
  [ "$got" = "$want" ] && ok "MP4: H.264 yuv420p BT.709, the odd size padded to 322x242, 25 frames" || fail "MP4: $got"
  psnr=$(video_psnr "$v/bottle.mp4" "$v/f-%02d.png" 321x241)
  awk -v p="$psnr" 'BEGIN { exit !(p >= 35) }' && ok "MP4: every frame $psnr dB or better" || fail "MP4 quality $psnr dB"
else
  fail "MP4: $(cat "$dir/stderr")"
fi
if still "${film[@]}" "$v/bottle.webm" 2>"$dir/stderr"; then
  got=$(probe "$v/bottle.webm" codec_name,width,height,pix_fmt,color_space,color_primaries,nb_read_frames | tr '\n' ' ')
  want="codec_name=vp9 width=321 height=241 pix_fmt=yuv420p color_space=bt709 color_primaries=bt709 nb_read_frames=25 "
  [ "$got" = "$want" ] && ok "WebM: VP9 yuv420p BT.709 at 321x241, 25 frames" || fail "WebM: $got"
  psnr=$(video_psnr "$v/bottle.webm" "$v/f-%02d.png" 321x241)
  awk -v p="$psnr" 'BEGIN { exit !(p >= 35) }' && ok "WebM: every frame $psnr dB or better" || fail "WebM quality $psnr dB"
else
  fail "WebM: $(cat "$dir/stderr")"
fi
still --size 64x48 --frames 31 --fps 30 ring "$v/thirty.mp4" &&
  [ "$(probe "$v/thirty.mp4" r_frame_rate,nb_read_frames | tr '\n' ' ')" = "r_frame_rate=30/1 nb_read_frames=31 " ] &&
  [ "$(ffprobe -v error -show_entries format=duration -of csv=p=0 "$v/thirty.mp4" | cut -c1-4)" = "1.03" ] &&
  ok "--fps 30: 31 frames in 1.033 s" || fail "--fps 30: $(probe "$v/thirty.mp4" r_frame_rate,nb_read_frames)"
still --size 64x48 --frames 10 --quality 95 ring "$v/fine.mp4" && still --size 64x48 --frames 10 --quality 10 ring "$v/coarse.mp4" &&
  [ "$(stat -c %s "$v/coarse.mp4")" -lt "$(stat -c %s "$v/fine.mp4")" ] && ok "--quality orders the video's size" ||
  fail "--quality: $(stat -c %s "$v/coarse.mp4") vs $(stat -c %s "$v/fine.mp4")"

# Lossy WebP: no frame more than 1 dB below the same frame compressed alone. A slow turn,
# where frames are coded as patches over the ones before: without key frames, frame 59
# falls 3.8 dB below.
w=$dir/webp
mkdir "$w"
webp=(--size 320x240 --frames 60 --spin 20 ring)
still "${webp[@]}" "$w/f-%02d.png" && still "${webp[@]}" --quality 80 "$w/film.webp" &&
  convert "$w/film.webp" -coalesce "$w/film-%d.png" || fail "lossy WebP film"
worst=""
for k in 15 30 45 59; do
  still "${webp[@]}" --first $k --count 1 --quality 80 "$w/alone.webp" && convert "$w/alone.webp" "$w/alone.png"
  ref=$(printf '%s/f-%02d.png' "$w" $k)
  drop=$(awk -v a="$(compare -metric PSNR "$ref" "$w/alone.png" null: 2>&1)" -v f="$(compare -metric PSNR "$ref" "$w/film-$k.png" null: 2>&1)" 'BEGIN { print a - f }')
  worst=$(awk -v d="$drop" -v w="$worst" 'BEGIN { print (w == "" || d > w) ? d : w }')
done
awk -v d="$worst" 'BEGIN { exit !(d <= 1) }' && ok "lossy WebP: at most $worst dB below frames compressed alone" || fail "lossy WebP drifts $worst dB"

# A numbered film that fails keeps the frames it finished and names the missing ones.
if [ "$(id -u)" -eq 0 ] && unshare -m true 2>/dev/null; then
  mkdir "$dir/small"
  unshare -m bash -c 'small=$1; shift; mount -t tmpfs -o size=64k tmpfs "$small" || exit
    [ -n "${VELARIDOMO_PROGRAM_PRELOAD:-}" ] && export LD_PRELOAD="$VELARIDOMO_PROGRAM_PRELOAD"
    "$@" 2>"$0/stderr"; echo $? >"$0/status"; ls -A "$small" >"$0/left"; for f in "$small"/*; do identify "$f" >/dev/null 2>&1 || echo "$f" >>"$0/broken"; done' \
    "$dir" "$dir/small" "$STILL" --size 160x120 --frames 100 --spin 360 ring "$dir/small/f-%03d.png"
  kept=$(grep -c . "$dir/left")
  if [ "$(cat "$dir/status")" = 2 ] && [ "$kept" -gt 0 ] && [ ! -e "$dir/broken" ] &&
     grep -qx "velaridomo-still: cannot write .*: No space left on device (frames 0 to $((kept - 1)) are written; frames $kept to 99 are not (--first $kept resumes))" "$dir/stderr"; then
    ok "a full file system keeps $kept whole frames -> $(cat "$dir/stderr")"
  else
    fail "full file system: status $(cat "$dir/status"), $kept kept, $(cat "$dir/stderr")"
  fi
fi

expect_refusal "--transparent into a video" --frames 2 --transparent ring "$dir/x.mp4"
expect_refusal "--every and --fps at once" --frames 2 --every 40 --fps 25 ring "$dir/x.mp4"
expect_refusal "--first past the film" --frames 2 --first 2 ring "$dir/x.mp4"
expect_refusal "a still into an MP4" ring "$dir/x.mp4"
expect_refusal "--transparent with a background" --transparent --background 1,2,3 ring "$dir/x.png"

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
