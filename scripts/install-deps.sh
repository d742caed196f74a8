#!/usr/bin/env bash
# Installs the Debian packages Velaridomo needs to build, run and test, if any are missing.
#   install-deps.sh         the native programs and their tests
#   install-deps.sh --web   those, and the web page's compiler and browser (about 1.3 GB more)
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  freeglut3-dev libglu1-mesa-dev libgl1-mesa-dev libgl1-mesa-dri libpng-dev libwebp-dev libx11-dev libxext-dev
  libavcodec-dev libavformat-dev libavutil-dev libswscale-dev ffmpeg
  googletest libgtest-dev libbenchmark-dev
  libegl-dev libgles-dev libegl-mesa0
  xvfb xauth xdotool imagemagick x11-apps x11-xserver-utils xinit valgrind gawk gnuplot-nox lintian man-db
  systemd
)

# The web page: emscripten compiles it (node-acorn is a module its JavaScript
# optimiser loads), headless chromium loads it in the tests, node drives the
# browser, python3 serves the folder.
web_packages=(emscripten node-acorn nodejs chromium python3)

case "${1:-}" in
  "") ;;
  --web) packages+=("${web_packages[@]}") ;;
  *) echo "install-deps.sh: unknown option '$1' (only --web)" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
