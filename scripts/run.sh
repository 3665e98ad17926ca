#!/usr/bin/env bash
# Installs what is missing, builds Quandry and starts it in its data folder,
# which holds the dictionaries. Arguments go on to quandry (e.g. /m).
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
"$top/scripts/install-deps.sh"

build="$top/build/release"
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j"$(nproc)" --target quandry quandry-cli master_lex >/dev/null

data="${XDG_DATA_HOME:-$HOME/.local/share}/quandry"
mkdir -p "$data"
if ! cmp -s "$build/master.lex" "$data/master.lex"; then
  cp "$build/master.lex" "$data/master.lex"
fi
cd "$data"
exec "$build/src/app/quandry" "$@"
