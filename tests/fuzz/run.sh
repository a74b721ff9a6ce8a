#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each on a copy of its seed
# corpus: the script engine and the event scripts for 60 seconds each unless
# told, the file readers (data.dat, Score.dat, the stage tables, the talk
# texts, the members through SDL) for 15 seconds each unless told. Crash
# inputs are kept in build-fuzz/.
#   bash tests/fuzz/run.sh [script-seconds] [reader-seconds]
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-60}
reader_seconds=${2:-15}
cmake -S tests/fuzz -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz -j"$(nproc)" >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The file targets run inside a folder of their own, so the artifact path
# must not be relative.
artifacts=$PWD/build-fuzz/

# fuzz <target> <seconds> <max length> <seed folder>... [-- extra flags]
fuzz() {
  local target=$1 time=$2 max_len=$3
  shift 3
  local corpus=$work/corpus-$target flags=()
  mkdir "$corpus"
  while [ $# -gt 0 ]; do
    if [ "$1" = -- ]; then
      shift
      flags=("$@")
      break
    fi
    cp "$1"/* "$corpus"/ 2>/dev/null || true
    shift
  done
  if ! SDL_AUDIODRIVER=dummy ./build-fuzz/fuzz_"$target" -max_total_time="$time" -timeout=20 -rss_limit_mb=2048 \
      -max_len="$max_len" -artifact_prefix="$artifacts" "${flags[@]}" "$corpus" >"$work/$target.log" 2>&1; then
    tail -n 60 "$work/$target.log"
    echo "$target fuzzing found a fault" >&2
    exit 1
  fi
  echo "$target: $(grep -E '^#[0-9]+' "$work/$target.log" | tail -n 1)"
}

# The data set's event scripts are seeds too.
fuzz squirrel "$seconds" 4096 tests/fuzz/corpus data/datas/script -- -dict=tests/fuzz/script.dict
fuzz package "$reader_seconds" 16384 tests/fuzz/corpus-package
fuzz score "$reader_seconds" 4096 tests/fuzz/corpus-score
fuzz tables "$reader_seconds" 20000 tests/fuzz/corpus-tables
fuzz talk "$reader_seconds" 4096 tests/fuzz/corpus-talk
# Members through the SDL backend's textures and mixer, and event scripts
# inside a story play with the game's bound functions and step limit.
fuzz sdl_members "$reader_seconds" 65536 tests/fuzz/corpus-sdl_members
fuzz event "$seconds" 4096 tests/fuzz/corpus-event data/datas/script -- -dict=tests/fuzz/script.dict
