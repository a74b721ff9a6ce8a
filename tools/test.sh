#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. With --sanitize the
# build goes to build-asan with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh --test
dir=build
flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [ "${1:-}" = "--sanitize" ]; then
  dir=build-asan
  flags+=(-DKELVORRA_SANITIZE=ON)
fi
cmake -B "$dir" "${flags[@]}"
cmake --build "$dir" -j"$(nproc)"

export SDL_AUDIODRIVER=dummy
# A virtual display for the tests that open a real window.
if [ -z "${DISPLAY:-}" ]; then
  export DISPLAY=:97
  Xvfb "$DISPLAY" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  trap 'kill ${wm:-} ${xvfb:-} 2>/dev/null || true' EXIT
  for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
  matchbox-window-manager -use_titlebar no >/dev/null 2>&1 &
  wm=$!
fi
ctest --test-dir "$dir" --output-on-failure -j"$(nproc)" --timeout 600
