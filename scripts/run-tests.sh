#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. Starts its own X
# server (Xvfb) when no display is set, since the GL tests and the end-to-end
# tests need a real window on a real X server.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --web
bash scripts/build.sh

xvfb_pid=""
cleanup() { [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true; }
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ]; then
  for n in $(seq 90 130); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    export DISPLAY=":$n"
    break
  done
  for _ in $(seq 50); do
    [ -e "/tmp/.X11-unix/X${DISPLAY#:}" ] && break
    sleep 0.1
  done
fi
ctest --test-dir build --output-on-failure -j"$(nproc)" "$@"
# The same suite again under AddressSanitizer and UndefinedBehaviorSanitizer,
# and valgrind on the still renderer. VELARIDOMO_QUICK=1 skips them.
if [ "${VELARIDOMO_QUICK:-0}" != "1" ]; then
  bash scripts/run-sanitized-tests.sh
fi
