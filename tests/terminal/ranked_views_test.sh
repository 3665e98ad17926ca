#!/usr/bin/env bash
# The ranked views on a real terminal: after a search F5 lists its matches by
# score, F6 longest first and F7 above a floor typed in a dialog (and Alt-5,
# Alt-7 for terminals that keep the F-keys); the keys are named on the
# status line; any other key gives the prompt as before.
set -euo pipefail
source "$(dirname "$0")/tmux_lib.sh"
tmux_program_test "$@"

printf '%s\n' 'at;40' 'eat;90' 'tea;60' 'ate;60' 'seat;20' 'teas;90' 'east;60' 'sated;75' \
  | "$cli" build -o "$dir/fixture.lex" - 2>/dev/null

tmux_start 80 25 "$dir" "$quandry"
tmux_wait_for "SELECT OPTION"
tmux_send 3
tmux_wait_for "- Word Pattern Solver -"
tmux_type '*'
tmux_send Enter
tmux_wait_for "-Search Completed-"
expect_eq "  at                 ate                eat                tea" "$(tmux_row 5 | sed 's/ *$//')" \
  "found order"
expect_contains "$(tmux_row 25)" "F5-SCORE F6-LENGTH F7-FLOOR"

tmux_send F5
tmux_wait_for "BY SCORE"
tmux_wait_for "-Search Completed-"
expect_eq "  eat                teas               sated              ate" "$(tmux_row 5 | sed 's/ *$//')" \
  "by score, ties as found"
expect_eq "  tea                east               at                 seat" "$(tmux_row 6 | sed 's/ *$//')" \
  "by score, row 6"

tmux_send F6
tmux_wait_for "LONGEST FIRST"
expect_eq "  sated              east               seat               teas" "$(tmux_row 5 | sed 's/ *$//')" \
  "longest first"

# Alt-7 is F7: the floor's dialog; 75 lists the words of 75 and more.
tmux_send M-7
tmux_wait_for "- Score Floor -"
tmux_type '75'
tmux_send Enter
tmux_wait_for "LONGEST FIRST, SCORE 75+"
tmux_wait_for "-Search Completed-"
expect_eq "  sated              teas               eat" "$(tmux_row 5 | sed 's/ *$//')" "above the floor"
expect_contains "$(tmux_row 3)" "3 Matches"

# Any other key: the prompt, the list and the keys gone.
tmux_send Enter
tmux_wait_gone "-Search Completed-"
tmux_wait_for "ALT KEYS"
expect_eq "" "$(tmux_row 5 | sed 's/ *$//')" "the list after the prompt"
tmux_send Escape
tmux_wait_for "- MAIN MENU -"
tmux_send x
tmux_wait_exit
