#!/bin/sh
# The command line links no screen code: none of the ui's entry points is in
# its symbol table, while the full program, read the same way, has them all.
# Usage: links_no_ui_test.sh QUANDRY_CLI QUANDRY
set -u
cli=$1
full=$2
status=0
for symbol in 'quandry::messageBox(' 'quandry::openWindow(' 'quandry::editLine('; do
  if ! nm -C "$full" | grep -qF "$symbol"; then
    echo "the full program lacks $symbol: the symbol check reads nothing" >&2
    status=1
  fi
  if nm -C "$cli" | grep -F "$symbol" >&2; then
    echo "quandry-cli links $symbol" >&2
    status=1
  fi
done
exit $status
