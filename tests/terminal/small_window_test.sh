#!/usr/bin/env bash
# A window too small for the screen: ESC or Ctrl-C at its notice ends the
# program as the normal exit does (status 0, subsets removed, the terminal
# and the shell's screen back); while a search runs, ESC there stops the
# search, in the middle of the reading and at a full page alike, and the
# program goes on.
set -euo pipefail
source "$(dirname "$0")/tmux_lib.sh"
tmux_program_test "$@"
notice="Please make the window at least 80 x 25"

mkdir "$dir/data" "$dir/home"
cp "$master" "$dir/data/master.lex"
cp "$quandry" "$dir/quandry"
tmux_start 80 25 "$dir" env PS1='ready$ ' HOME="$dir/home" XDG_DATA_DIRS="$dir/none" bash --norc --noprofile -i
tmux_wait_for 'ready$'

start_quandry() {
  shell_run 'clear; echo "shell-before"; stty -g > before; ./quandry -C data; echo "status=$?"; stty -g > after'
  tmux_wait_for "SELECT OPTION"
}
expect_clean_end() {  # WHAT
  tmux_wait_for "status=0"
  wait_done
  expect_eq "shell-before" "$(tmux_row 1)" "the shell's first row after $1"
  expect_eq "$(cat "$dir/before")" "$(cat "$dir/after")" "stty settings after $1"
  tmux_wait_info '#{alternate_on},#{cursor_flag},#{keypad_flag}' "0,1,0"
  expect_eq "master.lex" "$(cd "$dir/data" && ls -A | tr '\n' ' ' | sed 's/ $//')" "files left after $1"
}

# At the notice over the end of a phrase search that built subsets: ESC.
start_quandry
tmux_send 1
tmux_wait_for "SEARCH DATA:"
tmux_type '* *'
tmux_send Enter
tmux_type 'tomriddle'
tmux_send Enter Space Enter Space F10
tmux_wait_for "-Search Completed-" 30
test -f "$dir/data/master.{}" || fail "the phrase search built no subsets"
tmux_resize 40 12
tmux_wait_for "${notice:0:40}"
tmux_send Escape
expect_clean_end "ESC at the notice"

# Ctrl-C at the notice over the menu, in a window small from the start.
tmux_resize 80 25
start_quandry
tmux_resize 70 20
tmux_wait_for "$notice"
tmux_send q F10 C-d
sleep 0.2
expect_contains "$(tmux_screen)" "$notice" "the notice after other keys"
tmux_send C-c
expect_clean_end "Ctrl-C at the notice"

# ESC while a long search reads, the window too small: the search stops and
# the program stays, with the output file closed.
tmux_resize 80 25
start_quandry
tmux_send 1
tmux_wait_for "SEARCH DATA:"
tmux_send M-f
tmux_wait_for "- Redirect Output to File -"
tmux_type 'phrases.out'
tmux_send Enter
tmux_wait_for "File: phrases.out"
tmux_type '!'
tmux_send Enter
tmux_type 'qwertyuiopasdfghjklzxcvbnmqwertyuiopasdf'
tmux_send F10
tmux_wait_for "-Searching Dictionaries-" 30
tmux_resize 70 20
tmux_wait_for "$notice"
tmux_send Escape
sleep 0.3
tmux_resize 80 25
tmux_wait_for "-Search Aborted-" 5
expect_not_contains "$(tmux_screen)" "File: phrases.out" "the bottom line after the abort"
tmux_send Enter
tmux_wait_for "SEARCH DATA:"
tmux_send Escape
tmux_wait_for "- MAIN MENU -"

# ESC at a full page's pause, the window too small: the listing stops and the
# solver asks for the next pattern.
tmux_send 3
tmux_wait_for "Enter Pattern:"
tmux_type '*'
tmux_send Enter
tmux_wait_for "-Press a Key to Continue-"
tmux_resize 60 15
tmux_wait_for "${notice:0:60}"
tmux_send Escape
sleep 0.3
tmux_resize 80 25
tmux_wait_gone "-Press a Key to Continue-"
tmux_wait_for "Enter Pattern:"
expect_not_contains "$(tmux_screen)" "status=" "the screen after ESC at the pause"
tmux_send Escape
tmux_wait_for "- MAIN MENU -"
tmux_send x
tmux_wait_for "status=0"
wait_done
rm "$dir/phrases.out"  # where quandry was started, not its data folder
expect_clean_end "the exit after the searches"
