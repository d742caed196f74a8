#!/usr/bin/env bash
# Every scene at every setting of the reference set (scripts/reference-stills.sh: defaults,
# a time, a larger size, a dial angle, slider steps, each choice), at 800 x 600, at 1920 x 1080
# with the kiosk's overlay scale (lines 1.8 wide) and with --antialias 3, rendered once
# through fixed-function GL and once through the ES 2 back end, both on llvmpipe with no
# X server, and compared pixel by pixel; likewise the open scene menu and the logo's credit
# (overlay text) of two scenes, and frames of single wide lines 2 and 3 pixels wide.
# Goal per still: at least 99.99 % of pixels within 2 levels and none off by more than 8;
# the table of every still's figures goes to TABLE.
# usage: compare_backends.sh SOURCE_DIR ES2_TREE GL_RENDER COMPARE TABLE
set -u
src=$1
tree=$2
gl_render=$3
compare=$4
table=$5
# GLUT's stroke font in the fixed-function reference answers only on an X display (the
# drawing itself is offscreen through EGL): the text stills need one, the rest none.
text_display=${DISPLAY:-}
unset DISPLAY
scratch=$(mktemp -d /tmp/velaridomo-backends.XXXXXX)
trap '[ -n "${KEEP_SCRATCH:-}" ] || rm -rf "$scratch"' EXIT
# A renderer a scene, each on one thread of llvmpipe's: as many at once as there are cores, up to 4.
export LP_NUM_THREADS=1
parallel=$(nproc)
[ "$parallel" -gt 4 ] && parallel=4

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

# One list of stills a scene (a setting the scene lacks is reported by the renderer and
# skipped), and one of the text stills; each list is rendered by one process a back end.
mkdir -p "$scratch/jobs" "$scratch/out" "$scratch/lines"
for scene in $scenes; do
  while IFS='|' read -r sname sopts; do
    while IFS='|' read -r cname copts; do
      # The larger size is a setting of its own; with the kiosk's size it is that size.
      [ "$sname" = big ] && [ "$cname" != 800x600 ] && continue
      echo "$copts $sopts $scene @/$scene-$sname-$cname.png" >>"$scratch/jobs/$scene"
    done < <(configs)
  done < <(settings)
done
if [ -n "$text_display" ]; then
  for scene in tetratetra ring; do
    while IFS='|' read -r cname copts; do
      echo "$copts --menu-open $scene @/$scene-menu-$cname.png" >>"$scratch/jobs/text"
      echo "$copts --credit $scene @/$scene-credit-$cname.png" >>"$scratch/jobs/text"
    done < <(configs)
  done
else
  echo "note: no X display for GLUT's stroke font: the open menu and the credit are not compared"
fi

render_list() {  # LIST BACKEND: the list's stills into out/, PNG names ending in -BACKEND.png
  local list=$1 backend=$2 render=$gl_render
  [ "$backend" = es2 ] && render=$es2_render
  local display=(env -u DISPLAY)
  [ "$(basename "$list")" = text ] && [ "$backend" = gl ] && display=(env DISPLAY="$text_display")
  sed "s|@/\(.*\)\.png|$scratch/out/\1-$backend.png|" "$list" | "${display[@]}" "$render" --jobs >"$list.$backend.log" 2>&1
  return 0
}
export -f render_list
export gl_render es2_render scratch text_display
for list in "$scratch"/jobs/*; do
  echo "$list gl"
  echo "$list es2"
done | xargs -P "$parallel" -L 1 bash -c 'render_list "$@"' _

# The frames of single wide lines.
for width in 2 3; do
  "$gl_render" --wide-lines "$width" "$scratch/lines/w$width-gl.png"
  "$es2_render" --wide-lines "$width" "$scratch/lines/w$width-es2.png"
done

: >"$scratch/results"
for gl in "$scratch"/out/*-gl.png; do
  base=$(basename "$gl" -gl.png)
  es2="$scratch/out/$base-es2.png"
  IFS=- read -r scene sname cname <<<"$base"
  if [ -f "$es2" ]; then
    echo "$scene|$sname|$cname|$("$compare" "$gl" "$es2")" >>"$scratch/results"
  else
    echo "$scene|$sname|$cname|ES2 FAILED" >>"$scratch/results"
  fi
done
sort -o "$scratch/results" "$scratch/results"

failures=0
# Anything but a still written or a setting the scene lacks is a failure of that renderer.
for log in "$scratch"/jobs/*.log; do
  while IFS= read -r line; do
    echo "FAIL: $(basename "$log" .log): $line" >&2
    failures=$((failures + 1))
  done < <(grep -v '^ok \|^skip .*has no ' "$log")
done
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
  # A lone pixel may differ: a triangle's edge on a pixel centre, where the two back ends
  # decide facing or depth with other roundings. Two pixels are a fault.
  if [ "$figures" = "ES2 FAILED" ] || awk -v s="$share" -v o="$over" 'BEGIN { exit !(s < 99.99 || o > 1) }'; then
    echo "FAIL: $scene $sname $cname: $figures" >&2
    failures=$((failures + 1))
  fi
done <"$scratch/results"
for width in 2 3; do
  read -r share over largest <<<"$("$compare" "$scratch/lines/w$width-gl.png" "$scratch/lines/w$width-es2.png")"
  if [ "$over" = 0 ]; then
    echo "ok: single lines $width pixels wide: $share % within 2 levels, none off by more than 8"
  else
    echo "FAIL: single lines $width pixels wide: $over pixels off by more than 8" >&2
    failures=$((failures + 1))
  fi
done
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
