#!/usr/bin/env bash
# Installs what is missing, builds Quandry, installs it into build/release/prefix
# and starts it from the current directory, so that it finds its data folder
# as an installed quandry does. Arguments go on to quandry (e.g. /m).
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
"$top/scripts/install-deps.sh"

build="$top/build/release"
prefix="$build/prefix"
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" >/dev/null
cmake --install "$build" --prefix "$prefix" >/dev/null
exec "$prefix/bin/quandry" "$@"
