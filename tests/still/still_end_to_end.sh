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

# GL and X failures: one line of the tool's own, status 2, nothing left behind.
GALLIUM_DRIVER=bogus expect_refusal "an unknown GL driver" --size 40x30 "$scene" "$dir/out.png"
LIBGL_ALWAYS_INDIRECT=1 expect_refusal "an indirect context the X server refuses" --size 40x30 "$scene" "$dir/out.png"
if [ -z "${VELARIDOMO_PROGRAM_PRELOAD:-}" ]; then
  # Too little address space for the context (the sanitizers need far more than any limit
  # here). One rasteriser thread and 200 MB: the driver cannot even load. Between that and
  # enough, llvmpipe may crash or hang in its own threads, so the limits here avoid that band.
  (ulimit -v 200000; export LP_NUM_THREADS=1; expect_refusal "too little memory for a GL context" --size 40x30 "$scene" "$dir/out.png")
  # Enough for the context, not for a 4096 x 4096 picture: out of memory, the old file kept.
  mem=$dir/memory
  mkdir "$mem"
  echo keep >"$mem/old.png"
  (ulimit -v 600000; LP_NUM_THREADS=1 exec timeout 120 "$STILL" --size 4096x4096 ring "$mem/old.png") 2>"$dir/stderr"; status=$?
  [ "$status" -eq 2 ] && [ "$(wc -l <"$dir/stderr")" -eq 1 ] && [ "$(cat "$mem/old.png")" = keep ] &&
    echo "ok: a picture too large for the memory -> $(cat "$dir/stderr")" ||
    fail "a picture too large for the memory: status $status, $(cat "$dir/stderr")"
  expect_only "out of memory" "$mem" old.png
fi

# The X server gone in the middle of a film: one line, status 2, the old file kept.
if command -v Xvfb >/dev/null; then
  lost=$dir/lost
  mkdir "$lost"
  echo keep >"$lost/film.webp"
  Xvfb -displayfd 3 -screen 0 320x240x24 -nolisten tcp 3>"$lost/.display" 2>/dev/null &
  xvfb=$!
  for _ in $(seq 100); do [ -s "$lost/.display" ] && break; sleep 0.05; done
  (DISPLAY=:$(cat "$lost/.display") exec_still --size 64x48 --frames 1500 --every 1 ring "$lost/film.webp") 2>"$dir/stderr" &
  film=$!
  sleep 1
  kill "$xvfb"; wait "$xvfb"
  wait "$film"; status=$?
  rm -f "$lost/.display"
  [ "$status" -eq 2 ] && [ "$(wc -l <"$dir/stderr")" -eq 1 ] && [ "$(cat "$lost/film.webp")" = keep ] &&
    echo "ok: the display lost during a film -> $(cat "$dir/stderr")" ||
    fail "the display lost during a film: status $status, $(cat "$dir/stderr")"
  expect_only "the display lost" "$lost" film.webp
  # Lost once the output is complete: nothing is lost, so the run is a success.
  Xvfb -displayfd 3 -screen 0 320x240x24 -nolisten tcp 3>"$lost/.display" 2>/dev/null &
  xvfb=$!
  for _ in $(seq 100); do [ -s "$lost/.display" ] && break; sleep 0.05; done
  mkfifo "$lost/pipe"
  (cat "$lost/pipe" >"$lost/got.png"; kill "$xvfb") &
  reader=$!
  (DISPLAY=:$(cat "$lost/.display") exec_still --size 400x300 ring "$lost/pipe") 2>"$dir/stderr"; status=$?
  wait "$reader"; wait "$xvfb" 2>/dev/null
  [ "$status" -eq 0 ] && [ ! -s "$dir/stderr" ] && is_png "$lost/got.png" &&
    echo "ok: the display lost after the output is written: a success" ||
    fail "the display lost after the output: status $status, $(cat "$dir/stderr")"
  rm -f "$lost/.display" "$lost/pipe" "$lost/got.png"
