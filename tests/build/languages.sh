#!/usr/bin/env bash
# The languages at run time, through the still tool of the default (Italian) tree:
# --language and VELARIDOMO_LANGUAGE choose among the five, an unknown code is one
# line and status 2, --list prints the titles of the language, the label scene
# reads differently in each while other scenes look the same; and the build-time
# default refuses a language the program lacks.
# usage: languages.sh SOURCE_DIR VELARIDOMO_STILL VELARIDOMO VELARIDOMO_KIOSK
set -uo pipefail
usage="usage: languages.sh SOURCE_DIR VELARIDOMO_STILL VELARIDOMO VELARIDOMO_KIOSK"
src="${1:?$usage}"
still="${2:?$usage}"
viewer="${3:?$usage}"
kiosk="${4:?$usage}"
failures=0
pass() { echo "PASS: $*"; }
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
scratch=$(mktemp -d /tmp/velaridomo-languages.XXXXXX)
trap 'rm -rf "$scratch"' EXIT

if cmake -S "$src" -B "$scratch/bad" -DVELARIDOMO_TESTS=OFF -DVELARIDOMO_LANGUAGE=xx >"$scratch/bad.log" 2>&1; then
  fail "VELARIDOMO_LANGUAGE=xx configured"
elif [ "$(grep -c "VELARIDOMO_LANGUAGE: 'xx' is not one of it, en, de, fr, es$" "$scratch/bad.log")" = 1 ]; then
  pass "configure refuses an unknown default language"
else
  fail "no one-line message naming the unknown language"; cat "$scratch/bad.log" >&2
fi

# An unknown code, from either place: one line on stderr, status 2, nothing on stdout.
expect_refusal() {  # description expected-line command...
  local what=$1 line=$2
  shift 2
  "$@" >"$scratch/out" 2>"$scratch/err"
  local status=$?
  if [ "$status" = 2 ] && [ "$(wc -l <"$scratch/err")" = 1 ] && [ "$(cat "$scratch/err")" = "$line" ] &&
     [ ! -s "$scratch/out" ]; then
    pass "$what: $line"
  else
    fail "$what: status $status, stderr '$(cat "$scratch/err")'"
  fi
}
expect_refusal "--language xx" "velaridomo-still: --language: 'xx' is not a language of the program (it, en, de, fr, es)" \
  "$still" --language xx --list
expect_refusal "VELARIDOMO_LANGUAGE=xx" \
  "velaridomo-still: VELARIDOMO_LANGUAGE: 'xx' is not a language of the program (it, en, de, fr, es)" \
  env VELARIDOMO_LANGUAGE=xx "$still" --list
# The viewer and the kiosk refuse it before they open a window.
expect_refusal "the viewer under VELARIDOMO_LANGUAGE=xx" \
  "velaridomo: VELARIDOMO_LANGUAGE: 'xx' is not a language of the program (it, en, de, fr, es)" \
  env VELARIDOMO_LANGUAGE=xx DISPLAY= "$viewer"
expect_refusal "the kiosk under VELARIDOMO_LANGUAGE=xx" \
  "velaridomo-kiosk: VELARIDOMO_LANGUAGE: 'xx' is not a language of the program (it, en, de, fr, es)" \
  env VELARIDOMO_LANGUAGE=xx DISPLAY= "$kiosk"

"$still" --list >"$scratch/default.list"
for code in it en de fr es; do "$still" --language "$code" --list >"$scratch/$code.list"; done
cmp -s "$scratch/default.list" "$scratch/it.list" && pass "Italian by default" || fail "the default list is not Italian"
for code in en de fr es; do
  if [ "$(cut -f1 "$scratch/$code.list")" = "$(cut -f1 "$scratch/it.list")" ] && [ -s "$scratch/$code.list" ] &&
     ! cmp -s "$scratch/$code.list" "$scratch/it.list"; then
    pass "$code: the same scene names, other titles"
  else
    fail "$code: the list's names or titles are wrong"
  fi
done
while IFS='|' read -r code line; do
  grep -qxF "$line" "$scratch/$code.list" && pass "--language $code --list: ${line/$'\t'/ = }" ||
    fail "--language $code --list lacks '${line/$'\t'/ = }'"
done <<EOF2
it|ring	Moebius intrecciato
en|ring	Braided Moebius ring
en|Moebius2	Wheels on the strip
de|ring	Geflochtener Möbiusring
fr|KleinBottle4	Étiquette sur la bouteille
es|ProjectivePlane1	Gorro cruzado
EOF2
VELARIDOMO_LANGUAGE=de "$still" --list >"$scratch/env.list"
cmp -s "$scratch/env.list" "$scratch/de.list" && pass "VELARIDOMO_LANGUAGE=de lists in German" ||
  fail "VELARIDOMO_LANGUAGE=de does not list in German"
VELARIDOMO_LANGUAGE=de "$still" --language es --list >"$scratch/both.list"
cmp -s "$scratch/both.list" "$scratch/es.list" && pass "--language wins over the environment" ||
  fail "--language es under VELARIDOMO_LANGUAGE=de is not Spanish"

# Closed, the menu and the logo show no text, so only the label tells the languages apart.
for code in it en de fr es; do
  for scene in KleinBottle4 cubeocta; do
    "$still" --language "$code" --size 400x300 "$scene" "$scratch/$scene-$code.png" || fail "$scene in $code: no still"
  done
done
for code in en de fr es; do
  changed=$(compare -metric AE "$scratch/KleinBottle4-it.png" "$scratch/KleinBottle4-$code.png" null: 2>&1)
  [ "$changed" -gt 100 ] && pass "the label reads differently in $code ($changed pixels)" ||
    fail "the $code label scene differs from the Italian in $changed pixels only"
  changed=$(compare -metric AE "$scratch/cubeocta-it.png" "$scratch/cubeocta-$code.png" null: 2>&1)
  [ "$changed" = 0 ] && pass "cubeocta looks the same in $code" || fail "cubeocta in $code: $changed pixels differ"
done
exit $failures
