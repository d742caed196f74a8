#!/usr/bin/env bash
# The build-time language: a language the program lacks fails the configure
# step in one line; an English tree, building only the still renderer and the
# catalogue tests, shows the English titles, credit and label, under the same
# scene names, and pictures that differ from the Italian build's only on the label.
# usage: language_build.sh SOURCE_DIR ENGLISH_TREE ITALIAN_STILL
set -u
src=$1
tree=$2
italian=$3
scratch=$(mktemp -d /tmp/velaridomo-language.XXXXXX)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }

if cmake -S "$src" -B "$scratch/bad" -DVELARIDOMO_TESTS=OFF -DVELARIDOMO_LANGUAGE=fr >"$scratch/bad.log" 2>&1; then
  fail "VELARIDOMO_LANGUAGE=fr configured"
elif [ "$(grep -c "VELARIDOMO_LANGUAGE: 'fr' is not a language of the program (it, en)" "$scratch/bad.log")" = 1 ]; then
  pass "an unknown language is refused: $(grep -m1 'is not a language' "$scratch/bad.log" | sed 's/^ *//')"
else
  fail "no one-line message naming the unknown language"; cat "$scratch/bad.log" >&2
fi

# The English tree stays between runs, so that a second run only rebuilds what changed.
if ! cmake -S "$src" -B "$tree" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELARIDOMO_LANGUAGE=en >"$scratch/configure.log" 2>&1 ||
   ! cmake --build "$tree" -j"$(nproc)" --target velaridomo-still catalogue_gl_tests >"$scratch/build.log" 2>&1; then
  cat "$scratch/configure.log" "$scratch/build.log" >&2
  echo "FAIL: the English tree does not build" >&2
  exit 1
fi
pass "the English tree builds velaridomo-still and the catalogue tests"
english="$tree/velaridomo-still"

if "$tree/tests/catalogue_gl_tests" --gtest_filter='SceneCatalogue.*:VisitorTexts*' >"$scratch/gtest.log" 2>&1; then
  pass "English titles, menu, credit and label ($(grep -c '^\[       OK' "$scratch/gtest.log") tests)"
else
  cat "$scratch/gtest.log" >&2; fail "the catalogue tests fail in the English tree"
fi

"$english" --list >"$scratch/en.list"
"$italian" --list >"$scratch/it.list"
if [ "$(cut -f1 "$scratch/en.list")" = "$(cut -f1 "$scratch/it.list")" ] && [ -s "$scratch/en.list" ]; then
  pass "the same scene names in both languages"
else
  fail "the scene names differ between the languages"
fi
for line in $'ring\tBraided Moebius' $'KleinBottle1\tFrom the rectangle to the Klein bottle'; do
  grep -qxF "$line" "$scratch/en.list" && pass "--list: ${line/$'\t'/ = }" || fail "--list lacks '${line/$'\t'/ = }'"
done

# Closed, the menu and the logo show no text, so only the label tells the languages apart.
for scene in KleinBottle4 cubeocta Moebius6 ring; do
  "$english" "$scene" "$scratch/$scene-en.png" && "$italian" "$scene" "$scratch/$scene-it.png" ||
    { fail "$scene: no still"; continue; }
  changed=$(compare -metric AE "$scratch/$scene-it.png" "$scratch/$scene-en.png" null: 2>&1)
  if [ "$scene" = KleinBottle4 ]; then
    [ "$changed" -gt 500 ] && pass "the label reads differently in English ($changed pixels)" ||
      fail "the English label scene differs from the Italian in $changed pixels only"
  else
    [ "$changed" = 0 ] && pass "$scene looks the same in both languages" || fail "$scene: $changed pixels differ"
  fi
done
exit $failures
