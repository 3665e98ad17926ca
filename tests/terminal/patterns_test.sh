#!/usr/bin/env bash
# The pattern characters past '?' and '*' on a real terminal: typed into
# both solvers and the Complex Search form and searched, a malformed pattern
# refused in a box that says where, and the second help page that F1 in a
# pattern's help box opens.
set -euo pipefail
source "$(dirname "$0")/tmux_lib.sh"
tmux_program_test "$@"

printf '%s\n' at bat cat cot dog eat tea shod shoe slow satin start stray \
  | "$cli" build -o "$dir/fixture.lex" - 2>/dev/null

tmux_start 80 25 "$dir" "$quandry"
tmux_wait_for "SELECT OPTION"

# The Word Pattern Solver: a set first, and letters in any order.
tmux_send 3
tmux_wait_for "- Word Pattern Solver -"
tmux_type '[bc]at'
tmux_send Enter
tmux_wait_for "-Search Completed-"
expect_eq "  bat                cat" "$(tmux_row 5 | sed 's/ *$//')" "list row 5 of [bc]at"
tmux_send Enter
tmux_wait_gone "-Search Completed-"
tmux_type 's<TRA>*&5-:*'
tmux_send Enter
tmux_wait_for "-Search Completed-"
expect_eq "  start              stray" "$(tmux_row 5 | sed 's/ *$//')" "list row 5 of s<tra>*&5-:*"
tmux_send Enter
tmux_wait_gone "-Search Completed-"

# A malformed pattern: a box that says what and where, then a fresh prompt.
tmux_type 'ab[cd'
tmux_send Enter
tmux_wait_for "Your Pattern cannot be searched at character 3:"
expect_contains "$(tmux_screen)" "The [ has no ] to close it."
expect_contains "$(tmux_screen)" "    ab[cd"
tmux_send Enter
tmux_wait_gone "Your Pattern cannot be searched"

# F1 shows the help as it always was, F1 in it the second page.
tmux_send F1
tmux_wait_for "Enter the Word Pattern."
expect_contains "$(tmux_screen)" "F1-More"
tmux_send F1
tmux_wait_for "More wild cards:"
expect_contains "$(tmux_screen)" "[bc]at would match 'bat', 'cat'"
tmux_send Enter
tmux_wait_gone "More wild cards:"
tmux_send Escape
tmux_wait_for "- MAIN MENU -"

# The Anagram Solver: a vowel tile; '<' means nothing there and is refused.
tmux_send 2
tmux_wait_for "- Anagram Solver -"
tmux_type 't<@c'
tmux_send Enter
tmux_wait_for "-Search Completed-"
expect_eq "  cat                cot" "$(tmux_row 5 | sed 's/ *$//')" "list row 5 of t@c"
expect_contains "$(tmux_row 3)" "Enter Pattern: t@c "
tmux_send Enter
tmux_wait_gone "-Search Completed-"
tmux_send F1
tmux_wait_for "Enter the Pattern for the Anagram"
tmux_send F1
tmux_wait_for "More wild cards, each for one letter:"
tmux_send Enter
tmux_wait_gone "More wild cards"
tmux_send Escape
tmux_wait_for "- MAIN MENU -"

# The Complex Search: a class in each word of a phrase, and its help's second page.
tmux_send 1
tmux_wait_for "SEARCH DATA:"
tmux_send F1
tmux_wait_for "Enter the Word Pattern."
tmux_send F1
tmux_wait_for "More wild cards, in every word of the pattern:"
tmux_send Enter
tmux_wait_gone "More wild cards"
tmux_type '[!e]? [^a]@#'
tmux_send Enter
tmux_wait_for "Use All Source: ["
tmux_type 'teatea'
tmux_send Enter Enter F10
tmux_wait_for "-Search Completed-"
expect_eq "  at eat" "$(tmux_row 5 | sed 's/ *$//')" "phrase row 5"
expect_contains "$(tmux_row 3)" "1 Matches"
tmux_send Enter
tmux_wait_for "SEARCH DATA:"
tmux_send Escape
quit_from_menu
