#!/usr/bin/env bash
# The way out on a real terminal: the shell's screen comes back as it was
# before the start; SIGTERM (three at once, in the middle of a long phrase
# search) and SIGINT clean up like every other end: the terminal settings as
# before, the normal screen, no subset file left, and 128 + the signal as the
# exit status. Ctrl-C typed at the keyboard stays an ordinary key.
set -euo pipefail
source "$(dirname "$0")/tmux_lib.sh"
tmux_program_test "$@"
cp "$master" "$dir/master.lex"
cp "$quandry" "$dir/quandry"

tmux_start 80 25 "$dir" env PS1='ready$ ' bash --norc --noprofile -i
tmux_wait_for 'ready$'

# Runs the program with its process id in ./pid, between two looks at stty.
start_quandry() {
  rm -f "$dir/pid"
  shell_run 'clear; echo "shell-before"; stty -g > before; bash -c '\''echo $$ > pid; exec ./quandry'\''; echo "status=$?"; stty -g > after'
  tmux_wait_for "SELECT OPTION"
  wait_for_lines "$dir/pid" 1
}
expect_shell_back() {  # STATUS WHAT
  tmux_wait_for "status=$1"
  wait_done
  expect_eq "shell-before" "$(tmux_row 1)" "the shell's first row after $2"
  expect_not_contains "$(tmux_screen)" "MAIN MENU" "the shell's screen after $2"
  expect_eq "$(cat "$dir/before")" "$(cat "$dir/after")" "stty settings after $2"
  tmux_wait_info '#{alternate_on},#{cursor_flag},#{keypad_flag}' "0,1,0"
  expect_eq "master.lex quandry" "$(cd "$dir" && ls -A | grep -v -e '^before$' -e '^after$' -e '^pid$' -e '^\.' | tr '\n' ' ' | sed 's/ $//')" "files left after $2"
  expect_eq "" "$(cd "$dir" && ls -A | grep -F -e '.{}' -e '.quandry.lock' || true)" "subset and lock files after $2"
}

# A normal end: the shell's text from before the start is back.
start_quandry
tmux_send 5
expect_shell_back 0 "the normal exit"

# Ctrl-C at the menu is a key like any other (the bell); SIGINT sent by kill
# ends the program.
start_quandry
tmux_send C-c
tmux_wait_info '#{window_bell_flag}' 1
expect_contains "$(tmux_screen)" "SELECT OPTION" "the menu after Ctrl-C"
kill -INT "$(cat "$dir/pid")"
expect_shell_back 130 "SIGINT"
expect_contains "$(tmux_screen)" "Quandry Abnormal Termination: Interrupt" "the report of SIGINT"

# Three SIGTERMs at once in the middle of a long phrase search over subsets.
start_quandry
tmux_send 1
tmux_wait_for "SEARCH DATA:"
tmux_type '!'
tmux_send Enter
tmux_type 'qwertyuiopasdfghjklzxcvbnmqwertyuiopasdf'
tmux_send F10
tmux_wait_for "-Searching Dictionaries-" 30
test -f "$dir/master.{}" || fail "the search runs on its subsets"
pid=$(cat "$dir/pid")
kill -TERM "$pid"; kill -TERM "$pid"; kill -TERM "$pid"
expect_shell_back 143 "three SIGTERMs"
expect_contains "$(tmux_screen)" "Quandry Abnormal Termination: Terminated" "the report of SIGTERM"

shell_run 'exit 0'
expect_eq 0 "$(tmux_wait_exit)" "shell exit status"
