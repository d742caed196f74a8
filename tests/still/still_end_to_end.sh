#!/usr/bin/env bash
# End-to-end: velaridomo-still renders registered scenes to PNG files and films,
# writes into what it is given without replacing it, and turns bad input away
# with one line on stderr, status 2 and no file.
# usage: still_end_to_end.sh VELARIDOMO_STILL [VELARIDOMO_FRAME_BENCH]
set -u
STILL=$1
BENCH=${2:-}
dir=$(mktemp -d /tmp/velaridomo-still.XXXXXX)
trap 'rm -rf "$dir"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
# Runs the program under test, with the sanitized run's preloads when it has them.
still() {
  if [ -n "${VELARIDOMO_PROGRAM_PRELOAD:-}" ]; then LD_PRELOAD="$VELARIDOMO_PROGRAM_PRELOAD" "$STILL" "$@"; else "$STILL" "$@"; fi
}

# The same, as the process itself (exec), so that a signal sent to $! reaches it.
exec_still() {
  [ -n "${VELARIDOMO_PROGRAM_PRELOAD:-}" ] && export LD_PRELOAD="$VELARIDOMO_PROGRAM_PRELOAD"
  exec "$STILL" "$@"
}
bench() {
  if [ -n "${VELARIDOMO_PROGRAM_PRELOAD:-}" ]; then LD_PRELOAD="$VELARIDOMO_PROGRAM_PRELOAD" "$BENCH" "$@"; else "$BENCH" "$@"; fi
}

