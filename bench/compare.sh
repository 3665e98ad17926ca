#!/usr/bin/env bash
# Times quandry-cli side by side with the tools people use at a terminal for
# the same questions, on the same words: grep on the plain word list for
# patterns, an and wordplay for anagrams, words from letters and phrase
# anagrams. Prints one table (medians of repeated runs after a warm-up, the
# ratio Quandry / best peer, the number of results) and the peak memory of
# each quandry-cli search.
#
# Usage: bench/compare.sh [BUILD_DIR]   (default build/bench, a Release build)
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$top/build/bench}"
an=/usr/games/an
wordplay=/usr/games/wordplay

# --- what the comparison needs
need=()
command -v hyperfine >/dev/null 2>&1 || need+=(hyperfine)
[ -x "$an" ] || need+=(an)
[ -x "$wordplay" ] || need+=(wordplay)
[ -x /usr/bin/time ] || need+=(time)
command -v jq >/dev/null 2>&1 || need+=(jq)
if [ ${#need[@]} -gt 0 ]; then
  echo "Installing: ${need[*]}" >&2
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -q >&2
  $sudo apt-get install -y -q --no-install-recommends "${need[@]}" >&2
fi

# --- a release build of its own
echo "Building quandry-cli (Release) in $build" >&2
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j"$(nproc)" --target quandry-cli master_lex >/dev/null
cli="$build/tools/quandry_cli/quandry-cli"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# The peers' own locale handling is left out of the comparison.
export LC_ALL=C
mkdir "$work/all" "$work/vowels"
cp "$build/master.lex" "$work/all/master.lex"
"$cli" dump "$work/all/master.lex" >"$work/words.txt"
# The multi-word search never goes on without a vowel (a e i o u y) left, so
# the phrase sets are compared on words that all hold one.
grep '[aeiouy]' "$work/words.txt" >"$work/vowel-words.txt"
"$cli" build --one-letter-words ai -o "$work/vowels/master.lex" "$work/vowel-words.txt" 2>/dev/null
words="$work/words.txt"
cd "$work/all"

results="$work/results.tsv"
: >"$results"
memory="$work/memory.tsv"
: >"$memory"

# median NAME COMMAND...: the median time in seconds of one command. Every
# tool writes its results into a pipe that is read, as when they are used:
# GNU grep stops at its first match when its output is /dev/null.
median() {
  local json="$work/$1.json"
  shift
  hyperfine --style none --output=pipe --warmup 3 --min-runs 10 --export-json "$json" "$@" >/dev/null 2>&1
  jq -r '.results[0].median' "$json"
}

# count COMMAND: the number of lines it prints.
count() { sh -c "$1" 2>/dev/null | wc -l | tr -d ' '; }

# peak COMMAND: the largest resident set of the command, in KiB.
peak() {
  /usr/bin/time -v sh -c "exec $1 >/dev/null" 2>&1 | awk -F': *' '/Maximum resident set size/ { print $2 }'
}

# row CASE QUANDRY PEER_NAME PEER_COMMAND [PEER_NAME PEER_COMMAND]
row() {
  local name="$1" quandry="$2"
  shift 2
  local id
  id="$(printf '%s' "$name" | tr -c 'a-zA-Z0-9' '_')"
  local qt
  qt="$(median "q_$id" "$quandry")"
  local qn
  qn="$(count "$quandry")"
  local peers="" best="" counts="$qn"
  while [ $# -gt 0 ]; do
    local pname="$1" pcommand="$2"
    shift 2
    local pt
    pt="$(median "p_${id}_$pname" "$pcommand")"
    peers="$peers$pname=$pt;"
    counts="$counts/$(count "$pcommand")"
    if [ -z "$best" ] || awk -v a="$pt" -v b="$best" 'BEGIN { exit !(a < b) }'; then best="$pt"; fi
  done
  printf '%s\t%s\t%s\t%s\t%s\n' "$name" "$qt" "$peers" "$best" "$counts" >>"$results"
  printf '%s\t%s\n' "$name" "$(peak "$quandry")" >>"$memory"
  echo "  done: $name" >&2
}

echo "Timing (this takes a few minutes)" >&2

# Patterns against grep -x with the same pattern as a regular expression.
pattern_row() {
  local pattern="$1" regex="$2"
  row "pattern $pattern" "$cli pattern '$pattern'" grep "grep -x '$regex' $words"
}
pattern_row 's?o?' 's.o.'
pattern_row '*ing' '.*ing'
pattern_row 'a*e*i*o*u*' 'a.*e.*i.*o.*u.*'
pattern_row '????????????' '............'
pattern_row '*' '.*'

# Anagrams against the words an makes of the letters, cut to the same length.
for word in garden painters reductions; do
  row "anagram $word" "$cli anagram $word" an "$an -w $word -d $words | grep -x '.\{${#word}\}'"
done

# Words from the letters of a Source.
for letters in stranglie; do
  row "words from $letters" "$cli complex '*' -s $letters" \
    an "$an -w $letters -d $words" wordplay "$wordplay $letters -lxs -f $words"
done

# Phrase anagrams: every set of words that uses the Source exactly.
for letters in dangerous lettersgames wordgamesolver; do
  row "phrases $letters (${#letters})" "$cli complex '!' -s $letters --no-permutations" \
    an "$an $letters -d $words"
done

# --- the table
echo
printf '%-28s %11s %11s %11s %11s %7s  %s\n' "case" "quandry" "grep" "an" "wordplay" "ratio" "results (quandry/peers)"
while IFS=$'\t' read -r name qt peers best counts; do
  cell() {
    local value
    value="$(printf '%s' "$peers" | tr ';' '\n' | awk -F= -v k="$1" '$1 == k { print $2 }')"
    if [ -z "$value" ]; then printf '%11s' "-"; else awk -v v="$value" 'BEGIN { printf "%9.2f ms", v * 1000 }'; fi
  }
  awk -v n="$name" -v q="$qt" 'BEGIN { printf "%-28s %8.2f ms", n, q * 1000 }'
  printf ' '; cell grep; printf ' '; cell an; printf ' '; cell wordplay
  awk -v q="$qt" -v b="$best" 'BEGIN { printf " %7.2f", q / b }'
  printf '  %s\n' "$counts"
done <"$results"

echo
echo "Peak memory of each quandry-cli search (max RSS):"
while IFS=$'\t' read -r name kib; do
  awk -v n="$name" -v k="$kib" 'BEGIN { printf "  %-28s %7.1f MiB\n", n, k / 1024 }'
done <"$memory"

# --- the phrase sets, on the words that all hold a vowel
echo
echo "Phrase sets against an (words sorted in each phrase, on the $(wc -l <"$work/vowel-words.txt") words with a vowel):"
cd "$work/vowels"
for letters in dangerous lettersgames wordgamesolver; do
  "$cli" complex '!' -s "$letters" --no-permutations |
    awk '{ n = split($0, w, " "); for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (w[j] < w[i]) { t = w[i]; w[i] = w[j]; w[j] = t }
           s = w[1]; for (i = 2; i <= n; i++) s = s " " w[i]; print s }' | sort -u >"$work/q.txt"
  "$an" "$letters" -d "$work/vowel-words.txt" |
    awk '{ n = split($0, w, " "); for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (w[j] < w[i]) { t = w[i]; w[i] = w[j]; w[j] = t }
           s = w[1]; for (i = 2; i <= n; i++) s = s " " w[i]; print s }' | sort -u >"$work/a.txt"
  if cmp -s "$work/q.txt" "$work/a.txt"; then
    echo "  $letters: the same $(wc -l <"$work/q.txt") phrases"
  else
    echo "  $letters: DIFFERENT: $(comm -23 "$work/q.txt" "$work/a.txt" | wc -l) only from quandry," \
      "$(comm -13 "$work/q.txt" "$work/a.txt" | wc -l) only from an"
  fi
done

echo
echo "Machine: $(lscpu | awk -F': *' '/Model name/ { print $2; exit }'), $(nproc) cores," \
  "$(free -g | awk '/^Mem:/ { print $2 }') GiB RAM; $(hyperfine --version), $($an --version 2>&1 | head -n1)"
