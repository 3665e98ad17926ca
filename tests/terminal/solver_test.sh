#!/usr/bin/env bash
# The solvers on a real terminal: a pattern search listed with its counter,
# ESC during a long search, output sent to a file, and a word added with
# Alt-N that the next search finds.
set -euo pipefail
source "$(dirname "$0")/tmux_lib.sh"
tmux_program_test "$@"

printf '%s\n' a at cat dog shod shoe slow spa sofa zebra \
  | "$cli" build -o "$dir/fixture.lex" - 2>/dev/null

tmux_start 80 25 "$dir" "$quandry"
tmux_wait_for "SELECT OPTION"

# 3, s?o?, Enter: the three matches in the first list row, the counter on row 3.
tmux_send 3
tmux_wait_for "- Word Pattern Solver -"
tmux_type 's?o?'
tmux_send Enter
tmux_wait_for "-Search Completed-"
expect_eq "  shod               shoe               slow" "$(tmux_row 5 | sed 's/ *$//')" "list row 5"
expect_eq "Enter Pattern: s?o?                                               3 Matches" \
  "$(tmux_row 3 | sed 's/ *$//')" "row 3"
tmux_send Enter
tmux_wait_gone "-Search Completed-"

# Alt-F sends the next search to a file; it holds the matches with CR LF line ends.
tmux_send M-f
tmux_wait_for "- Redirect Output to File -"
tmux_type 'found.out'
tmux_send Enter
tmux_wait_for "File: found.out"
tmux_type 's*'
tmux_send Enter
tmux_wait_for "-Search Completed-"
expect_eq "$(printf 'spa\r\nshod\r\nshoe\r\nslow\r\nsofa\r\n')" \
  "$(cat "$dir/found.out")" "the output file"
tmux_send Enter
tmux_wait_gone "-Search Completed-"

# Alt-N adds a word; the next search finds it in the user dictionary.
tmux_send M-n
tmux_wait_for "- Update User Dictionary -"
tmux_type 'Shaw'
tmux_send Enter Escape
tmux_wait_gone "- Update User Dictionary -"
expect_eq "$(printf 'shaw\r\n')" "$(cat "$dir/quandry.usr")" "the user dictionary"
tmux_type 'sh*'
tmux_send Enter
tmux_wait_for "-Search Completed-"
expect_eq "  shod               shoe               shaw" "$(tmux_row 5 | sed 's/ *$//')" "list row 5"
tmux_type 'xx'
tmux_send Escape
tmux_wait_for "- MAIN MENU -"

# ESC during a long search: many dictionaries (links to one) read one after
# another, each decoded word by word (no rare letter to pass over the words
# with): some seconds in all, so that ESC always comes while it reads.
for n in $(seq 1 2000); do ln "$master" "$dir/copy$n.lex"; done
tmux_send 3
tmux_wait_for "Enter Pattern:"
tmux_type '*y*y*y*y*'
tmux_send Enter
tmux_wait_for "-Searching Dictionaries-"
tmux_send Escape
tmux_wait_for "-Search Aborted-"
tmux_send Enter
tmux_wait_gone "-Search Aborted-"
tmux_send Escape
quit_from_menu
