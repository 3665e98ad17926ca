#!/usr/bin/env bash
# Configures the project with word-list options it must refuse, on a small
# tree laid out as the scowl package lays out its lists, and checks that
# cmake stops with the message that says what to do.
#   word_list_options_test.sh SOURCE_DIR
set -uo pipefail
source="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/empty" "$work/scowl"
touch "$work/scowl/english-words.10" "$work/scowl/english-words.60" "$work/scowl/british-words.10" \
      "$work/scowl/english-abbreviations.70" "$work/scowl/american-proper-names.50"
failures=0

# refused NAME MESSAGE CMAKE_ARGUMENTS...: configuring fails and says MESSAGE.
refused() {
  local name="$1" message="$2"
  shift 2
  local output
  if output="$(cmake -S "$source" -B "$work/build-$name" "$@" 2>&1)"; then
    echo "FAIL $name: configuring succeeded" >&2
    failures=$((failures + 1))
  elif [[ "$(tr -s ' \n' '  ' <<<"$output")" != *"$message"* ]]; then
    echo "FAIL $name: expected \"$message\" in:" >&2
    echo "$output" >&2
    failures=$((failures + 1))
  fi
}

refused no-package "has none: install it (apt-get install scowl)" -DQUANDRY_SCOWL_DIR="$work/empty"
refused size "the scowl package in $work/scowl has the sizes 10 60" \
  -DQUANDRY_SCOWL_DIR="$work/scowl" -DQUANDRY_WORDLIST_SIZE=70
refused spelling "the scowl package in $work/scowl has the spellings british" \
  -DQUANDRY_SCOWL_DIR="$work/scowl" -DQUANDRY_WORDLIST_SIZE=60 -DQUANDRY_WORDLIST_SPELLING=american
refused no-list "QUANDRY_WORDLIST: no word list $work/missing.txt" -DQUANDRY_WORDLIST="$work/missing.txt"

# A size and spelling the tree has are taken.
if ! output="$(cmake -S "$source" -B "$work/build-good" -DQUANDRY_SCOWL_DIR="$work/scowl" \
                 -DQUANDRY_WORDLIST_SIZE=10 -DQUANDRY_WORDLIST_SPELLING=british 2>&1)"; then
  echo "FAIL good: configuring failed:" >&2
  echo "$output" >&2
  failures=$((failures + 1))
fi
[ "$failures" -eq 0 ]
