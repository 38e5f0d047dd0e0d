#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game in build/game/.
set -euo pipefail
cd "$(dirname "$0")/.."
"$(pwd)/scripts/build.sh"
cd build/game
if [ -z "${DISPLAY:-}" ]; then
  # No desktop: run in a virtual X server so the window still opens, and (unless told
  # otherwise) with SDL's silent audio driver, as such machines usually have no sound device.
  export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
  exec xvfb-run -a -n $((100 + RANDOM % 3000)) -s "-screen 0 1024x768x24" ./brambo
fi
exec ./brambo
