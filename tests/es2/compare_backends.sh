#!/usr/bin/env bash
# Every scene at every setting of the reference set (scripts/reference-stills.sh: defaults,
# a time, a larger size, a dial angle, slider steps, each choice), at 800 x 600, at 1920 x 1080
# with the kiosk's overlay scale (lines 1.8 wide) and with --antialias 3, rendered once
# through fixed-function GL and once through the ES 2 back end, both on llvmpipe with no
# X server, and compared pixel by pixel. Goal per still: at least 99.99 % of pixels within
# 2 levels; the table of every still's figures goes to TABLE.
# usage: compare_backends.sh SOURCE_DIR ES2_TREE GL_RENDER COMPARE TABLE
set -u
src=$1
tree=$2
gl_render=$3
compare=$4
table=$5
unset DISPLAY
scratch=$(mktemp -d /tmp/velaridomo-backends.XXXXXX)
trap 'rm -rf "$scratch"' EXIT

# The ES 2 tree stays between runs and builds only the renderer.
if ! cmake -S "$src" -B "$tree" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELARIDOMO_GL=es2 >"$scratch/configure.log" 2>&1 ||
   ! cmake --build "$tree" -j"$(nproc)" --target still_backend_render >"$scratch/build.log" 2>&1; then
  cat "$scratch/configure.log" "$scratch/build.log" >&2
  echo "FAIL: the ES 2 tree does not build" >&2
  exit 1
fi
es2_render="$tree/tests/es2/still_backend_render"

settings() {  # name and options of each setting of the reference set
  echo "base|"
  echo "t4|--time 4000"
  echo "big|--size 1600x1200"
  echo "d1|--set dial=1"
  for v in 0 0.25 0.5 0.75 1; do echo "s$v|--set slider=$v"; done
  for c in 0 1 2; do echo "c$c|--set choice=$c"; done
}
configs() {  # name and options of each picture size
  echo "800x600|"
  echo "kiosk|--overlay-scale 1.8 --size 1920x1080"
  echo "aa3|--antialias 3"
}
scenes=$("$es2_render" --list 2>/dev/null | cut -f1)
[ -n "$scenes" ] || scenes="tetratetra cubeocta icododeca KleinBottle1 KleinBottle3 KleinBottle4 KleinBottle5 Moebius Moebius2 Moebius3 Moebius4 Moebius5 Moebius6 ProjectivePlane1 ProjectivePlane2 ring"

jobs="$scratch/jobs"
: >"$jobs"
for scene in $scenes; do
  while IFS='|' read -r sname sopts; do
    while IFS='|' read -r cname copts; do
      # The larger size is a setting of its own; with the kiosk's size it is that size.
      [ "$sname" = big ] && [ "$cname" != 800x600 ] && continue
      echo "$scene|$sname|$cname|$copts $sopts" >>"$jobs"
    done < <(configs)
  done < <(settings)
done

render_pair() {
  IFS='|' read -r scene sname cname opts <<<"$1"
  local base="$scratch/$scene-$sname-$cname"
  local scale="" rest="$opts"
  if [[ "$opts" == --overlay-scale* ]]; then scale="--overlay-scale 1.8"; rest=${opts#--overlay-scale 1.8}; fi
  # shellcheck disable=SC2086
  if ! "$gl_render" $scale $rest "$scene" "$base-gl.png" 2>"$base.err"; then
    rm -f "$base-gl.png"; return 0  # a setting the scene lacks
  fi
  # shellcheck disable=SC2086
  if ! "$es2_render" $scale $rest "$scene" "$base-es2.png" 2>>"$base.err"; then
    echo "$scene|$sname|$cname|ES2 FAILED"; return 0
  fi
  echo "$scene|$sname|$cname|$("$compare" "$base-gl.png" "$base-es2.png")"
}
export -f render_pair
export gl_render es2_render compare scratch
xargs -P "$(nproc)" -d '\n' -I{} bash -c 'render_pair "$@"' _ {} <"$jobs" | sort >"$scratch/results"

failures=0
{
  echo "| Scene | Setting | Picture | Within 2 levels (%) | Off by more than 8 | Largest difference |"
  echo "|---|---|---|---|---|---|"
  while IFS='|' read -r scene sname cname figures; do
    read -r share over largest <<<"$figures"
    echo "| $scene | $sname | $cname | $share | $over | $largest |"
  done <"$scratch/results"
} >"$table"
stills=0
while IFS='|' read -r scene sname cname figures; do
  stills=$((stills + 1))
  read -r share over largest <<<"$figures"
  if [ "$figures" = "ES2 FAILED" ] || awk -v s="$share" 'BEGIN { exit !(s < 99.99) }'; then
    echo "FAIL: $scene $sname $cname: $figures" >&2
    failures=$((failures + 1))
  fi
done <"$scratch/results"
# Picking: the map scene's answer at every seventh pixel, straight and turned, the same through both.
for rotation in "" "--rotate 30,20,0"; do
  # shellcheck disable=SC2086
  if "$gl_render" --pick-grid $rotation Moebius6 >"$scratch/pick-gl" &&
     "$es2_render" --pick-grid $rotation Moebius6 >"$scratch/pick-es2" && cmp -s "$scratch/pick-gl" "$scratch/pick-es2" &&
     [ "$(grep -c '^name' "$scratch/pick-gl")" -ge 7 ]; then
    echo "ok: picking in the map scene ${rotation:-straight}: $(tr '\n' ' ' <"$scratch/pick-es2")"
  else
    echo "FAIL: picking in the map scene ${rotation:-straight} differs between the back ends" >&2
    paste "$scratch/pick-gl" "$scratch/pick-es2" >&2
    failures=$((failures + 1))
  fi
done
echo "$stills stills compared; table in $table"
[ "$stills" -gt 100 ] || { echo "FAIL: only $stills stills were compared" >&2; failures=$((failures + 1)); }
[ "$failures" -eq 0 ]
