#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: a Release
# build with warnings as errors (as a distribution builds it), and an address
# + undefined sanitizer build (clang) that also runs the fuzz targets briefly;
# between them the Debian package of the Release build; last, the phrase
# search's tests under the thread sanitizer.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
"$top/scripts/install-deps.sh" test
jobs="$(nproc)"

echo "== format" >&2
# Every C++ file as .clang-format lays it out.
unformatted="$(cd "$top" && { git ls-files '*.cpp' '*.h' 2>/dev/null ||
  find src tools tests bench -name '*.cpp' -o -name '*.h'; } | while read -r file; do
  clang-format "$file" | cmp -s - "$file" || echo "$file"
done)"
if [ -n "$unformatted" ]; then
  echo "Not formatted (clang-format -i them):" >&2
  echo "$unformatted" >&2
  exit 1
fi

echo "== normal build" >&2
cmake -S "$top" -B "$top/build/test" -DCMAKE_BUILD_TYPE=Release -DQUANDRY_WERROR=ON >/dev/null
cmake --build "$top/build/test" -j"$jobs"
ctest --test-dir "$top/build/test" -j"$jobs" --output-on-failure

echo "== Debian package" >&2
# Made from the Release build, checked, run unpacked, and (as root) installed and removed.
bash "$top/tests/package/package_test.sh" "$top/build/test"

echo "== sanitizer build" >&2
CXX=clang++ cmake -S "$top" -B "$top/build/asan" -DCMAKE_BUILD_TYPE=Debug -DQUANDRY_WERROR=ON \
  -DQUANDRY_SANITIZE=ON -DQUANDRY_FUZZ=ON >/dev/null
cmake --build "$top/build/asan" -j"$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir "$top/build/asan" -j"$jobs" --output-on-failure

echo "== thread sanitizer build of the search tests" >&2
# The phrase search and the pattern search in parts run on several threads,
# and searches of different callers side by side; their tests run under TSan too.
CXX=clang++ cmake -S "$top" -B "$top/build/tsan" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUANDRY_WERROR=ON \
  -DQUANDRY_TSAN=ON >/dev/null
cmake --build "$top/build/tsan" -j"$jobs" --target search_tests
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
  "$top/build/tsan/src/search/search_tests" --gtest_filter='*Phrase*:*OrderedPhrases*:*ComplexScreen*:*WordListParts*:*SideBySide*'
