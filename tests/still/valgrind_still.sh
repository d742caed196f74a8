#!/usr/bin/env bash
# A short valgrind memcheck run of velaridomo-still: no block definitely lost
# may have been allocated by the system's own code (the first frame below the
# allocator lies in one of the project's source files). The GL driver's own
# losses at exit are not the system's.
# usage: valgrind_still.sh VELARIDOMO_STILL
set -u
still=$1
root=$(cd "$(dirname "$0")/../.." && pwd)
log=$(mktemp /tmp/velaridomo-valgrind.XXXXXX)
out=$(mktemp /tmp/velaridomo-valgrind.XXXXXX.png)
trap 'rm -f "$log" "$out"' EXIT
scene=$("$still" --list | head -n 1 | cut -f 1)
[ -n "$scene" ] || { echo "FAIL: no scene to render" >&2; exit 1; }
LP_NUM_THREADS=0 valgrind --tool=memcheck --leak-check=full --show-leak-kinds=definite --num-callers=40 \
  --log-file="$log" "$still" --size 200x150 "$scene" "$out"
status=$?
[ "$status" -eq 0 ] || { echo "FAIL: velaridomo-still exited with $status under valgrind" >&2; cat "$log" >&2; exit 1; }
sources=$(cd "$root" && git ls-files '*.cpp' '*.h' 2>/dev/null | xargs -n1 basename | sort -u)
# Each loss record: the first frame after malloc/new/calloc/realloc names where it was allocated.
owners=$(gawk '/definitely lost in/ {inrec=1; next}
              inrec && /^==[0-9]+== *$/ {inrec=0}
              inrec && /(at|by) 0x/ {
                if ($0 ~ /malloc|calloc|realloc|operator new|memalign/) next
                if (match($0, /\(([A-Za-z0-9_]+\.(cpp|h)):[0-9]+\)/, m)) print m[1]; else print "-"
                inrec=0 }' "$log")
ours=0
for f in $owners; do
  [ "$f" = "-" ] && continue
  if echo "$sources" | grep -qx "$f"; then ours=$((ours + 1)); echo "definitely lost, allocated in $f" >&2; fi
done
summary=$(grep -E "definitely lost:" "$log" | sed 's/^==[0-9]*== *//')
echo "valgrind: ${summary:-no leaks found}"
if [ "$ours" -gt 0 ]; then
  echo "FAIL: $ours block(s) definitely lost in the system's own code; log follows" >&2
  cat "$log" >&2
  exit 1
fi
echo "ok: nothing definitely lost in the system's own code"
