#!/usr/bin/env bash
# Installs the build into a fresh prefix for the tests of the installed programs.
set -euo pipefail
build=$1
prefix=$2
rm -rf "$prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
test -x "$prefix/bin/quandry" && test -x "$prefix/bin/quandry-cli" && test -f "$prefix/share/quandry/master.lex"
