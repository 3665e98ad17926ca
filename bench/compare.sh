#!/usr/bin/env bash
# Times quandry-cli side by side with the tools people use at a terminal for
# the same questions, on the same words: grep on the plain word list for
# patterns, an and wordplay for anagrams, words from letters and phrase
# anagrams; on the default dictionary and on a 415,000-word list. Prints one
# table (medians of repeated runs after a warm-up, the commands of a case
# taking turns, the ratio Quandry / best peer and which peer that is, the
# number of results), hyperfine's warnings,
# the peak memory of quandry-cli itself, the phrase sets against both peers,
# and the full-screen phrase search against the command line.
#
# Usage: bench/compare.sh [BUILD_DIR]   (default build/bench, a Release build)
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$top/build/bench}"
an=/usr/games/an
wordplay=/usr/games/wordplay
big_list=/usr/share/dict/american-english-insane

# --- what the comparison needs
need=()
command -v hyperfine >/dev/null 2>&1 || need+=(hyperfine)
[ -x "$an" ] || need+=(an)
[ -x "$wordplay" ] || need+=(wordplay)
[ -x /usr/bin/time ] || need+=(time)
[ -r "$big_list" ] || need+=(wamerican-insane)
command -v jq >/dev/null 2>&1 || need+=(jq)
command -v tmux >/dev/null 2>&1 || need+=(tmux)
if [ ${#need[@]} -gt 0 ]; then
  echo "Installing: ${need[*]}" >&2
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -q >&2
  $sudo apt-get install -y -q --no-install-recommends "${need[@]}" >&2
fi

# --- a release build of its own
echo "Building quandry and quandry-cli (Release) in $build" >&2
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j"$(nproc)" --target quandry quandry-cli master_lex >/dev/null
cli="$build/tools/quandry_cli/quandry-cli"
quandry="$build/src/app/quandry"

work="$(mktemp -d)"
tmux_socket="quandry-bench-$$"
trap 'tmux -L "$tmux_socket" kill-server 2>/dev/null || true; rm -rf "$work"' EXIT
# The peers' own locale handling is left out of the comparison.
export LC_ALL=C
mkdir "$work/default" "$work/big" "$work/vowels" "$work/big-vowels" "$work/screen"
: >"$work/empty.txt"
cp "$build/master.lex" "$work/default/master.lex"
"$cli" dump "$work/default/master.lex" >"$work/default.txt"
grep -x '[a-z]\{1,15\}' "$big_list" | sort -u >"$work/big.txt"
"$cli" build --one-letter-words abcdefghijklmnopqrstuvwxyz -o "$work/big/master.lex" "$work/big.txt" 2>/dev/null
# The multi-word search never goes on without a vowel (a e i o u y) left, so
# the phrase sets are compared on words that all hold one.
for list in default big; do
  grep '[aeiouy]' "$work/$list.txt" >"$work/$list-vowel-words.txt"
done
"$cli" build --one-letter-words ai -o "$work/vowels/master.lex" "$work/default-vowel-words.txt" 2>/dev/null
"$cli" build --one-letter-words abcdefghijklmnopqrstuvwxyz -o "$work/big-vowels/master.lex" \
  "$work/big-vowel-words.txt" 2>/dev/null

results="$work/results.tsv"
: >"$results"
memory="$work/memory.tsv"
: >"$memory"
warnings="$work/warnings.txt"
: >"$warnings"

# repeats COMMAND: how many runs of the command one measurement takes for
# it to last 50 ms or more; a case runs all its commands the number its
# slowest one needs.
repeats() {
  local start end
  start=$(date +%s%N)
  sh -c "$1" >/dev/null 2>&1 || true
  end=$(date +%s%N)
  awk -v ns="$((end - start))" 'BEGIN { n = int(50e6 / (ns > 0 ? ns : 1)) + 1; print (n > 200 ? 200 : n) }'
}

# run_times NAME REPEATS ROUND COMMAND: the times in seconds of one run of the
# command, one a line, from one round of hyperfine runs. Every tool writes
# its results into a pipe that is read, as when they are used: GNU grep
# stops at its first match when its output is /dev/null. Long commands get
# fewer runs, and a warm-up only in the first round; hyperfine's warnings
# are kept.
run_times() {
  local name="$1" n="$2" round="$3" command="$4"
  local json="$work/${name}_$round.json" loop="for i in \$(seq $n); do $command | cat >/dev/null; done"
  local runs=(--warmup 1 --runs 3)
  if [ "$n" -eq 1 ]; then runs=(--runs 1); fi
  if [ "$n" -eq 1 ] && [ "$round" -eq 1 ]; then runs=(--warmup 1 --runs 1); fi
  hyperfine --style none --output=pipe "${runs[@]}" --export-json "$json" "$loop" >/dev/null 2>"$work/$name.err" || true
  grep -i 'warning' "$work/$name.err" | sed "s/^/  $name: /" >>"$warnings" || true
  jq -r --argjson n "$n" '.results[0].times[] / $n' "$json"
}

# median: the median of the numbers on standard input.
median() { sort -g | awk '{ v[NR] = $1 } END { print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# count COMMAND: the number of lines it prints (finding nothing is no failure).
count() { { sh -c "$1" 2>/dev/null || true; } | wc -l | tr -d ' '; }

# peak COMMAND: the largest resident set of quandry-cli itself, in KiB
# (/usr/bin/time runs the program, not a shell).
peak() {
  local -a argv
  eval "argv=($1)"
  { /usr/bin/time -f '%M' "${argv[@]}" 2>&1 >/dev/null || true; } | tail -n 1
}

# row CASE DIR QUANDRY PEER_NAME PEER_COMMAND [PEER_NAME PEER_COMMAND]
row() {
  local name="$1" dir="$2" quandry="$3"
  shift 3
  local id
  id="$(printf '%s' "$name" | tr -c 'a-zA-Z0-9' '_')"
  cd "$dir"
  local n
  n="$(repeats "$quandry")"
  local pn
  for ((i = 2; i <= $#; i += 2)); do
    pn="$(repeats "${!i}")"
    if [ "$pn" -lt "$n" ]; then n="$pn"; fi
  done
  # The commands of a case take turns, in rounds that each start with the
  # next one, so that the machine's drift over the case falls on all alike;
  # each command's time is the median of all its runs.
  local commands=("$quandry") names=(quandry)
  local k
  for ((k = 1; k <= $#; k += 2)); do
    local next=$((k + 1))
    names+=("${!k}")
    commands+=("${!next}")
  done
  local count=${#commands[@]} rounds=20
  if [ "$n" -eq 1 ]; then rounds=3; fi
  local round turn c
  for ((round = 1; round <= rounds; round++)); do
    for ((turn = 0; turn < count; turn++)); do
      c=$(((round - 1 + turn) % count))
      run_times "${names[$c]}_$id" "$n" "$round" "${commands[$c]}" >>"$work/times_${id}_$c.txt"
    done
  done
  local qt qn
  qt="$(median <"$work/times_${id}_0.txt")"
  qn="$(count "$quandry")"
  local peers="" best="" bestname="" counts="$qn"
  for ((c = 1; c < count; c++)); do
    local pname="${names[$c]}" pt
    pt="$(median <"$work/times_${id}_$c.txt")"
    peers="$peers$pname=$pt;"
    counts="$counts/$(count "${commands[$c]}")"
    if [ -z "$best" ] || awk -v a="$pt" -v b="$best" 'BEGIN { exit !(a < b) }'; then
      best="$pt"
      bestname="$pname"
    fi
  done
  printf '%s\t%s\t%s\t%s\t%s\t%s\t%s\n' "$name" "$qt" "$peers" "$best" "$bestname" "$counts" "$n" >>"$results"
  printf '%s\t%s\n' "$name" "$(peak "$quandry")" >>"$memory"
  echo "  done: $name" >&2
}

echo "Timing (this takes a while)" >&2

for list in default big; do
  dir="$work/$list"
  words="$work/$list.txt"
  # What each program costs before it reads a word: the floor under every
  # row below (no word has fifteen z's; grep reads an empty file).
  row "$list: start-up, no word read" "$dir" "$cli pattern zzzzzzzzzzzzzzz" grep "grep -x q $work/empty.txt"
  # Patterns against grep -x with the same pattern as a regular expression.
  for pair in 's?o?:s.o.' '*q*:.*q.*' '*ing:.*ing' '*a*e*i*o*u*:.*a.*e.*i.*o.*u.*' '????????????:............' '*:.*'; do
    pattern="${pair%%:*}"
    regex="${pair#*:}"
    row "$list: pattern $pattern" "$dir" "$cli pattern '$pattern'" grep "grep -x '$regex' $words"
  done
  # Anagrams against the words an makes of the letters, cut to the same length.
  for word in garden painters reductions; do
    row "$list: anagram $word" "$dir" "$cli anagram $word" \
      an "$an -w $word -d $words | grep -x '.\{${#word}\}'"
  done
  # Words from the letters of a Source.
  row "$list: words from stranglie" "$dir" "$cli complex '*' -s stranglie" \
    an "$an -w stranglie -d $words" wordplay "$wordplay stranglie -lxs -f $words"
done

# Phrase anagrams: every set of words that uses the Source exactly.
default_sources="dangerous lettersgames wordgamesolver parliamentarian antagonistically characteristically telecommunications"
big_sources="dangerous stranglie"
# wordplay leaves out every word without a vowel, so longer Sources on the
# big list are timed on its words with a vowel, where all three list the same set.
big_vowel_sources="lettersgames wordgamesolver parliamentarian"
phrase_row() {
  local list="$1" letters="$2" words="${3:-$work/$1.txt}"
  row "$list: phrases $letters (${#letters})" "$work/$list" "$cli complex '!' -s $letters --no-permutations" \
    an "$an $letters -d $words" wordplay "$wordplay $letters -sia -f $words"
}
for letters in $default_sources; do phrase_row default "$letters"; done
for letters in $big_sources; do phrase_row big "$letters"; done
for letters in $big_vowel_sources; do phrase_row big-vowels "$letters" "$work/big-vowel-words.txt"; done

# --- the table
echo
printf '%-40s %11s %11s %11s %11s %6s %-9s %s\n' "case" "quandry" "grep" "an" "wordplay" "ratio" "best" \
  "results (quandry/peers)"
while IFS=$'\t' read -r name qt peers best bestname counts n; do
  cell() {
    local value
    value="$(printf '%s' "$peers" | tr ';' '\n' | awk -F= -v k="$1" '$1 == k { print $2 }')"
    if [ -z "$value" ]; then printf '%11s' "-"; else awk -v v="$value" 'BEGIN { printf "%8.2f ms", v * 1000 }'; fi
  }
  awk -v n="$name" -v q="$qt" 'BEGIN { printf "%-40s %8.2f ms", n, q * 1000 }'
  printf ' '; cell grep; printf ' '; cell an; printf ' '; cell wordplay
  awk -v q="$qt" -v b="$best" 'BEGIN { printf " %6.2f", q / b }'
  printf ' %-9s %s\n' "$bestname" "$counts"
done <"$results"
echo "(each measurement runs its command as many times as its case needs to last 50 ms or more)"

echo
if [ -s "$warnings" ]; then
  echo "hyperfine's warnings:"
  awk '!seen[$0]++' "$warnings"
else
  echo "hyperfine gave no warnings."
fi

echo
echo "Peak memory of quandry-cli itself (max RSS) for each case:"
while IFS=$'\t' read -r name kib; do
  awk -v n="$name" -v k="$kib" 'BEGIN { printf "  %-40s %7.1f MiB\n", n, k / 1024 }'
done <"$memory"

# --- the phrase sets, on the words that all hold a vowel
sorted_phrases() {
  tr 'A-Z' 'a-z' | awk '{ n = split($0, w, " "); for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (w[j] < w[i]) { t = w[i]; w[i] = w[j]; w[j] = t }
    s = w[1]; for (i = 2; i <= n; i++) s = s " " w[i]; print s }' | sort -u
}
echo
echo "Phrase sets against an and wordplay (words sorted in each phrase, on the words with a vowel):"
check_sets() {
  local dir="$1" list="$2" letters="$3"
  cd "$dir"
  "$cli" complex '!' -s "$letters" --no-permutations | sorted_phrases >"$work/q.txt"
  "$an" "$letters" -d "$list" | sorted_phrases >"$work/a.txt"
  "$wordplay" "$letters" -sia -f "$list" | grep -vxiF "$letters" | sorted_phrases >"$work/w.txt" || true
  local peer
  for peer in an wordplay; do
    local file="$work/${peer:0:1}.txt"
    if cmp -s "$work/q.txt" "$file"; then
      echo "  $(basename "$dir") $letters against $peer: the same $(wc -l <"$work/q.txt") phrases"
    else
      echo "  $(basename "$dir") $letters against $peer: DIFFERENT: $(comm -23 "$work/q.txt" "$file" | wc -l) only" \
        "from quandry, $(comm -13 "$work/q.txt" "$file" | wc -l) only from $peer"
    fi
  done
}
for letters in dangerous lettersgames wordgamesolver parliamentarian; do
  check_sets "$work/vowels" "$work/default-vowel-words.txt" "$letters"
done
for letters in dangerous stranglie lettersgames; do
  check_sets "$work/big-vowels" "$work/big-vowel-words.txt" "$letters"
done

# --- the full-screen program against the command line: the same phrase
# search with an output file open, timed from F10 to "-Search Completed-".
screen_seconds() {
  local letters="$1"
  local t="tmux -L $tmux_socket"
  rm -f "$work/screen/"*.{} "$work/screen/out.txt"
  $t kill-server 2>/dev/null || true
  $t new-session -d -x 80 -y 25 "cd '$work/screen' && exec '$quandry'"
  # A capture takes a few milliseconds of its own: a short pause between
  # them keeps the delay before the end is seen small without taking a
  # core from the search.
  wait_for() {
    local i
    for ((i = 0; i < 100000; i++)); do
      $t capture-pane -p | grep -qF -- "$1" && return 0
      sleep 0.002
    done
    return 1
  }
  wait_for "SELECT OPTION"
  $t send-keys 1
  wait_for "SEARCH DATA:"
  $t send-keys M-f
  wait_for "- Redirect Output to File -"
  $t send-keys -l out.txt
  $t send-keys Enter
  wait_for "File: out.txt"
  $t send-keys -l '!'
  $t send-keys Enter
  $t send-keys -l "$letters"
  $t send-keys Enter
  wait_for "Use All Source: ["
  $t send-keys Enter ' '
  wait_for "No Permutations: [X]"
  local start end floor=""
  # What tmux itself takes to pass a key on and to show the screen (a
  # command to the server and one capture that finds its text at once),
  # the least of three, comes off the search's time.
  for _ in 1 2 3; do
    start=$(date +%s%N)
    $t display-message -p '' >/dev/null
    wait_for "No Permutations: [X]"
    end=$(date +%s%N)
    if [ -z "$floor" ] || [ $((end - start)) -lt "$floor" ]; then floor=$((end - start)); fi
  done
  start=$(date +%s%N)
  $t send-keys F10
  wait_for "-Search Completed-"
  end=$(date +%s%N)
  $t kill-server
  awk -v ns="$((end - start - floor))" 'BEGIN { printf "%.3f", ns / 1e9 }'
}
cli_seconds() {
  local letters="$1"
  rm -f "$work/screen/"*.{}
  local start end
  start=$(date +%s%N)
  (cd "$work/screen" && "$cli" complex '!' -s "$letters" --no-permutations | cat >cli.txt)
  end=$(date +%s%N)
  awk -v ns="$((end - start))" 'BEGIN { printf "%.3f", ns / 1e9 }'
}
echo
echo "The full-screen program against the command line (the same phrase search, medians of 9 interleaved runs;"
echo "the screen into its output file, timed in tmux from F10 until \"-Search Completed-\" less what tmux takes to pass a key"
echo "and show the screen; the command line into a pipe):"
cp "$build/master.lex" "$work/screen/master.lex"
for letters in wordgamesolver parliamentarian antagonistically characteristically; do
  s=() c=()
  for _ in 1 2 3 4 5 6 7 8 9; do
    s+=("$(screen_seconds "$letters")")
    c+=("$(cli_seconds "$letters")")
  done
  sm="$(printf '%s\n' "${s[@]}" | sort -n | sed -n 5p)"
  cm="$(printf '%s\n' "${c[@]}" | sort -n | sed -n 5p)"
  same="the same phrases"
  cmp -s <(tr -d '\r' <"$work/screen/out.txt" | sed 's/ *$//') <(sed 's/ *$//' "$work/screen/cli.txt") || same="DIFFERENT phrases"
  awk -v l="$letters" -v s="$sm" -v c="$cm" -v same="$same" \
    'BEGIN { printf "  %-20s screen %8.3f s   command line %8.3f s   ratio %5.2f   %s\n", l, s, c, s / c, same }'
done

echo
echo "Machine: $(lscpu | awk -F': *' '/Model name/ { print $2; exit }'), $(nproc) cores," \
  "$(free -g | awk '/^Mem:/ { print $2 }') GiB RAM; $(date -u +%Y-%m-%d); $(hyperfine --version)," \
  "$($an --version 2>&1 | head -n1), wordplay $(dpkg-query -W -f '${Version}' wordplay 2>/dev/null || echo '?')"
echo "Words: $(wc -l <"$work/default.txt") in the default dictionary, $(wc -l <"$work/big.txt") in the big list" \
  "(wamerican-insane, a-z, 1 to 15 letters)."
