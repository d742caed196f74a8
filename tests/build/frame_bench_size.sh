#!/usr/bin/env bash
# The frame benchmark's --size option: a good size renders at that size, a bad
# one is refused in one line with status 2, before anything is drawn.
# usage: frame_bench_size.sh BENCH
set -u
# The sanitized run's preloads, when it has them (see e2e_lib.sh).
bench() { if [ -n "${VELARIDOMO_PROGRAM_PRELOAD:-}" ]; then LD_PRELOAD="$VELARIDOMO_PROGRAM_PRELOAD" "$BENCH" "$@"; else "$BENCH" "$@"; fi; }
BENCH=$1
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
err=$(mktemp)
trap 'rm -f "$err"' EXIT

for bad in "" 800 800x x600 0x600 800x0 8193x600 800x8193 -800x600 800x600x1 " 800x600" "800x 600" 80ax600 \
  800X600 99999999999x1; do
  bench --size "$bad" 5 tetratetra >/dev/null 2>"$err"
  status=$?
  lines=$(wc -l <"$err")
  if [ "$status" = 2 ] && [ "$lines" = 1 ] && grep -q -- "--size" "$err"; then
    echo "ok: --size '$bad' refused"
  else
    fail "--size '$bad': status $status, $lines error line(s): $(cat "$err")"
  fi
done
bench --size >/dev/null 2>"$err"
[ $? = 2 ] && [ "$(wc -l <"$err")" = 1 ] && echo "ok: --size without a value refused" || fail "--size without a value"

out=$(bench --size 64x48 5 tetratetra 2>"$err")
if [ $? = 0 ] && grep -q "^frames of 64 x 48$" <<<"$out" && grep -q "^tetratetra " <<<"$out"; then
  echo "ok: --size 64x48 renders at that size"
else
  fail "--size 64x48: $out $(cat "$err")"
fi
out=$(bench 5 tetratetra 2>"$err")
grep -q "^frames of 800 x 600$" <<<"$out" && echo "ok: 800 x 600 by default" || fail "default size: $out"
[ "$failures" = 0 ] || exit 1
