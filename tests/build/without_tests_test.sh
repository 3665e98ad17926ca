#!/usr/bin/env bash
# BUILD_TESTING=OFF configures the programs alone: GoogleTest is not looked
# for at all (it is disabled here, which a search for it would trip on) and
# no test is defined.
#   without_tests_test.sh SOURCE_DIR
set -uo pipefail
source="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

if ! output="$(cmake -S "$source" -B "$work/off" -DBUILD_TESTING=OFF -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON 2>&1)"; then
  echo "FAIL: configuring without the tests failed:" >&2
  echo "$output" >&2
  exit 1
fi
tests="$(ctest --test-dir "$work/off" -N 2>&1 | grep 'Total Tests:')"
if [ "$tests" != "Total Tests: 0" ]; then
  echo "FAIL: tests were defined: $tests" >&2
  exit 1
fi
# With the tests, the same disabled GoogleTest stops the configuration.
if cmake -S "$source" -B "$work/on" -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON >/dev/null 2>&1; then
  echo "FAIL: the tests were configured without GoogleTest" >&2
  exit 1
fi
