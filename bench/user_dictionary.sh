#!/bin/sh
# Measures a large user dictionary: about 100 MB, 8.7 million words of 4 to
# 15 letters, once in random order (as a hand edit or a merge may leave it)
# and once as add writes it. Prints the time and peak memory of a search of
# every word, of a short search, of a phrase search, of check and of an add,
# each of which reads the whole file. Usage: bench/user_dictionary.sh [BUILD_DIR]
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build/test}
cli="$build/tools/quandry_cli/quandry-cli"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_DATA_DIRS="$work/none"

mkdir "$work/random" "$work/sorted"
awk 'BEGIN {
  srand(7); size = 0
  while (size < 100000000) {
    n = 4 + int(rand() * 12); word = ""
    for (i = 0; i < n; i++) word = word sprintf("%c", 97 + int(rand() * 26))
    printf "%s\r\n", word; size += n + 2
  }
}' >"$work/random/quandry.usr"
tr -d '\r' <"$work/random/quandry.usr" | awk '{ printf "%02d %s\n", length($0), $0 }' | LC_ALL=C sort -u |
  cut -d' ' -f2 | awk '{ printf "%s\r\n", $0 }' >"$work/sorted/quandry.usr"

measure() {  # FOLDER COMMAND ARGUMENT...
  folder=$1
  shift
  /usr/bin/time -f "$*: %e s, %M kB peak" "$cli" -C "$folder" "$@" >/dev/null
}

for order in random sorted; do
  cp "$build/master.lex" "$work/$order/"
  echo "== $order: $(wc -c <"$work/$order/quandry.usr") bytes, $(wc -l <"$work/$order/quandry.usr") lines"
  measure "$work/$order" pattern '*'
  measure "$work/$order" pattern 'abc*'
  measure "$work/$order" complex '?????*' -s abcdefghijklm
  measure "$work/$order" complex '* *' -s stranger
  measure "$work/$order" check "$work/$order/quandry.usr"
  measure "$work/$order" add zzqqxyzw
done
