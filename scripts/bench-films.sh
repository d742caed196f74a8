#!/usr/bin/env bash
# Films: the 10 s 1280 x 720 turntable of the ring (--antialias 3, 250 frames) into each
# output, with its size, wall and processor time and peak resident memory; the worst
# frame of each lossy one against the lossless frames (PSNR in RGB, FFmpeg decoding);
# then the peak memory of a video of N and of 6 N frames, which must stay the same.
# Needs an X display (starts Xvfb when none is set) and ffmpeg.
# usage: scripts/bench-films.sh [N]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh >/dev/null
if [ -z "${DISPLAY:-}" ]; then exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$@"; fi
n=${1:-50}
still=$PWD/build/velaridomo-still
dir=$(mktemp -d /tmp/velaridomo-films.XXXXXX)
trap 'rm -rf "$dir"' EXIT
film=(--size 1280x720 --antialias 3 --frames 250 --spin 360 ring)
run() {  # OUT: one film, timed
  /usr/bin/time -f '%e %U %M' -o "$dir/time" "$still" "${film[@]}" "$@"
  read -r wall user peak <"$dir/time"
}
worst() {  # VIDEO-OR-WEBP: the lowest per-frame PSNR against the lossless frames
  ffmpeg -v error -i "$1" -framerate 25 -i "$dir/f-%04d.png" -lavfi \
    "[0:v]scale=in_color_matrix=bt709:in_range=tv,format=rgb24[a];[1:v]format=rgb24[b];[a][b]psnr=stats_file=$dir/psnr" \
    -f null - >/dev/null 2>&1
  awk '{ for (i = 1; i <= NF; i++) if ($i ~ /^psnr_avg:/) { split($i, a, ":"); v = a[2] == "inf" ? 99 : a[2]; if (m == "" || v < m) m = v } } END { print m " dB" }' "$dir/psnr"
}
run "$dir/f-%04d.png"
printf '%-28s %10s %8s s %8s s cpu %6s MB peak\n' "numbered PNGs" - "$wall" "$user" $((peak / 1024))
for out in ring.mp4 ring.webm "ring.webp --quality 80" ring.webp; do
  set -- $out
  run "$@" "$dir/$1"
  quality=lossless
  [ "$out" != ring.webp ] && quality=$(if [ "${1##*.}" = webp ]; then echo "(WebP: see film_end_to_end)"; else worst "$dir/$1"; fi)
  printf '%-28s %10s %8s s %8s s cpu %6s MB peak  %s\n' "$out" "$(stat -c %s "$dir/$1")" "$wall" "$user" $((peak / 1024)) "$quality"
done
for frames in "$n" $((6 * n)); do
  /usr/bin/time -f '%e %M' -o "$dir/time" "$still" --size 1920x1080 --antialias 2 --frames "$frames" --spin 360 ring "$dir/long.mp4"
  read -r wall peak <"$dir/time"
  printf '1920x1080 --antialias 2, %4s frames into MP4: %8s s, %6s MB peak\n' "$frames" "$wall" $((peak / 1024))
done
