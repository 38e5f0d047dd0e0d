#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. Window and OpenGL tests run in a
# virtual X server with Mesa's software renderer; audio runs on SDL's dummy driver.
set -euo pipefail
cd "$(dirname "$0")/.."
"$(pwd)/scripts/build.sh"
export SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1
cd build
# A random first display number: parallel runs on one machine would otherwise pick the same one.
# -noreset: the server otherwise resets whenever its last client leaves, and a window test
# connecting at that moment has its connection refused.
xvfb-run -a -n $((100 + RANDOM % 3000)) -s "-screen 0 1024x768x24 -noreset" \
  ctest --output-on-failure -j "$(nproc)" --timeout 600 "$@"
