#!/usr/bin/env bash
# Times quandry-cli side by side with the tools people use at a terminal for
# the same questions, on the same words: grep on the plain word list for
# patterns (both as typed, `grep q`, and as a whole-line match, `grep -x
# '.*q.*'`), an and wordplay for anagrams, words from letters and phrase
# anagrams; on the default dictionary and on a 415,000-word list. Every
# command runs directly (no shell, nothing else in the pipe: hyperfine reads
# its output), the commands of a case taking turns; the phrase searches run
# on all the threads the machine gives and on one. Prints one table (medians,
# the ratio Quandry / best peer where they give the same results, the sizes
# of the results), hyperfine's warnings, the peak memory of every command,
# the phrase sets against both peers, and the full-screen phrase search
# against the command line; and the answers ranked by score against the
# same searches unranked.
#
# Usage: bench/compare.sh [BUILD_DIR]   (default build/bench, a Release build)
#        BENCH_ROWS=REGEX bench/compare.sh [BUILD_DIR]
# BENCH_ROWS times only the cases whose names match the extended regular
# expression (grep -E), e.g. 'scored|max=100' for the ranked rows; the
# full-screen comparison runs then only if 'screen' matches it.
#
# A case is one call of `row NAME DIR TOOL COMMAND [TOOL COMMAND]...`, with
# the tools named as the table's columns (see `columns`); a new kind of case
# is a loop of such calls.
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
# The cases run in folders of their own: the programs are named in full.
build="$(cd "$build" && pwd)"
cli="$build/tools/quandry_cli/quandry-cli"
quandry="$build/src/app/quandry"
threads="$("$cli" --version | sed -n 's/^Search threads: //p')"

work="$(mktemp -d)"
tmux_socket="quandry-bench-$$"
trap 'tmux -L "$tmux_socket" kill-server 2>/dev/null || true; rm -rf "$work"' EXIT
# The peers' own locale handling is left out of the comparison.
export LC_ALL=C
mkdir "$work/default" "$work/big" "$work/vowels" "$work/big-vowels" "$work/screen"
: >"$work/empty.txt"
cp "$build/master.lex" "$build/master.scores" "$work/default/"
"$cli" dump "$work/default/master.lex" >"$work/default.txt"
grep -x '[a-z]\{1,15\}' "$big_list" | sort -u >"$work/big.txt"
"$cli" build --one-letter-words abcdefghijklmnopqrstuvwxyz -o "$work/big/master.lex" "$work/big.txt" 2>/dev/null
# The multi-word search never goes on without a vowel (a e i o u y) left,
# and wordplay leaves out every word without one: the phrase searches are
# timed on the words that hold one, where all three list the same phrases.
for list in default big; do
  grep '[aeiouy]' "$work/$list.txt" >"$work/$list-vowel-words.txt"
done
cp "$work/default-vowel-words.txt" "$work/vowels.txt"
cp "$work/big-vowel-words.txt" "$work/big-vowels.txt"
"$cli" build --one-letter-words ai -o "$work/vowels/master.lex" "$work/vowels.txt" 2>/dev/null
"$cli" build --one-letter-words abcdefghijklmnopqrstuvwxyz -o "$work/big-vowels/master.lex" "$work/big-vowels.txt" \
  2>/dev/null

results="$work/results.tsv"
: >"$results"
warnings="$work/warnings.txt"
: >"$warnings"

# The table's columns, in order: the tools a case may name.
columns=(quandry quandry-1t grep grep-x an wordplay unranked)

# run_times NAME ROUND RUNS COMMAND: the times in seconds of the runs of one
# round, one a line. hyperfine starts the command itself (no shell) and
# reads what it writes from a pipe: GNU grep stops at its first match when
# its output is /dev/null. A warm-up only in the first round; hyperfine's
# warnings are kept.
run_times() {
  local name="$1" round="$2" runs="$3" command="$4"
  local json="$work/${name}_$round.json" warm=()
  if [ "$round" -eq 1 ]; then warm=(--warmup 1); fi
  hyperfine -N -i --style none --output=pipe "${warm[@]}" --runs "$runs" --export-json "$json" "$command" \
    >/dev/null 2>"$work/$name.err" || true
  grep -i 'warning' "$work/$name.err" | sed -e 's/^ *Warning: //' -e 's/\. .*//' -e "s/^/  $name: /" >>"$warnings" || true
  jq -r '.results[0].times[]' "$json"
}

