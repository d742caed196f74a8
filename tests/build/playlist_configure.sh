#!/usr/bin/env bash
# The build-time playlist: configuring with a name that is not a plain scene
# name (it would end up inside a C string literal) fails with a message naming
# it; a good list configures.
# usage: playlist_configure.sh SOURCE_DIR
set -u
src=$1
scratch=$(mktemp -d /tmp/velaridomo-playlist.XXXXXX)
trap 'rm -rf "$scratch"' EXIT
failures=0

if cmake -S "$src" -B "$scratch/bad" -DVELARIDOMO_TESTS=OFF '-DVELARIDOMO_PLAYLIST=tetratetra;evil");int x=("' \
     >"$scratch/bad.log" 2>&1; then
  echo "FAIL: a playlist name with quotes configured" >&2; failures=1
elif grep -q "is not a scene name" "$scratch/bad.log"; then
  echo "ok: a name with quotes is refused: $(grep -m1 'is not a scene name' "$scratch/bad.log" | sed 's/^ *//')"
else
  echo "FAIL: no message naming the bad playlist entry" >&2; cat "$scratch/bad.log" >&2; failures=1
fi

if cmake -S "$src" -B "$scratch/good" -DVELARIDOMO_TESTS=OFF "-DVELARIDOMO_PLAYLIST=ring;KleinBottle4" \
     >"$scratch/good.log" 2>&1; then
  echo "ok: a list of scene names configures"
else
  echo "FAIL: a good playlist did not configure" >&2; cat "$scratch/good.log" >&2; failures=1
fi
# The kiosk's idle time is a number of seconds too, and nothing else.
if cmake -S "$src" -B "$scratch/idle" -DVELARIDOMO_TESTS=OFF '-DVELARIDOMO_IDLE_SECONDS=2m);int x=(1' \
     >"$scratch/idle.log" 2>&1; then
  echo "FAIL: an idle time that is not a number configured" >&2; failures=1
elif grep -q "is not a number of seconds" "$scratch/idle.log"; then
  echo "ok: an idle time that is not a number is refused"
else
  echo "FAIL: no message naming the bad idle time" >&2; cat "$scratch/idle.log" >&2; failures=1
fi
exit $failures