fi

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
# Past the file size limit: SIGXFSZ is ignored, so the write's EFBIG is the one line.
(ulimit -f 1; exec_still "$scene" "$killed/old.png") 2>"$dir/stderr"; status=$?
[ "$status" -eq 2 ] && grep -qx "velaridomo-still: cannot write $killed/old.png: File too large" "$dir/stderr" &&
  [ "$(cat "$killed/old.png")" = keep ] && echo "ok: past the file size limit -> $(cat "$dir/stderr")" ||
  fail "file size limit: status $status, $(cat "$dir/stderr"), old file now $(head -c 20 "$killed/old.png" | od -c | head -1)"
# Every signal that ends a program and may be caught, in the middle of a numbered film
# (env gives back the default action a script's background job would ignore): the frames
# it finished stay, the line says which and that --first resumes, no temporary is left.
for signal in TERM HUP INT QUIT USR1 USR2 ALRM VTALRM PROF XCPU; do
  (exec env --default-signal=INT,QUIT "$STILL" --size 64x48 --frames 3600 --every 1 "$scene" "$killed/f-%04d.png" 2>"$dir/stderr") &
  film=$!
  for _ in $(seq 200); do
    [ -e "$killed/f-0002.png" ] && break
    sleep 0.05
  done
  kill -"$signal" "$film"; wait "$film" 2>/dev/null; status=$?
  [ "$status" -eq $((128 + $(kill -l "$signal"))) ] || fail "SIG$signal: status $status"
  temporaries=$(ls -A "$killed" | grep -c '^\.velaridomo-')
  kept=$(ls "$killed" | grep -c '^f-')
  # The frames the line names are there; the encoding thread may have put one more in
  # place while the signal was being handled.
  named=$(sed -n 's/^velaridomo-still: stopped; frames 0 to \([0-9]*\) are written; frames \([0-9]*\) to 3599 are not (--first \2 resumes)$/\2/p' "$dir/stderr")
  broken=0
  for f in "$killed"/f-*.png; do [ -e "$f" ] || continue; identify "$f" >/dev/null 2>&1 || broken=$((broken + 1)); done
  if [ "$temporaries" -eq 0 ] && [ -n "$named" ] && [ "$named" -ge 3 ] &&
     { [ "$kept" -eq "$named" ] || [ "$kept" -eq $((named + 1)) ]; } && [ "$broken" -eq 0 ]; then
    echo "ok: SIG$signal keeps the $kept finished frames, no temporary"
  else
    fail "SIG$signal: $kept frames kept, $broken broken, $temporaries temporaries, stderr: $(cat "$dir/stderr")"
  fi
  rm -f "$killed"/f-*.png
done
expect_only "the file size limit and ten signals" "$killed" old.png
# Killed outright, a run leaves at most the temporary of the frame it was writing, named
# with its pid; the next run into the same folder removes those of runs that are gone.
(exec_still --size 64x48 --frames 3600 --every 1 "$scene" "$killed/f-%04d.png" 2>/dev/null) &
film=$!
for _ in $(seq 200); do
  [ -e "$killed/f-0002.png" ] && break
  sleep 0.05
done
kill -KILL "$film"; wait "$film" 2>/dev/null
stale=$(ls -A "$killed" | grep -c "^\.velaridomo-$film-......$")
[ "$stale" -le 1 ] || fail "SIGKILL: $stale temporaries of pid $film: $(ls -A "$killed")"
# The one the kill may not have caught in the middle of a frame, as a dead run leaves it.
[ "$stale" -eq 1 ] || : >"$killed/.velaridomo-$film-Ab12Cd"
rm -f "$killed"/f-*.png
still --size 40x30 "$scene" "$killed/old.png" && is_png "$killed/old.png" &&
  expect_only "the run after a SIGKILL" "$killed" old.png
# A still killed outright leaves at most its one temporary.
(exec_still --size 4096x4096 "$scene" "$killed/big.png" 2>/dev/null) &
big=$!
for _ in $(seq 400); do
  [ -n "$(ls -A "$killed" | grep "^\.velaridomo-$big-")" ] && break
  sleep 0.05
done
kill -KILL "$big"; wait "$big" 2>/dev/null
[ "$(ls -A "$killed" | grep -c '^\.velaridomo-')" -le 1 ] && echo "ok: a still killed outright leaves at most one temporary" ||
  fail "a still killed outright: $(ls -A "$killed")"
still --size 40x30 "$scene" "$killed/old.png" && expect_only "the run after a still's SIGKILL" "$killed" old.png

