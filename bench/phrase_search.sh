#!/bin/sh
# Measures the phrase search on the default dictionary: how often a long
# search polls the keyboard and presents the screen, how fast ESC stops it,
# whether its memory grows with the phrases found, and the command line's
# throughput. Usage: bench/phrase_search.sh [BUILD_DIR] [SECONDS]
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
run_for=${2:-20}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

libs=""
for lib in screens search userdict output ui dictionary platform; do
  libs="$libs $build/src/$lib/libquandry_$lib.a"
done
${CXX:-c++} -std=c++20 -O2 -I"$here/src" "$here/bench/phrase_search_driver.cpp" $libs $libs -o "$work/driver"
cp "$build/master.lex" "$work/"
cd "$work"

forty=aeinorstldghaeinorstldghaeinorstldghaein
echo "== screen: \"!\" with a Source of 40 letters, ESC after $run_for s"
./driver '!' "$forty" "$run_for"
rm -f ./*.{}
echo "== screen: \"* * *\" with \"stranger\" (ESC after 60 s if it runs that long)"
./driver '* * *' stranger 60
rm -f ./*.{}

cli="$build/tools/quandry_cli/quandry-cli"
echo "== quandry-cli complex ! -s strangeloid --count"
/usr/bin/time -f "%e s, %M kB peak" "$cli" complex '!' -s strangeloid --count
echo "== quandry-cli complex ! with 40 letters for $run_for s, ended by SIGTERM"
/usr/bin/time -f "%e s, %M kB peak" sh -c "timeout $run_for '$cli' complex '!' -s $forty | wc -l" || true
ls ./*.{} 2>/dev/null && echo "subset files left behind" || echo "no subset files left behind"
