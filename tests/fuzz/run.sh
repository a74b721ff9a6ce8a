#!/usr/bin/env bash
# Builds the script engine's fuzz target with clang and runs it for a while
# (60 seconds unless told) on a copy of the seed corpus. Crash inputs are
# kept in build-fuzz/.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-60}
cmake -S tests/fuzz -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz -j"$(nproc)" >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/corpus"
cp tests/fuzz/corpus/* "$work/corpus"/
# The data set's event scripts are seeds too.
cp data/datas/script/*.nut "$work/corpus"/ 2>/dev/null || true
if ! ./build-fuzz/fuzz_squirrel -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -max_len=4096 \
    -artifact_prefix=build-fuzz/ -dict=tests/fuzz/script.dict "$work/corpus" >"$work/log" 2>&1; then
  tail -n 60 "$work/log"
  echo "script fuzzing found a fault" >&2
  exit 1
fi
tail -n 2 "$work/log"
