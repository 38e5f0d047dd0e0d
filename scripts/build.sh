#!/usr/bin/env bash
# Configures and builds everything into build/, laying out the runnable game in build/game/.
set -euo pipefail
cd "$(dirname "$0")/.."
"$(pwd)/scripts/install-deps.sh"
cmake -S . -B build -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" >/dev/null
cmake --build build -j "${U3_BUILD_JOBS:-$(nproc)}"
