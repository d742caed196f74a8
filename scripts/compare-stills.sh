#!/usr/bin/env bash
# Counts the pixels that differ between two folders of stills made by scripts/reference-stills.sh:
# one line per still that differs, then a summary.
#   scripts/compare-stills.sh BEFORE AFTER
set -euo pipefail
before="${1:?usage: compare-stills.sh BEFORE AFTER}"
after="${2:?usage: compare-stills.sh BEFORE AFTER}"
same=0
differ=0
for f in "$before"/*.png; do
  name=$(basename "$f")
  if [ ! -f "$after/$name" ]; then echo "$name: missing in $after"; differ=$((differ + 1)); continue; fi
  if cmp -s "$f" "$after/$name"; then same=$((same + 1)); continue; fi
  n=$(compare -metric AE "$f" "$after/$name" null: 2>&1 || true)
  if [ "$n" = "0" ]; then same=$((same + 1)); else echo "$name: $n pixels differ"; differ=$((differ + 1)); fi
done
echo "$same identical, $differ differ"
