#!/usr/bin/env bash
# Installs what building and running need, builds Quandry (showing how far
# the build has come), installs it into build/release/prefix and starts it,
# as an installed quandry starts. Arguments go on
# to quandry (e.g. /m). At the end it says where quandry and quandry-cli are.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
"$top/scripts/install-deps.sh" run

build="$top/build/release"
prefix="$build/prefix"
echo "Configuring the build in $build" >&2
mkdir -p "$build"
if ! cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >"$build/configure.log" 2>&1; then
  cat "$build/configure.log" >&2
  exit 1
fi
cmake --build "$build" -j"$(nproc)"
cmake --install "$build" --prefix "$prefix" >/dev/null

status=0
"$prefix/bin/quandry" "$@" || status=$?
echo "quandry and quandry-cli are in $prefix/bin; to start them by name:"
echo "  export PATH=\"$prefix/bin:\$PATH\""
exit "$status"
