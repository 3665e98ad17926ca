#!/usr/bin/env bash
# The progress entry of a threaded phrase search on a real terminal, with an
# output file open: it shows the phrase a thread is trying, several words
# deep, not only the first word the search handed out. The Source's q has
# no word to go into, so no phrase is ever listed and the entry stays at the
# first place of the list while the search runs.
set -euo pipefail
source "$(dirname "$0")/tmux_lib.sh"
tmux_program_test "$@"
cp "$master" "$dir/master.lex"

tmux_start 80 25 "$dir" "$quandry"
tmux_wait_for "SELECT OPTION"
tmux_send 1
tmux_wait_for "SEARCH DATA:"
tmux_send M-f
tmux_wait_for "- Redirect Output to File -"
tmux_type 'progress.out'
tmux_send Enter
tmux_wait_for "File: progress.out"
tmux_type '!'
tmux_send Enter
tmux_type 'qstonelderptsghnreolymdc'
tmux_send F10
tmux_wait_for "-Searching Dictionaries-" 30

# True when the first place of the list shows three words or more.
deep_entry() {
  local entry
  entry=$(tmux_row 5 | cut -c3-37)
  # shellcheck disable=SC2086
  set -- $entry
  [ $# -ge 3 ]
}
_poll_until 10 deep_entry || fail "the progress entry never showed a phrase three words deep"
expect_not_contains "$(tmux_screen)" "-Search Completed-" "the screen while the entry is checked"
tmux_send Escape
tmux_wait_for "-Search Aborted-" 5
expect_eq "" "$(cat "$dir/progress.out")" "the output file: a progress entry is never written"
tmux_send Enter
tmux_wait_for "SEARCH DATA:"
tmux_send Escape
quit_from_menu
