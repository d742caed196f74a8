#!/usr/bin/env bash
# End-to-end: builds the Debian package, checks it with lintian (no error, no
# warning, every hardening flag), unpacks it into a scratch folder and runs the
# installed velaridomo-still from there.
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

# lintian, as Debian checks its own packages (installed here when it is missing).
command -v lintian >/dev/null || bash "$(dirname "$0")/../../scripts/install-deps.sh" >/dev/null
if ! command -v lintian >/dev/null; then
  fail "lintian is not installed"
else
  lintian -I --tag-display-limit 0 "$deb" >"$scratch/lintian.log" 2>&1
  bad=$(grep -E '^[EW]: |^I: [^ ]+ hardening-' "$scratch/lintian.log")
  [ -z "$bad" ] && echo "ok: lintian finds no error, no warning and no missing hardening" ||
    fail "lintian: $(echo "$bad" | tr '\n' ';')"
fi
dpkg-deb -f "$deb" Maintainer | grep -q '^Velaridomo' && echo "ok: maintained by the project" ||
  fail "Maintainer: $(dpkg-deb -f "$deb" Maintainer)"

depends=$(dpkg-deb -f "$deb" Depends)
for p in libgl1-mesa-dri libglu1-mesa libglut3.12 libpng16-16 libwebp7 libwebpmux3 libopengl0 libglx0 libx11-6 libxext6 libavcodec59 libavformat59 libavutil57 libswscale6; do
  echo "$depends" | grep -q "\b$p\b" && echo "ok: depends on $p" || fail "Depends lacks $p: $depends"
done

suggests=$(dpkg-deb -f "$deb" Suggests)
for p in xserver-xorg xinit x11-xserver-utils; do
  echo "$suggests" | grep -q "\b$p\b" && echo "ok: suggests $p for the kiosk's session" || fail "Suggests lacks $p: $suggests"
done

dpkg-deb -x "$deb" "$scratch/root"
for f in usr/bin/velaridomo usr/bin/velaridomo-still usr/bin/velaridomo-kiosk \
         usr/share/applications/velaridomo.desktop usr/share/icons/hicolor/128x128/apps/velaridomo.png \
         usr/lib/systemd/system/velaridomo-kiosk@.service usr/libexec/velaridomo/kiosk-session \
         usr/share/doc/velaridomo/KIOSK.md usr/share/doc/velaridomo/copyright usr/share/doc/velaridomo/changelog.gz \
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
for f in "lib/systemd/system/velaridomo-kiosk@.service" libexec/velaridomo/kiosk-session; do
  cmp -s "$scratch/root/usr/$f" "$(dirname "$0")/../../packaging/$(basename "$f")" &&
    echo "ok: /usr/$f is the one checked by kiosk_unit" || fail "the packaged /usr/$f differs from packaging/"
done
[ -x "$scratch/root/usr/libexec/velaridomo/kiosk-session" ] && echo "ok: the session is executable" ||
  fail "kiosk-session is not executable"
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
