#!/usr/bin/env bash
# End-to-end: builds the Debian package, unpacks it into a scratch folder and
# runs the installed velaridomo-still from there.
# usage: package_end_to_end.sh BUILD_DIR
set -u
build=$1
scratch=$(mktemp -d /tmp/velaridomo-deb.XXXXXX)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1; then
  cat "$scratch/cpack.log" >&2
  echo "FAIL: cpack" >&2
  exit 1
fi
deb=$(ls "$scratch"/out/velaridomo_*.deb | head -n 1)
[ -f "$deb" ] || { echo "FAIL: no .deb built" >&2; exit 1; }
echo "ok: built $(basename "$deb")"

depends=$(dpkg-deb -f "$deb" Depends)
for p in libgl1 libglu1-mesa libglut3.12 libpng16-16 libwebp7 libwebpmux3 libavcodec59 libavformat59 libavutil57 libswscale6; do
  echo "$depends" | grep -q "\b$p\b" && echo "ok: depends on $p" || fail "Depends lacks $p: $depends"
done

dpkg-deb -x "$deb" "$scratch/root"
for f in usr/bin/velaridomo usr/bin/velaridomo-still usr/bin/velaridomo-kiosk \
         usr/share/applications/velaridomo.desktop usr/share/icons/hicolor/128x128/apps/velaridomo.png \
         usr/lib/systemd/user/velaridomo-kiosk.service usr/share/doc/velaridomo/KIOSK.md \
         usr/share/man/man1/velaridomo.1.gz usr/share/man/man1/velaridomo-still.1.gz usr/share/man/man1/velaridomo-kiosk.1.gz; do
  [ -e "$scratch/root/$f" ] && echo "ok: installs /$f" || fail "package lacks /$f"
done
grep -q '^Exec=velaridomo$' "$scratch/root/usr/share/applications/velaridomo.desktop" &&
  echo "ok: desktop entry starts the viewer" || fail "desktop entry does not start velaridomo"

for page in velaridomo velaridomo-still velaridomo-kiosk; do
  if man -l "$scratch/root/usr/share/man/man1/$page.1.gz" 2>"$scratch/man.err" | grep -q "$page" && [ ! -s "$scratch/man.err" ]; then
    echo "ok: the manual page of $page reads without warnings"
  else
    fail "the manual page of $page: $(cat "$scratch/man.err")"
  fi
done
[ -x "$scratch/root/usr/bin/velaridomo-kiosk" ] && echo "ok: the kiosk is executable" || fail "velaridomo-kiosk is not executable"
cmp -s "$scratch/root/usr/lib/systemd/user/velaridomo-kiosk.service" "$(dirname "$0")/../../packaging/velaridomo-kiosk.service" &&
  echo "ok: the unit is the one checked by kiosk_unit" || fail "the packaged unit differs from packaging/velaridomo-kiosk.service"
# Installed, not enabled: the package carries no symlink that would start it.
[ -z "$(find "$scratch/root" -type l -path '*wants*' 2>/dev/null)" ] && echo "ok: the unit is not enabled" ||
  fail "the package enables a unit"

still="$scratch/root/usr/bin/velaridomo-still"
first=$("$still" --list | head -n 1 | cut -f 1)
if [ -z "$first" ]; then
  fail "installed velaridomo-still lists no scenes"
elif "$still" --size 320x240 "$first" "$scratch/still.png" && [ "$(identify -format '%wx%h' "$scratch/still.png")" = "320x240" ]; then
  echo "ok: installed velaridomo-still renders $first"
else
  fail "installed velaridomo-still could not render $first"
fi
[ "$failures" -eq 0 ] && echo "all package checks passed" || exit 1
