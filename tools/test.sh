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
# A virtual display of its own for the tests that open a real window, with a
# small window manager so that new windows take the keyboard focus.
if [ -z "${DISPLAY:-}" ]; then
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  # -noreset: otherwise the server resets whenever its last client leaves (a
  # message box closing before the game window exists), and a client that
  # connects meanwhile is refused.
  Xvfb -displayfd 3 -noreset -screen 0 1024x768x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
  xvfb=$!
  trap 'kill ${wm:-} ${xvfb:-} 2>/dev/null || true' EXIT
  read -r -t 20 number <"$fifo" || { echo "Xvfb did not start" >&2; exit 1; }
  rm -f "$fifo"
  export DISPLAY=":$number"
  matchbox-window-manager -use_titlebar no >/dev/null 2>&1 &
  wm=$!
  # Windows mapped before the window manager is up may never be shown, and
  # without one full screen is not honoured: the tests would fail for it.
  wm_up=""
  for _ in $(seq 200); do
    kill -0 "$wm" 2>/dev/null || break
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && { wm_up=1; break; }
    sleep 0.1
  done
  [ -n "$wm_up" ] || { echo "the window manager (matchbox-window-manager) did not start on $DISPLAY" >&2; exit 1; }
fi
ctest --test-dir "$dir" --output-on-failure -j"$(nproc)" --timeout 600
