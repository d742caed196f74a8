#!/usr/bin/env bash
# Regenerates packaging/velaridomo.png from the program's own logo widget.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh >/dev/null
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 640x480x24" ./build/velaridomo-icon 128 packaging/velaridomo.png
fi
./build/velaridomo-icon 128 packaging/velaridomo.png
