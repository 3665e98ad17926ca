#!/usr/bin/env bash
# A damaged dictionary on a real terminal: a word search and a phrase search
# each list what they found, then a box names the file and its first fault,
# once, before the end of the search; a sound dictionary shows no box.
set -euo pipefail
source "$(dirname "$0")/tmux_lib.sh"
tmux_program_test "$@"
head -c 100000 "$master" >"$dir/master.lex"

tmux_start 80 25 "$dir" "$quandry"
tmux_wait_for "SELECT OPTION"

# The Word Pattern Solver: the matches, then the box, then the end.
solve_damaged() {  # PATTERN
  tmux_type "$1"
  tmux_send Enter
  tmux_wait_for "A damaged dictionary was searched:"
  expect_contains "$(tmux_screen)" "$dir/master.lex" "the box"
  expect_contains "$(tmux_screen)" "at offset 792: slot (8, 'q') points past the end" "the box"
  expect_contains "$(tmux_screen)" "Its words may be missing from the results." "the box"
  expect_not_contains "$(tmux_screen)" "-Search Completed-" "the screen under the box"
  tmux_send Enter
  tmux_wait_for "-Search Completed-"
  expect_not_contains "$(tmux_screen)" "A damaged dictionary" "the screen after the box"
}
tmux_send 3
tmux_wait_for "Enter Pattern:"
solve_damaged 's?o?'
expect_contains "$(tmux_row 3)" "Matches" "the counter"
tmux_send Enter
tmux_wait_for "Enter Pattern:"
tmux_send Escape
tmux_wait_for "- MAIN MENU -"

# A phrase search with a Source: the subsets' dictionary is named.
tmux_send 1
tmux_wait_for "SEARCH DATA:"
tmux_type '* *'
tmux_send Enter
tmux_type 'tomriddle'
tmux_send Enter Space Enter Space F10  # Use All Source, No Permutations: 28 phrases, one page
tmux_wait_for "A damaged dictionary was searched:" 30
expect_contains "$(tmux_screen)" "$dir/master.lex" "the box of the phrase search"
tmux_send Enter
tmux_wait_for "-Search Completed-"
tmux_send Enter
tmux_wait_for "SEARCH DATA:"
tmux_send Escape
tmux_wait_for "- MAIN MENU -"

# The same search on the sound dictionary: no box.
cp "$master" "$dir/master.lex"
tmux_send 3
tmux_wait_for "Enter Pattern:"
tmux_type 's?o?'
tmux_send Enter
tmux_wait_for "-Search Completed-"
expect_not_contains "$(tmux_screen)" "damaged" "the screen of a sound dictionary"
tmux_send Enter Escape
quit_from_menu