# median: the median of the numbers on standard input.
median() { sort -g | awk '{ v[NR] = $1 } END { print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# run COMMAND: runs it as hyperfine does, without a shell, output to stdout.
run() {
  local -a argv
  eval "argv=($1)"
  "${argv[@]}"
}

# seconds COMMAND: how long one run takes.
seconds() {
  local start end
  start=$(date +%s%N)
  run "$1" >/dev/null 2>&1 || true
  end=$(date +%s%N)
  awk -v ns="$((end - start))" 'BEGIN { print ns / 1e9 }'
}

# results TOOL COMMAND: what the command finds, one result a line, in a form
# the tools share: the words of a phrase sorted, each phrase once, sorted
# (wordplay also prints the letters it was given, in capitals).
results() {
  local tool="$1" command="$2"
  if [ "$tool" = wordplay ]; then
    { run "$command" 2>/dev/null || true; } | tr "A-Z" "a-z"
  else
    { run "$command" 2>/dev/null || true; }
  fi | perl -lane 'print join " ", sort @F' | sort -u
}

# peak COMMAND: the largest resident set of the command itself, in KiB
# (/usr/bin/time runs the program, not a shell).
peak() {
  local -a argv
  eval "argv=($1)"
  { /usr/bin/time -f '%M' "${argv[@]}" 2>&1 >/dev/null || true; } | tail -n 1
}

# any_order LETTERS: the letters in every order, as an alternation for grep -E.
any_order() {
  awk -v letters="$1" 'function orders(done, rest,    i, c, seen) {
      if (rest == "") { out = out (out == "" ? "" : "|") done; return }
      for (i = 1; i <= length(rest); i++) {
        c = substr(rest, i, 1)
        if (index(seen, c)) continue
        seen = seen c
        orders(done c, substr(rest, 1, i - 1) substr(rest, i + 1))
      }
    }
    BEGIN { orders("", letters); print "(" out ")" }'
}

# holding LETTER SHORTEST LONGEST: the words of SHORTEST to LONGEST letters
# that hold the letter, as an alternation for grep -E.
holding() {
  awk -v c="$1" -v shortest="$2" -v longest="$3" 'BEGIN {
      for (i = 0; i < longest; i++) {
        after = shortest - 1 - i
        if (after < 0) after = 0
        out = out (out == "" ? "" : "|") sprintf(".{%d}%s.{%d,%d}", i, c, after, longest - 1 - i)
      }
      print "(" out ")"
    }'
}

# wanted CASE: true when BENCH_ROWS (if set) picks the case.
wanted() { [ -z "${BENCH_ROWS:-}" ] || grep -qE -- "$BENCH_ROWS" <<<"$1"; }