# Each bad call: status 2, exactly one line on stderr, nothing new in the test's folder.
expect_refusal() {
  local what=$1; shift
  rm -f "$dir/out.png" "$dir/out.webp" "$dir"/frame-*.png
  local before; before=$(ls -A "$dir" | grep -vx 'stdout\|stderr')
  still "$@" >"$dir/stdout" 2>"$dir/stderr"
  local status=$?
  local lines; lines=$(wc -l <"$dir/stderr")
  if [ "$status" -ne 2 ]; then fail "$what: exit status $status"; fi
  if [ "$lines" -ne 1 ]; then fail "$what: $lines lines on stderr: $(cat "$dir/stderr")"; fi
  if [ "$(ls -A "$dir" | grep -vx 'stdout\|stderr')" != "$before" ]; then fail "$what: left a file behind: $(ls -A "$dir")"; fi
  echo "ok: $what -> $(cat "$dir/stderr")"
}
# Nothing but the named files in a folder: no temporary file left over.
expect_only() {
  local what=$1 folder=$2; shift 2
  local left; left=$(cd "$folder" && ls -A | sort | tr '\n' ' ')
  local want; want=$(printf '%s\n' "$@" | sort | tr '\n' ' ')
  [ "$left" = "$want" ] && echo "ok: $what leaves only: $want" || fail "$what: folder holds '$left', wanted '$want'"
}
is_png() { [ "$(head -c 8 "$1" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ]; }
same_pixels() { [ "$(compare -metric AE "$1" "$2" null: 2>&1)" = "0" ]; }

first=$(still --list | head -n 1 | cut -f 1)
scene=${first:-tetratetra}

expect_refusal "no arguments"
expect_refusal "unknown option" --frobnicate "$scene" "$dir/out.png"
expect_refusal "unknown scene" no-such-scene "$dir/out.png"
expect_refusal "malformed size" --size 800by600 "$scene" "$dir/out.png"
expect_refusal "zero size" --size 0x600 "$scene" "$dir/out.png"
expect_refusal "size past what the command line takes" --size 70000x10 "$scene" "$dir/out.png"
expect_refusal "size past the GL driver's" --size 16385x16 "$scene" "$dir/out.png"
expect_refusal "size missing" "$scene" "$dir/out.png" --size
expect_refusal "negative time" --time -5 "$scene" "$dir/out.png"
expect_refusal "malformed time" --time 12ms "$scene" "$dir/out.png"
expect_refusal "unknown widget kind" --set knob=1 "$scene" "$dir/out.png"
expect_refusal "malformed value" --set slider=abc "$scene" "$dir/out.png"
expect_refusal "not a number" --set slider=nan "$scene" "$dir/out.png"
expect_refusal "widget index the scene lacks" --set dial.7=1 "$scene" "$dir/out.png"
expect_refusal "extra argument" "$scene" "$dir/out.png" extra
expect_refusal "unwritable output" "$scene" /nonexistent-dir/out.png
expect_refusal "output is a folder" --size 40x30 "$scene" "$dir"
expect_refusal "sign on a size" --size +64x48 "$scene" "$dir/out.png"
expect_refusal "space before a size" --size " 64x48" "$scene" "$dir/out.png"
expect_refusal "hexadecimal value" --set slider=0x1p-2 "$scene" "$dir/out.png"
expect_refusal "malformed rotation" --rotate 10,20 "$scene" "$dir/out.png"
expect_refusal "rotation not a number" --rotate 10,up,0 "$scene" "$dir/out.png"
expect_refusal "no frames" --frames 0 "$scene" "$dir/out.webp"
expect_refusal "too many frames" --frames 3601 "$scene" "$dir/out.webp"
expect_refusal "malformed sweep" --frames 3 --sweep slider=0 "$scene" "$dir/out.webp"
expect_refusal "film to a plain name" --frames 3 "$scene" "$dir/out.png"
expect_refusal "spin without frames" --spin 360 "$scene" "$dir/out.webp"
expect_refusal "quality out of range" --frames 3 --quality 101 "$scene" "$dir/out.webp"
expect_refusal "film sweep past the choices" --size 40x30 --frames 3 --sweep choice=0:9 KleinBottle3 "$dir/out.webp"
expect_refusal "sequence sweep past the choices" --size 40x30 --frames 3 --sweep choice=0:9 KleinBottle3 "$dir/frame-%d.png"
expect_refusal "antialias zero" --antialias 0 "$scene" "$dir/out.png"
expect_refusal "antialias past 4" --antialias 5 "$scene" "$dir/out.png"
expect_refusal "antialias not whole" --antialias 2.5 "$scene" "$dir/out.png"
expect_refusal "antialias missing" "$scene" "$dir/out.png" --antialias
expect_refusal "scene name with control characters" $'bad\e[2J\nname' "$dir/out.png"
if grep -q $'\e' "$dir/stderr" || ! grep -q 'bad\\x1b\[2J\\x0aname' "$dir/stderr"; then
  fail "control characters of a scene name reach the terminal: $(od -c "$dir/stderr" | head -3)"
fi
expect_refusal "very long scene name" "$(printf 'y%.0s' $(seq 300))" "$dir/out.png"
[ "$(grep -o 'y*' "$dir/stderr" | awk '{ print length }' | sort -n | tail -1)" = 100 ] &&
  echo "ok: a long scene name is cut to 100 characters" || fail "long scene name not cut: $(cat "$dir/stderr")"

# An unreachable display: the tool's own line and status 2, for the bench as well.
absent=99
while [ -e "/tmp/.X11-unix/X$absent" ] || [ -e "/tmp/.X$absent-lock" ]; do absent=$((absent + 1)); done
for display in ":$absent" garbage; do
  DISPLAY=$display expect_refusal "display $display" --size 40x30 "$scene" "$dir/out.png"
  if [ -n "$BENCH" ]; then
    DISPLAY=$display bench 5 "$scene" >/dev/null 2>"$dir/stderr"; status=$?
    [ "$status" -eq 2 ] && [ "$(wc -l <"$dir/stderr")" -eq 1 ] && grep -q "^velaridomo-frame-bench: " "$dir/stderr" &&
      echo "ok: frame bench on display $display -> $(cat "$dir/stderr")" ||
      fail "frame bench on display $display: status $status, $(cat "$dir/stderr")"
  fi
done

# The list to a closed or full standard output is a failure of its own.
still --list >&- 2>"$dir/stderr"; status=$?
[ "$status" -eq 2 ] && [ "$(wc -l <"$dir/stderr")" -eq 1 ] && echo "ok: --list to a closed stdout -> $(cat "$dir/stderr")" ||
  fail "--list to a closed stdout: status $status, $(cat "$dir/stderr")"
still --list >/dev/full 2>"$dir/stderr"; status=$?
[ "$status" -eq 2 ] && grep -q "No space left on device" "$dir/stderr" && [ "$(wc -l <"$dir/stderr")" -eq 1 ] &&
  echo "ok: --list to a full stdout -> $(cat "$dir/stderr")" || fail "--list to a full stdout: status $status, $(cat "$dir/stderr")"

if still no-such-scene "$dir/out.png" 2>&1 | grep -q "$scene"; then
  echo "ok: unknown scene message lists the registered names"
else
  [ -n "$first" ] && fail "unknown scene message does not list the registered names"
fi

if [ -n "$first" ]; then
  # Every registered scene renders at a small size.
  while IFS=$'\t' read -r name title; do
    if ! still --size 160x120 "$name" "$dir/$name.png" 2>"$dir/stderr"; then
      fail "$name did not render: $(cat "$dir/stderr")"
    elif [ "$(identify -format '%wx%h' "$dir/$name.png")" != "160x120" ]; then
      fail "$name: wrong size"
    else
      echo "ok: $name ($title) renders"
    fi
  done < <(still --list)
  # A poster far beyond any screen renders whole.
  if still --size 4096x3072 "$scene" "$dir/poster.png" 2>"$dir/stderr" &&
     [ "$(identify -format '%wx%h' "$dir/poster.png")" = "4096x3072" ]; then
    echo "ok: 4096x3072 poster"
  else
    fail "4096x3072 poster: $(cat "$dir/stderr")"
  fi
fi

# --rotate: 0,0,0 is today's picture; a turn changes it.
if still --size 160x120 KleinBottle3 "$dir/plain.png" && still --size 160x120 --rotate 0,0,0 KleinBottle3 "$dir/r0.png" &&
   still --size 160x120 --rotate -30.5,1e1,0 KleinBottle3 "$dir/r1.png"; then
  same_pixels "$dir/plain.png" "$dir/r0.png" && echo "ok: --rotate 0,0,0 is the plain still" || fail "--rotate 0,0,0 changed the still"
  same_pixels "$dir/plain.png" "$dir/r1.png" && fail "--rotate -30.5,1e1,0 left the still as it was" || echo "ok: --rotate turns the model"
else
  fail "--rotate stills did not render"
fi

# Where the still goes: into what it is given, never replacing it.
out=$dir/places
mkdir "$out"
echo old >"$out/target.png"; chmod 640 "$out/target.png"
ln -s target.png "$out/link.png"
if still --size 40x30 "$scene" "$out/link.png" && [ -L "$out/link.png" ] && is_png "$out/target.png" &&
   [ "$(stat -c %a "$out/target.png")" = 640 ]; then
  echo "ok: a link to a file stays a link, its target written with its mode kept"
else
  fail "link to a file: $(ls -l "$out")"
fi
ln -s new-target.png "$out/dangling.png"
still --size 40x30 "$scene" "$out/dangling.png" && [ -L "$out/dangling.png" ] && is_png "$out/new-target.png" &&
  echo "ok: a dangling link gets its target written" || fail "dangling link: $(ls -l "$out")"
mkfifo "$out/fifo"
cat "$out/fifo" >"$out/from-fifo" &
reader=$!
still --size 40x30 "$scene" "$out/fifo"; status=$?
# A run that failed before opening the FIFO leaves the reader waiting for a writer: be one.
kill -0 "$reader" 2>/dev/null && timeout 5 bash -c ': >"$1"' _ "$out/fifo"
wait "$reader"
[ "$status" -eq 0 ] && [ -p "$out/fifo" ] && is_png "$out/from-fifo" &&
  echo "ok: a FIFO is written into and stays a FIFO" || fail "FIFO: status $status, $(ls -l "$out")"
long=$(printf 'n%.0s' $(seq 246)).png
still --size 40x30 "$scene" "$out/$long" && is_png "$out/$long" && echo "ok: a 250-character file name" ||
  fail "250-character file name"
still --size 40x30 "$scene" - >"$out/stdout.png" && is_png "$out/stdout.png" && echo "ok: - writes to standard output" ||
  fail "- did not write a PNG to standard output"
pids=()
for i in 1 2 3 4 5 6; do still --size 120x90 cubeocta "$out/same.png" 2>"$out/err$i" & pids+=($!); done
concurrent=0
for p in "${pids[@]}"; do wait "$p" || concurrent=$((concurrent + 1)); done
[ "$concurrent" -eq 0 ] && is_png "$out/same.png" && identify "$out/same.png" >/dev/null 2>&1 &&
  echo "ok: six runs writing one file at once all succeed" || fail "six runs at once: $concurrent failed: $(cat "$out"/err*)"
rm -f "$out"/err*
expect_only "the places" "$out" target.png link.png dangling.png new-target.png fifo from-fifo "$long" stdout.png same.png
if [ "$(id -u)" -eq 0 ]; then
  # Private device nodes of the test's own: a null and a full device.
  mknod "$out/null" c 1 3 && mknod "$out/full" c 1 7
  still --size 40x30 "$scene" "$out/null" && [ -c "$out/null" ] && echo "ok: a device is written into and stays a device" ||
    fail "device node: $(ls -l "$out/null")"
  expect_refusal "a full device" --size 40x30 "$scene" "$out/full"
  grep -qx "velaridomo-still: cannot write $out/full: No space left on device" "$dir/stderr" ||
    fail "a full device: $(cat "$dir/stderr")"
  [ -c "$out/full" ] || fail "the full device was replaced"
  # A full file system of the test's own, in a mount namespace that ends with the shell.
  if unshare -m true 2>/dev/null; then
    mkdir "$dir/small"
    unshare -m bash -c 'small=$1; shift; mount -t tmpfs -o size=4k tmpfs "$small" || exit
      [ -n "${VELARIDOMO_PROGRAM_PRELOAD:-}" ] && export LD_PRELOAD="$VELARIDOMO_PROGRAM_PRELOAD"
      "$@" 2>"$0/stderr"; echo $? >"$0/status"; ls -A "$small" >"$0/left"' \
      "$dir" "$dir/small" "$STILL" --size 400x300 "$scene" "$dir/small/out.png"
    [ "$(cat "$dir/status")" = 2 ] && [ "$(wc -l <"$dir/stderr")" -eq 1 ] && grep -q "No space left on device" "$dir/stderr" &&
      [ ! -s "$dir/left" ] && echo "ok: a full file system -> $(cat "$dir/stderr")" ||
      fail "full file system: status $(cat "$dir/status"), $(cat "$dir/stderr"), left: $(cat "$dir/left")"
  fi
else
  echo "skipped: device nodes and a full file system need root"
  # A reader that leaves at once; the PNG (about 90 kB) is more than the pipe holds.
  mkfifo "$out/closed"
  (exec 3<"$out/closed"; exec 3<&-) &
  expect_refusal "a FIFO whose reader went away" --size 1600x1200 KleinBottle1 "$out/closed"
  grep -q "Broken pipe" "$dir/stderr" || fail "a FIFO whose reader went away: $(cat "$dir/stderr")"
fi

# Killed while writing: nothing temporary is left and the old file stays whole.
killed=$dir/killed
mkdir "$killed"
echo keep >"$killed/old.png"
{ (ulimit -f 1; exec_still "$scene" "$killed/old.png"); } 2>/dev/null; status=$?
[ "$status" -eq $((128 + $(kill -l XFSZ))) ] && [ "$(cat "$killed/old.png")" = keep ] && echo "ok: SIGXFSZ leaves the old file" ||
  fail "SIGXFSZ: status $status, old file now $(head -c 20 "$killed/old.png" | od -c | head -1)"
expect_only "SIGXFSZ" "$killed" old.png
# A numbered film keeps the frames it finished; the line says which, and --first resumes.
for signal in TERM HUP; do
  (exec_still --size 64x48 --frames 3600 --every 1 "$scene" "$killed/f-%04d.png" 2>"$dir/stderr") &
  film=$!
  for _ in $(seq 200); do
    [ -e "$killed/f-0002.png" ] && break
    sleep 0.05
  done
  kill -"$signal" "$film"; wait "$film"; status=$?
  [ "$status" -eq $((128 + $(kill -l "$signal"))) ] && echo "ok: SIG$signal ends a film" || fail "SIG$signal: status $status"
  kept=$(ls "$killed" | grep -c '^f-')
  # The frames the line names are there; the encoding thread may have put one more in
  # place while the signal was being handled.
  named=$(sed -n 's/^velaridomo-still: stopped; frames 0 to \([0-9]*\) are written; frames \([0-9]*\) to 3599 are not (--first \2 resumes)$/\2/p' "$dir/stderr")
  broken=0
  for f in "$killed"/f-*.png; do identify "$f" >/dev/null 2>&1 || broken=$((broken + 1)); done
  if [ -n "$named" ] && [ "$named" -ge 3 ] && { [ "$kept" -eq "$named" ] || [ "$kept" -eq $((named + 1)) ]; } &&
     [ -e "$killed/$(printf 'f-%04d.png' $((kept - 1)))" ] && [ "$broken" -eq 0 ]; then
    echo "ok: SIG$signal keeps the $kept finished frames -> $(cat "$dir/stderr")"
  else
    fail "SIG$signal: $kept frames kept, $broken broken, stderr: $(cat "$dir/stderr")"
  fi
  rm -f "$killed"/f-*.png
done
expect_only "SIGTERM and SIGHUP" "$killed" old.png

# Films: frame k is the still at t0 + k * MS with frame k's swept values.
film=$dir/film
mkdir "$film"
if still --size 120x90 --frames 5 --time 1000 --every 250 --sweep slider=0:1 --sweep dial=0.5:2.5 ring "$film/f-%02d.png" 2>"$dir/stderr"; then
  [ ! -s "$dir/stderr" ] || fail "a film not on a terminal printed: $(cat "$dir/stderr")"
  expect_only "a numbered film" "$film" f-00.png f-01.png f-02.png f-03.png f-04.png
  still --size 120x90 --time 1750 --set slider=0.75 --set dial=2 ring "$film/still.png"
  same_pixels "$film/f-03.png" "$film/still.png" && echo "ok: frame 3 of a swept film is the still at its time and values" ||
    fail "frame 3 differs from its still"
  same_pixels "$film/f-00.png" "$film/f-04.png" && fail "the swept film does not move"
else
  fail "numbered film: $(cat "$dir/stderr")"
fi
if still --size 120x90 --frames 8 --every 50 --spin 360 --time 200 Moebius2 "$film/turn.webp"; then
  [ "$(identify -format '%n %T\n' "$film/turn.webp" | head -1)" = "8 5" ] && echo "ok: 8 frames of 50 ms" ||
    fail "turntable: $(identify -format '%n %T\n' "$film/turn.webp" | head -1)"
  convert "$film/turn.webp" -coalesce "$film/turn-%d.png"
  still --size 120x90 --rotate 0,135,0 --time 350 Moebius2 "$film/turn-still.png"
  same_pixels "$film/turn-3.png" "$film/turn-still.png" && echo "ok: frame 3 of a lossless turntable is the still turned 135 degrees" ||
    fail "turntable frame 3 differs from its still"
  still --size 120x90 --frames 8 --every 50 --spin 360 --time 200 --quality 40 Moebius2 "$film/lossy.webp" &&
    [ "$(stat -c %s "$film/lossy.webp")" -lt "$(stat -c %s "$film/turn.webp")" ] && echo "ok: --quality makes a smaller, lossy film" ||
    fail "lossy film"
else
  fail "turntable did not render"
fi

# Antialiasing: 1 is the plain still; an antialiased film's frame k is the antialiased still.
smooth=$dir/smooth
mkdir "$smooth"
still --size 120x90 ring "$smooth/plain.png" && still --size 120x90 --antialias 1 ring "$smooth/one.png" &&
  same_pixels "$smooth/plain.png" "$smooth/one.png" && echo "ok: --antialias 1 is the plain still" ||
  fail "--antialias 1 differs from the plain still"
if still --size 120x90 --antialias 3 --frames 3 --time 1000 --every 250 --sweep slider=0:1 ring "$smooth/f-%d.png"; then
  still --size 120x90 --antialias 3 --time 1250 --set slider=0.5 ring "$smooth/still.png"
  still --size 120x90 --time 1250 --set slider=0.5 ring "$smooth/plain-1.png"
  same_pixels "$smooth/f-1.png" "$smooth/still.png" && echo "ok: frame 1 of an antialiased film is the antialiased still" ||
    fail "antialiased film frame 1 differs from its still"
  same_pixels "$smooth/f-1.png" "$smooth/plain-1.png" && fail "the antialiased film is not antialiased"
else
  fail "antialiased film did not render"
fi

[ "$failures" -eq 0 ] && echo "all still checks passed" || exit 1
