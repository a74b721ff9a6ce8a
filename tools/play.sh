#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game on our data set.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)"
cd build/game-data && exec ../kelvorra
