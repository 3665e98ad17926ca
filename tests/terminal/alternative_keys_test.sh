#!/usr/bin/env bash
# Every action stays within reach on a terminal that keeps the function keys
# or Alt to itself: Alt-1 ... Alt-0 (and ESC with the digit at once) act as
# F1 ... F10, and Ctrl-F, Ctrl-N, Ctrl-A, Ctrl-P, Ctrl-W and Ctrl-O as Alt-F,
# Alt-N, Alt-A, Alt-P, Alt-W and Alt-C, at the menu and in the fields.
set -euo pipefail
source "$(dirname "$0")/tmux_lib.sh"
tmux_program_test "$@"

mkdir "$dir/data" "$dir/home"
printf '%s\n' at eat tea aster rates stare tears tread safer \
  | "$cli" build -o "$dir/data/fixture.lex" - 2>/dev/null
# Nothing of the machine's own installation or home comes in.
tmux_start 80 25 "$dir" env HOME="$dir/home" XDG_DATA_DIRS="$dir/none" "$quandry" -C "$dir/data"
tmux_wait_for "SELECT OPTION"
menu=$(tmux_screen)

# Alt-1, and ESC with 1 at once, show the switch help as F1 does.
for keys in "M-1" "Escape 1"; do
  tmux_send $keys
  tmux_wait_for "Quandry accepts the following command line switches"
  tmux_send Enter
  tmux_wait_gone "command line switches"
  expect_eq "$menu" "$(tmux_screen)" "the menu after $keys"
done

# The Ctrl jumps from the menu; Ctrl-F there rings the bell as Alt-F does.
jump_from_menu() {  # KEY TITLE
  tmux_send "$1"
  tmux_wait_for "$2"
  tmux_send Escape
  tmux_wait_for "- MAIN MENU -"
}
jump_from_menu C-a "- Anagram Solver -"
jump_from_menu C-p "- Word Pattern Solver -"
jump_from_menu C-w "- Word Pattern Solver -"
jump_from_menu C-o "SEARCH DATA:"
tmux_send C-n
tmux_wait_for "- Update User Dictionary -"
tmux_send Escape
tmux_wait_gone "- Update User Dictionary -"
tmux_send C-f
tmux_wait_info '#{window_bell_flag}' 1
expect_eq "$menu" "$(tmux_screen)" "the menu after Ctrl-F"

# In the Complex Search: Alt-1 is the field's help, Alt-3 clears the form,
# Alt-0 and ESC 0 search.
tmux_send C-o
tmux_wait_for "SEARCH DATA:"
tmux_send M-1
tmux_wait_for "Enter the Word Pattern."
tmux_send Enter
tmux_wait_gone "Enter the Word Pattern."
tmux_type '?????*'
tmux_send Enter
tmux_type 'tredfasia'
tmux_send M-3
tmux_wait_for "Pattern [ "
expect_not_contains "$(tmux_screen)" "tredfasia" "the form after Alt-3"
for keys in "M-0" "Escape 0"; do
  tmux_send C-DC
  tmux_type '?????*'
  tmux_send Enter C-DC
  tmux_type 'tredfasia'
  tmux_send $keys
  tmux_wait_for "-Search Completed-"
  expect_contains "$(tmux_row 3)" "6 Matches" "the counter after $keys"
  expect_eq "  aster              rates              safer              stare" \
    "$(tmux_row 5 | sed 's/ *$//')" "list row 5 after $keys"
  tmux_send Enter
  tmux_wait_for "SEARCH DATA:"
done

# In a field: Ctrl-F and Ctrl-N open their dialogs over the form and come
# back to it.
tmux_send C-f
tmux_wait_for "- Redirect Output to File -"
tmux_send Escape
tmux_wait_gone "- Redirect Output to File -"
tmux_wait_for "SEARCH DATA:"
tmux_send C-n
tmux_wait_for "- Update User Dictionary -"
tmux_type 'teat'
tmux_send Enter Escape
tmux_wait_gone "- Update User Dictionary -"
expect_eq "teat" "$(tr -d '\r' <"$dir/data/quandry.usr")" "the word Ctrl-N added"

# The Ctrl jumps from a field go straight to the other screen.
tmux_send C-a
tmux_wait_for "- Anagram Solver -"
tmux_type 'tae'
tmux_send Enter
tmux_wait_for "-Search Completed-"
expect_contains "$(tmux_row 3)" "2 Matches" "the anagrams of tae"
tmux_send Enter
tmux_wait_for "Enter Pattern:"
tmux_send C-w
tmux_wait_for "- Word Pattern Solver -"
tmux_send C-o
tmux_wait_for "SEARCH DATA:"
tmux_send C-p
tmux_wait_for "- Word Pattern Solver -"
tmux_type 't*'
tmux_send Enter
tmux_wait_for "-Search Completed-"
expect_contains "$(tmux_row 3)" "4 Matches" "the words of t*"
expect_eq "  tea                tears              tread              teat" "$(tmux_row 5 | sed 's/ *$//')" \
  "the words of t*, the one Ctrl-N added last"
tmux_send Enter Escape
quit_from_menu
