#!/usr/bin/env bash
# The Complex Search on a real terminal: the form filled in and searched,
# the switch row of a multi-word pattern, phrases listed, and ESC in the
# middle of a long "!" search.
set -euo pipefail
source "$(dirname "$0")/tmux_lib.sh"
tmux_program_test "$@"

printf '%s\n' at eat tea aster rates stare tears tread safer xylophone \
  | "$cli" build -o "$dir/fixture.lex" - 2>/dev/null

tmux_start 80 25 "$dir" "$quandry"
tmux_wait_for "SELECT OPTION"
tmux_send 1
tmux_wait_for "SEARCH DATA:"
expect_contains "$(tmux_row 12)" "Include ["

# A one-word pattern with a Source and an Exclude letter.
tmux_type '?????*'
tmux_send Enter
tmux_type 'tredfasia'
tmux_send Enter Enter
tmux_type 'df'
tmux_send F10
tmux_wait_for "-Search Completed-"
expect_eq "  aster              rates              stare              tears" \
  "$(tmux_row 5 | sed 's/ *$//')" "list row 5"
expect_contains "$(tmux_row 3)" "4 Matches"
tmux_send Enter

# The form comes back as it was; a blank in the pattern brings the switch row.
tmux_wait_for "SEARCH DATA:"
expect_contains "$(tmux_row 8)" "Pattern [?????*"
expect_contains "$(tmux_row 10)" "Source  [tredfasia"
tmux_send C-DC
tmux_type '* *'
tmux_send Enter
tmux_wait_for "Use All Source: ["
expect_contains "$(tmux_row 14)" "No Permutations: ["
tmux_send C-DC
tmux_type 'teatea'
tmux_send Enter Enter Enter F10
tmux_wait_for "-Search Completed-"
expect_eq "  at at                                  at eat" "$(tmux_row 5 | sed 's/ *$//')" "phrase row 5"
expect_eq "  tea tea" "$(tmux_row 9 | sed 's/ *$//')" "phrase row 9"
expect_contains "$(tmux_row 3)" "9 Matches"
tmux_send Enter
tmux_wait_for "SEARCH DATA:"
tmux_send Escape
tmux_wait_for "- MAIN MENU -"

# ESC in the middle of a long "!" search over the default dictionary.
rm "$dir/fixture.lex"
cp "$master" "$dir/master.lex"
tmux_send 1
tmux_wait_for "SEARCH DATA:"
tmux_type '!'
tmux_send Enter
tmux_type 'qwertyuiopasdfghjklzxcvbnmqwertyuiopasdf'
tmux_send F10
tmux_wait_for "-Searching Dictionaries-" 30
sleep 1
expect_not_contains "$(tmux_screen)" "-Search Completed-" "the screen of the long search"
tmux_send Escape
tmux_wait_for "-Search Aborted-" 2
# The search ran over several threads; none outlives it.
program=$(pgrep -P "$(tmux_info '#{pane_pid}')" -x quandry)
expect_eq 1 "$(ls "/proc/$program/task" | wc -l)" "threads after the abort"
tmux_send Enter
tmux_wait_for "SEARCH DATA:"
tmux_send Escape
quit_from_menu
expect_eq "master.lex" "$(cd "$dir" && echo *)" "files left after the exit"