# row CASE DIR TOOL COMMAND [TOOL COMMAND]...: times the commands of a case
# in turns and keeps, for each tool, its median time, its peak memory, the
# number of results (lines printed) and whether its results are Quandry's.
row() {
  local name="$1" dir="$2"
  shift 2
  if ! wanted "$name"; then return; fi
  local id
  id="$(printf '%s' "$name" | tr -c 'a-zA-Z0-9' '_')"
  cd "$dir"
  local tools=() commands=()
  while [ $# -gt 0 ]; do
    tools+=("$1")
    commands+=("$2")
    shift 2
  done
  local count=${#tools[@]} c slowest=0 t
  for ((c = 0; c < count; c++)); do
    t="$(seconds "${commands[$c]}")"
    if awk -v a="$t" -v b="$slowest" 'BEGIN { exit !(a > b) }'; then slowest="$t"; fi
  done
  # Quick cases take twenty rounds of three runs; a case with a command of
  # a twentieth of a second or more three rounds of one run.
  local rounds=20 runs=3
  if awk -v t="$slowest" 'BEGIN { exit !(t >= 0.05) }'; then
    rounds=3
    runs=1
  fi
  # The commands take turns, each round starting with the next, so that the
  # machine's drift over the case falls on all alike.
  local round turn
  for ((round = 1; round <= rounds; round++)); do
    for ((turn = 0; turn < count; turn++)); do
      c=$(((round - 1 + turn) % count))
      run_times "${tools[$c]}_$id" "$round" "$runs" "${commands[$c]}" >>"$work/times_${id}_$c.txt"
    done
  done
  local line="$name" reference="$work/results_${id}_0.txt"
  for ((c = 0; c < count; c++)); do
    local out="$work/results_${id}_$c.txt" same=same
    results "${tools[$c]}" "${commands[$c]}" >"$out"
    if [ "$c" -gt 0 ] && ! cmp -s "$out" "$reference"; then same=different; fi
    line="$line"$'\t'"${tools[$c]}=$(median <"$work/times_${id}_$c.txt")"
    line="$line,$(peak "${commands[$c]}"),$({ run "${commands[$c]}" 2>/dev/null || true; } | wc -l | tr -d ' '),$same"
  done
  printf '%s\n' "$line" >>"$results"
  echo "  done: $name" >&2
}

echo "Timing (this takes a while)" >&2

for list in default big; do
  dir="$work/$list"
  words="$work/$list.txt"
  # What each program costs before it reads a word: the floor under every
  # row below (no word has fifteen z's; grep reads an empty file).
  row "$list: start-up, no word read" "$dir" quandry "$cli -C $dir pattern zzzzzzzzzzzzzzz" grep "grep q $work/empty.txt"
  # Patterns against grep as a user types them and as a whole-line match.
  for case in 's?o?|^s.o.$|s.o.' '*q*|q|.*q.*' '*ing|ing$|.*ing' '*a*e*i*o*u*|a.*e.*i.*o.*u|.*a.*e.*i.*o.*u.*' \
    '????????????|^.\{12\}$|............' '*||.*'; do
    IFS='|' read -r pattern plain whole <<<"$case"
    row "$list: pattern $pattern" "$dir" quandry "$cli -C $dir pattern '$pattern'" \
      quandry-1t "$cli -C $dir -j1 pattern '$pattern'" \
      grep "grep '$plain' $words" grep-x "grep -x '$whole' $words"
  done
  # The pattern language against grep -E: classes and sets beside the same
  # pattern with '?' for them, letters in any order beside the anagram of
  # the same letters (below), length ranges and both-of.
  for case in '[bc]at~[bc]at' '?at~.at' 's@@#~s[aeiou]{2}[^aeiou]' 's???~s...' \
    '#@#@#~[^aeiou][aeiou][^aeiou][aeiou][^aeiou]' '?????~.....' '*[!aeiou]ing~.*[^aeiou]ing' '*?ing~.*.ing' \
    '*[xz]*[jq]*~.*[xz].*[jq].*' '*?*?*~.{2,}' "s<tra>*~s$(any_order tra).*" "<garden>~$(any_order garden)" \
    "*<ing>~.*$(any_order ing)" "3-5:*q*~$(holding q 3 5)" "*q*&8~$(holding q 8 8)"; do
    IFS='~' read -r pattern whole <<<"$case"
    row "$list: pattern $pattern" "$dir" quandry "$cli -C $dir pattern '$pattern'" \
      quandry-1t "$cli -C $dir -j1 pattern '$pattern'" grep-x "grep -xE '$whole' $words"
  done
  # Anagrams: an's phrases of one word.
  for word in garden painters reductions; do
    row "$list: anagram $word" "$dir" quandry "$cli -C $dir anagram $word" an "$an -l 1 $word -d $words"
  done
  # Words from the letters of a Source.
  row "$list: words from stranglie" "$dir" quandry "$cli -C $dir complex '*' -s stranglie" \
    an "$an -w stranglie -d $words" wordplay "$wordplay stranglie -lxs -f $words"
done

# Phrase anagrams: every set of words that uses the Source exactly, on all
# threads and on one.
phrase_row() {
  local list="$1" letters="$2" words="$work/$1.txt"
  row "$list: phrases $letters (${#letters})" "$work/$list" \
    quandry "$cli -C $work/$list complex '!' -s $letters --no-permutations" \
    quandry-1t "$cli -C $work/$list -j1 complex '!' -s $letters --no-permutations" \
    an "$an $letters -d $words" wordplay "$wordplay $letters -sia -f $words"
}
for letters in dangerous lettersgames wordgamesolver parliamentarian antagonistically characteristically \
  telecommunications; do
  phrase_row vowels "$letters"
done
for letters in dangerous stranglie lettersgames wordgamesolver parliamentarian; do
  phrase_row big-vowels "$letters"
done
# On the whole lists the sets differ (wordplay leaves out words without a
# vowel): the sizes are shown, not a ratio.
phrase_row default characteristically
phrase_row big dangerous

# Answers ranked by their scores or longest first, and above a floor,
# against the same search unranked (the "unranked" tool of these rows): on
# the big list, a plain list whose words all score 50, on SCOWL's lists up to
# size 95 with their scores (410,000 words, a score for each; a floor of 70
# keeps the words of size 30 and below), and the phrase search with the best
# 100 kept.
mkdir "$work/scored"
"$cli" wordlist --size 95 --spelling american --scores >"$work/scored.txt"
"$cli" build --one-letter-words ai -o "$work/scored/master.lex" "$work/scored.txt" 2>/dev/null
for list in big scored; do
  for pattern in '*' '*ing' 'c?t'; do
    for option in --sort=score --sort=length --min-score=50 --min-score=70; do
      row "$list: $option $pattern" "$work/$list" quandry "$cli -C $work/$list pattern $option '$pattern'" \
        unranked "$cli -C $work/$list pattern '$pattern'"
    done
  done
done
row "default: telecommunications --max=100" "$work/default" \
  quandry "$cli -C $work/default complex '!' -s telecommunications --use-all --no-permutations --sort=score --max=100" \
  unranked "$cli -C $work/default complex '!' -s telecommunications --use-all --no-permutations"

# --- the table
cell() { # cell TOOL FIELD (1 time, 2 peak, 3 results, 4 same): from the tool's entry of the row
  printf '%s' "$entries" | tr '\t' '\n' | awk -F'[=,]' -v k="$1" -v f="$2" '$1 == k { print $(f + 1) }'
}
echo
echo "Times (median ms):"
printf '%-40s' "case"
for tool in "${columns[@]}"; do printf ' %10s' "$tool"; done
printf '  %-22s %s\n' "quandry / best peer" "results (lines; * not the same set as quandry's)"
while IFS= read -r line; do
  name="${line%%$'\t'*}"
  entries="${line#*$'\t'}"
  printf '%-40s' "$name"
  best="" bestname="" comparable=yes sizes=""
  for tool in "${columns[@]}"; do
    t="$(cell "$tool" 1)"
    if [ -z "$t" ]; then
      printf ' %10s' "-"
      continue
    fi
    awk -v v="$t" 'BEGIN { printf " %10.2f", v * 1000 }'
    mark=""
    if [ "$(cell "$tool" 4)" != same ]; then mark="*"; fi
    sizes="$sizes${sizes:+/}$(cell "$tool" 3)$mark"
    case "$tool" in quandry*) continue ;; esac
    if [ -n "$mark" ]; then comparable=no; fi
    if [ -z "$best" ] || awk -v a="$t" -v b="$best" 'BEGIN { exit !(a < b) }'; then
      best="$t"
      bestname="$tool"
    fi
  done
  ratio="-"
  if [ "$comparable" = yes ] && [ -n "$best" ]; then
    ratio="$(awk -v q="$(cell quandry 1)" -v b="$best" 'BEGIN { printf "%.2f", q / b }')"
    if [ -n "$(cell quandry-1t 1)" ]; then
      ratio="$ratio $(awk -v q="$(cell quandry-1t 1)" -v b="$best" 'BEGIN { printf "(1t %.2f)", q / b }')"
    fi
    ratio="$ratio $bestname"
  fi
  printf '  %-22s %s\n' "$ratio" "$sizes"
done <"$results"

echo
echo "Peak memory (max RSS, MiB) of each command itself:"
printf '%-40s' "case"
for tool in "${columns[@]}"; do printf ' %10s' "$tool"; done
echo
while IFS= read -r line; do
  name="${line%%$'\t'*}"
  entries="${line#*$'\t'}"
  printf '%-40s' "$name"
  for tool in "${columns[@]}"; do
    kib="$(cell "$tool" 2)"
    if [ -z "$kib" ]; then printf ' %10s' "-"; else awk -v k="$kib" 'BEGIN { printf " %10.1f", k / 1024 }'; fi
  done
  echo
done <"$results"

echo
echo "Ranked against unranked (median ms of each, their ratio, peak MiB of each):"
while IFS= read -r line; do
  name="${line%%$'\t'*}"
  entries="${line#*$'\t'}"
  if [ -z "$(cell unranked 1)" ]; then continue; fi
  awk -v n="$name" -v q="$(cell quandry 1)" -v u="$(cell unranked 1)" -v qm="$(cell quandry 2)" -v um="$(cell unranked 2)" \
    'BEGIN { printf "  %-40s %9.2f %9.2f %6.2f %8.1f %8.1f\n", n, q * 1000, u * 1000, q / u, qm / 1024, um / 1024 }'
done <"$results"

echo
if [ -s "$warnings" ]; then
  # By kind, and the rows each kind came from (a row's commands are named tool_case).
  echo "hyperfine's warnings, by kind (the start-up rows find nothing: their non-zero exits are expected):"
  sed -e 's/ (.*//' "$warnings" | awk -F': ' '{ n[$2]++; sub(/^ +/, "", $1); split($1, w, "_"); if (!((w[1] ":" $2) in seen)) { seen[w[1] ":" $2] = 1; t[$2] = t[$2] " " w[1] } }
    END { for (k in n) printf "  %4d  %s (from%s)\n", n[k], k, t[k] }' | sort -rn
else
  echo "hyperfine gave no warnings."
fi

# --- the full-screen program against the command line: the same phrase
# search with an output file open, timed from F10 to "-Search Completed-".
screen_seconds() {
  local letters="$1"
  local t="tmux -L $tmux_socket"
  rm -f "$work/screen/"*.{} "$work/screen/out.txt"
  $t kill-server 2>/dev/null || true
  $t new-session -d -x 80 -y 25 "cd '$work/screen' && exec '$quandry' -C '$work/screen'"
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
  (cd "$work/screen" && "$cli" -C "$work/screen" complex '!' -s "$letters" --no-permutations >cli.txt)
  end=$(date +%s%N)
  awk -v ns="$((end - start))" 'BEGIN { printf "%.3f", ns / 1e9 }'
}
screen_words=(wordgamesolver parliamentarian antagonistically characteristically)
if wanted screen; then
  echo
  echo "The full-screen program against the command line (the same phrase search, medians of 9 interleaved runs;"
  echo "the screen into its output file, timed in tmux from F10 until \"-Search Completed-\" less what tmux takes to pass a key"
  echo "and show the screen; the command line into a file):"
else
  screen_words=()
fi
cp "$build/master.lex" "$work/screen/master.lex"
for letters in "${screen_words[@]}"; do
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
echo "Machine: $(lscpu | awk -F': *' '/Model name/ { print $2; exit }'), $(nproc) cores this run may use" \
  "(quandry-cli: $threads search threads), $(free -g | awk '/^Mem:/ { print $2 }') GiB RAM; $(date -u +%Y-%m-%d);" \
  "$(hyperfine --version), $($an --version 2>&1 | head -n1), wordplay" \
  "$(dpkg-query -W -f '${Version}' wordplay 2>/dev/null || echo '?')"
echo "Words: $(wc -l <"$work/default.txt") in the default dictionary ($(wc -l <"$work/vowels.txt") with a vowel)," \
  "$(wc -l <"$work/big.txt") in the big list ($(wc -l <"$work/big-vowels.txt") with a vowel; wamerican-insane, a-z," \
  "1 to 15 letters)."
