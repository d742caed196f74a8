#!/usr/bin/env bash
# End-to-end: velaridomo-still renders registered scenes to PNG files and turns
# bad input away with one line on stderr, a non-zero status and no file.
set -u
STILL=$1
dir=$(mktemp -d /tmp/velaridomo-still.XXXXXX)
trap 'rm -rf "$dir"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
# Runs the program under test, with the sanitized run's preloads when it has them.
still() {
  if [ -n "${VELARIDOMO_PROGRAM_PRELOAD:-}" ]; then LD_PRELOAD="$VELARIDOMO_PROGRAM_PRELOAD" "$STILL" "$@"; else "$STILL" "$@"; fi
}

# Each bad call: non-zero status, exactly one line on stderr, no output file.
expect_refusal() {
  local what=$1; shift
  rm -f "$dir/out.png" "$dir/out.png.partial"
  still "$@" >"$dir/stdout" 2>"$dir/stderr"
  local status=$?
  local lines; lines=$(wc -l <"$dir/stderr")
  if [ "$status" -eq 0 ]; then fail "$what: exit status 0"; fi
  if [ "$lines" -ne 1 ]; then fail "$what: $lines lines on stderr: $(cat "$dir/stderr")"; fi
  if [ -e "$dir/out.png" ] || [ -e "$dir/out.png.partial" ]; then fail "$what: left a file behind"; fi
  echo "ok: $what -> $(cat "$dir/stderr")"
}

first=$(still --list | head -n 1 | cut -f 1)
scene=${first:-tetratetra}

expect_refusal "no arguments"
expect_refusal "unknown option" --frobnicate "$scene" "$dir/out.png"
expect_refusal "unknown scene" no-such-scene "$dir/out.png"
expect_refusal "malformed size" --size 800by600 "$scene" "$dir/out.png"
expect_refusal "zero size" --size 0x600 "$scene" "$dir/out.png"
expect_refusal "size too large" --size 5000x5000 "$scene" "$dir/out.png"
expect_refusal "size missing" "$scene" "$dir/out.png" --size
expect_refusal "negative time" --time -5 "$scene" "$dir/out.png"
expect_refusal "malformed time" --time 12ms "$scene" "$dir/out.png"
expect_refusal "unknown widget kind" --set knob=1 "$scene" "$dir/out.png"
expect_refusal "malformed value" --set slider=abc "$scene" "$dir/out.png"
expect_refusal "not a number" --set slider=nan "$scene" "$dir/out.png"
expect_refusal "widget index the scene lacks" --set dial.7=1 "$scene" "$dir/out.png"
expect_refusal "extra argument" "$scene" "$dir/out.png" extra
expect_refusal "unwritable output" "$scene" /nonexistent-dir/out.png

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

[ "$failures" -eq 0 ] && echo "all still checks passed" || exit 1
