#!/usr/bin/env bash
# The web page's frame time: builds the site (scripts/build-web.sh) and times every
# scene's requestAnimationFrame callback at 800 x 600 in headless Chromium on SwiftShader
# while the model spins; docs/PERFORMANCE.md has the figures.
# usage: scripts/bench-web.sh [SECONDS] [SCENE...]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build-web.sh >/dev/null
node bench/web_frames.js build-web/site "$@"