# What cannot be created is named: the folder of the temporary, with its own reason.
expect_refusal "a file in /proc" --size 40x30 "$scene" /proc/version
grep -q "^velaridomo-still: cannot create a temporary file in /proc: " "$dir/stderr" || fail "/proc/version: $(cat "$dir/stderr")"
deep=$dir
while [ ${#deep} -lt 3800 ]; do deep=$deep/$(printf 'd%.0s' $(seq 200)); done
mkdir -p "$deep"
name=$deep/$(printf 'p%.0s' $(seq $((4091 - ${#deep} - 5)))).png
[ ${#name} -eq 4091 ] || fail "the long path is ${#name} bytes"
still --size 40x30 "$scene" "$name" && is_png "$name" && echo "ok: a 4091-byte path" || fail "a 4091-byte path"
rm -rf "$dir/$(printf 'd%.0s' $(seq 200))"

# Replacing as a shell's '>' would: hard links keep one file, no setuid or setgid bit
# reaches new content, and what the user may not write is refused.
repl=$dir/replace
mkdir "$repl"
echo old >"$repl/a.png"; ln "$repl/a.png" "$repl/b.png"
inode=$(stat -c %i "$repl/a.png")
still --size 40x30 "$scene" "$repl/a.png" && [ "$(stat -c %i "$repl/a.png")" = "$inode" ] && is_png "$repl/b.png" &&
  [ "$(stat -c %h "$repl/a.png")" = 2 ] && echo "ok: a file with two names is rewritten in place" ||
  fail "hard link: $(ls -li "$repl")"
echo old >"$repl/suid.png"; chmod 6755 "$repl/suid.png"
chmod 6755 "$repl/a.png"
still --size 40x30 "$scene" "$repl/suid.png" && still --size 40x30 "$scene" "$repl/a.png" &&
  [ "$(stat -c %a "$repl/suid.png")" = 755 ] && [ "$(stat -c %a "$repl/a.png")" = 755 ] &&
  echo "ok: setuid and setgid bits stay off new content, renamed or rewritten" ||
  fail "setuid bits: $(stat -c '%n %a' "$repl"/*)"
echo old >"$repl/ro.png"; chmod 444 "$repl/ro.png"
if [ "$(id -u)" -eq 0 ] && command -v setpriv >/dev/null && id nobody >/dev/null 2>&1; then
  chown nobody "$repl"; chmod 755 "$dir"
  as_user() {
    setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups \
      env ${VELARIDOMO_PROGRAM_PRELOAD:+LD_PRELOAD="$VELARIDOMO_PROGRAM_PRELOAD"} "$@"
  }
  as_user "$STILL" --size 40x30 "$scene" "$repl/ro.png" 2>"$dir/stderr"; status=$?
  # A file the user may write in a folder they may not: the temporary is what fails.
  mkdir "$dir/locked"; echo old >"$dir/locked/mine.png"; chown nobody "$dir/locked/mine.png"
  as_user "$STILL" --size 40x30 "$scene" "$dir/locked/mine.png" 2>"$dir/stderr-locked"
  grep -qx "velaridomo-still: cannot create a temporary file in $dir/locked: Permission denied" "$dir/stderr-locked" &&
    [ "$(cat "$dir/locked/mine.png")" = old ] && echo "ok: a folder the user may not write -> $(cat "$dir/stderr-locked")" ||
    fail "a folder the user may not write: $(cat "$dir/stderr-locked")"
  rm -rf "$dir/locked" "$dir/stderr-locked"
else
  still --size 40x30 "$scene" "$repl/ro.png" 2>"$dir/stderr"; status=$?
fi
[ "$status" -eq 2 ] && grep -qx "velaridomo-still: cannot write $repl/ro.png: Permission denied" "$dir/stderr" &&
  [ "$(cat "$repl/ro.png")" = old ] && echo "ok: a file the user may not write -> $(cat "$dir/stderr")" ||
  fail "a read-only file: status $status, $(cat "$dir/stderr")"
expect_only "replacing" "$repl" a.png b.png suid.png ro.png

# OUT naming a descriptor is written through it, whatever it leads to.
fds=$dir/fds
mkdir "$fds"
still --size 40x30 "$scene" /dev/stdout | cat >"$fds/piped.png" && is_png "$fds/piped.png" &&
  echo "ok: /dev/stdout into a pipe" || fail "/dev/stdout into a pipe"
echo "an earlier line" >"$fds/app.log"
still --size 40x30 "$scene" /dev/stdout >>"$fds/app.log" && [ "$(head -n1 "$fds/app.log")" = "an earlier line" ] &&
  tail -c +17 "$fds/app.log" >"$fds/appended.png" && is_png "$fds/appended.png" &&
  echo "ok: /dev/stdout appended to a log keeps its lines" || fail "/dev/stdout appended: $(head -c 40 "$fds/app.log" | od -c | head -2)"
still --size 40x30 "$scene" /dev/stderr 2>"$fds/stderr.png" && is_png "$fds/stderr.png" && echo "ok: /dev/stderr" || fail "/dev/stderr"
exec 3>"$fds/gone.txt"; rm "$fds/gone.txt"
still --size 40x30 "$scene" /proc/self/fd/3 && is_png "/proc/$$/fd/3" && echo "ok: /proc/self/fd/3 on a deleted file" ||
  fail "/proc/self/fd/3 on a deleted file"
exec 3>&-
still --size 40x30 "$scene" /dev/fd/4 4>"$fds/four.png" && is_png "$fds/four.png" && echo "ok: /dev/fd/4" || fail "/dev/fd/4"
expect_refusal "a descriptor that is not open" --size 40x30 "$scene" /dev/fd/9
expect_refusal "a descriptor open only for reading" --size 40x30 "$scene" /dev/fd/0 </dev/null
expect_only "descriptors" "$fds" piped.png app.log appended.png stderr.png four.png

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

# Names and formats: a wide %d field is kept whole, %% is a percent sign, a '%' in a
# WebP's name is a character, and the extension decides the format.
names=$dir/names
mkdir "$names" "$names/100%"
still --size 32x24 --frames 3 tetratetra "$names/f-%040d.png" 2>"$dir/stderr" &&
  expect_only "a %040d sequence" "$names" 100% "f-$(printf '%040d' 0).png" "f-$(printf '%040d' 1).png" "f-$(printf '%040d' 2).png" ||
  fail "a %040d sequence: $(cat "$dir/stderr")"
rm -f "$names"/f-*
expect_refusal "a frame name too long for the file system" --size 32x24 --frames 3 tetratetra "$dir/$(printf 'a%.0s' $(seq 200))-%99d.png"
expect_refusal "a stray % in a sequence" --size 32x24 --frames 3 tetratetra "$dir/50%-%d.png"
still --size 32x24 --frames 2 tetratetra "$names/p100%%-%d.png" && [ -f "$names/p100%-0.png" ] && [ -f "$names/p100%-1.png" ] &&
  echo "ok: %% is a percent sign in a sequence" || fail "%% in a sequence: $(ls "$names")"
rm -f "$names"/p100*
still --size 32x24 --frames 2 --spin 90 tetratetra "$names/100%/sale-50%.webp" &&
  [ "$(identify -format '%m %n\n' "$names/100%/sale-50%.webp" | head -1)" = "WEBP 2" ] &&
  echo "ok: a % in a film's WebP path is a character" || fail "a % in a WebP path: $(ls -R "$names")"
still --size 32x24 tetratetra "$names/still.webp" && [ "$(identify -format '%m' "$names/still.webp")" = WEBP ] &&
  still --size 32x24 tetratetra "$names/still.png" && same_pixels "$names/still.webp" "$names/still.png" &&
  echo "ok: a still to .webp is a lossless WebP image" || fail "a still to .webp: $(file "$names/still.webp")"
still --size 32x24 --frames 2 --spin 90 tetratetra "$names/w-%d.webp" &&
  [ "$(identify -format '%m' "$names/w-0.webp")" = WEBP ] && [ "$(identify -format '%m' "$names/w-1.webp")" = WEBP ] &&
  echo "ok: numbered .webp frames are WebP images" || fail "numbered .webp frames: $(file "$names"/w-*)"
expect_refusal "a spin past the bound" --size 32x24 --frames 3 --spin 1e308 tetratetra "$dir/out.webp"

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
