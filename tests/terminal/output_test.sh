#!/usr/bin/env bash
# The output file on a real terminal: a relative name is taken from the
# directory quandry was started in, not from its data folder; a search
# refused for want of a dictionary still closes the file, so a later search
# writes nothing into it.
set -euo pipefail
source "$(dirname "$0")/tmux_lib.sh"
tmux_program_test "$@"
mkdir "$dir/start" "$dir/data"

tmux_start 80 25 "$dir/start" "$quandry" -C "$dir/data"
tmux_wait_for "SELECT OPTION"
tmux_send 3
tmux_wait_for "- Word Pattern Solver -"

# Alt-F x.out, then a search in a folder with no dictionary: the box.
tmux_send M-f
tmux_wait_for "- Redirect Output to File -"
tmux_type 'x.out'
tmux_send Enter
tmux_wait_for "File: x.out"
tmux_type 's?o?'
tmux_send Enter
tmux_wait_for "Quandry was unable to find a dictionary."
tmux_send Enter
tmux_wait_gone "unable to find a dictionary"
[ -f "$dir/start/x.out" ] || fail "x.out is not in the start directory"
[ ! -e "$dir/data/x.out" ] || fail "x.out went into the data folder"

# A word added and searched for: it is listed, and the file stays empty.
tmux_send M-n
tmux_wait_for "- Update User Dictionary -"
tmux_type 'sxox'
tmux_send Enter Escape
tmux_wait_gone "- Update User Dictionary -"
tmux_type 's?o?'
tmux_send Enter
tmux_wait_for "-Search Completed-"
expect_contains "$(tmux_row 5)" "sxox" "the list"
expect_eq "" "$(cat "$dir/start/x.out")" "the output file of the refused search"
tmux_send Enter Escape
quit_from_menu
