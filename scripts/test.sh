#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: a normal
# build with warnings as errors, and an address + undefined sanitizer build
# (clang) that also runs the fuzz targets briefly.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
"$top/scripts/install-deps.sh"
jobs="$(nproc)"

echo "== normal build" >&2
cmake -S "$top" -B "$top/build/test" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUANDRY_WERROR=ON >/dev/null
cmake --build "$top/build/test" -j"$jobs"
ctest --test-dir "$top/build/test" -j"$jobs" --output-on-failure

echo "== sanitizer build" >&2
CXX=clang++ cmake -S "$top" -B "$top/build/asan" -DCMAKE_BUILD_TYPE=Debug -DQUANDRY_WERROR=ON \
  -DQUANDRY_SANITIZE=ON -DQUANDRY_FUZZ=ON >/dev/null
cmake --build "$top/build/asan" -j"$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir "$top/build/asan" -j"$jobs" --output-on-failure
