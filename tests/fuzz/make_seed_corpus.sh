#!/usr/bin/env bash
# Writes the seed corpus of fuzz_dictionary: a small input head (mode and
# minimum length, pattern, Source letters, start letter as a byte value,
# poll interval, ESC poll) followed by dictionary files made with
# quandry-cli build.
# Usage: make_seed_corpus.sh QUANDRY_CLI [CORPUS_DIR]
set -euo pipefail
cli="$1"
here="$(cd "$(dirname "$0")" && pwd)"
corpus="${2:-$here/corpus}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$corpus"

# Pattern characters are indices into "abcdefghijklmnopqrstuvwxyz?*".
code() {
  local text="$1" out="" c i
  for ((i = 0; i < ${#text}; i++)); do
    c="${text:i:1}"
    case "$c" in
      '?') out+='\x1a' ;;
      '*') out+='\x1b' ;;
      *) out+="$(printf '\\x%02x' $(($(printf '%d' "'$c") - 97)))" ;;
    esac
  done
  printf '%s' "$out"
}

# seed NAME FLAGS PATTERN SOURCE START POLL ESC FILE
seed() {
  local name="$1" flags="$2" pattern="$3" source="$4" start="$5" poll="$6" esc="$7" file="$8"
  {
    printf "\\x$(printf '%02x' "$flags")\\x$(printf '%02x' "${#pattern}")$(code "$pattern")"
    printf "\\x$(printf '%02x' "${#source}")$(code "$source")"
    printf "\\x$(printf '%02x' "$start")\\x$(printf '%02x' "$poll")\\x$(printf '%02x' "$esc")"
    cat "$file"
  } >"$corpus/$name"
}

printf 'an\nas\nat\nten\n' >"$work/example.txt"
printf '%s\n' a i ab an at abc arc bat cab eat ing sad tea able abxc rain shod shoe slow snap tree \
  axbyc bring sword danger gander garden ranged string singing abcdefghijklmno abcdefghijklmnp >"$work/small.txt"
"$cli" build -o "$work/example.lex" "$work/example.txt" 2>/dev/null
"$cli" build -o "$work/small.lex" "$work/small.txt" 2>/dev/null
printf 'cat\r\ndog\nemu\r\n\r\nabcdefghijklmnopqrstuvwxyz\ntea' >"$work/user.txt"
: >"$work/empty"

seed example-a-star 0 'a*' '' 0 0 0 "$work/example.lex"
seed small-ing 0 '*ing' '' 0 0 0 "$work/small.lex"
seed small-pattern 0 's?o?' '' 0 0 0 "$work/small.lex"
seed small-anagram 1 'nerdag' '' 0 0 0 "$work/small.lex"
seed small-anagram-star 1 'abc*' '' 0 0 0 "$work/small.lex"
seed small-source 0 '*' 'tea' 0 0 0 "$work/small.lex"
seed small-source-start 0 '?*' 'abcdefghijklmnoprst' 110 0 0 "$work/small.lex"
seed small-minimum 20 'a*' '' 0 0 0 "$work/small.lex"
seed small-escape 0 '*' '' 0 3 2 "$work/small.lex"
seed small-pieces 0 'a*?b*c*' '' 0 0 0 "$work/small.lex"
seed small-x-star 0 '*x*' '' 0 7 0 "$work/small.lex"
seed user-lines 0 '*' 'tacedog' 0 0 0 "$work/user.txt"
seed empty 0 '*' '' 0 0 0 "$work/empty"
echo "seeds written to $corpus" >&2
