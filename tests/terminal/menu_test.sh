#!/usr/bin/env bash
# The full program on a real terminal: the main menu, its help box, the
# switch help, the Alt and function keys, and the exit with its clean-up.
set -euo pipefail
quandry=$1
source "$(dirname "$0")/tmux_lib.sh"
tmux_setup
dir=$TMUX_TEST_DIR

# The menu appears, F1 shows the switch help, and any key brings the menu back whole.
# It runs from a shell, so that the terminal can be checked after the exit.
tmux_start 80 25 "$dir" env PS1='ready$ ' bash --norc --noprofile -i
tmux_wait_for 'ready$'
tmux_type "stty -g > before; $(printf %q "$quandry"); echo \"status=\$?\"; stty -g > after"
tmux_send Enter
tmux_wait_for "- MAIN MENU -"
tmux_wait_for "SELECT OPTION"
menu=$(tmux_screen)
expect_contains "$menu" "1.  COMPLEX SEARCH"
expect_contains "$menu" "[F1-HELP]"
tmux_send F1
tmux_wait_for "Quandry accepts the following command line switches"
tmux_wait_for "***Press Any Key to Continue***"
tmux_send q
tmux_wait_gone "command line switches"
expect_eq "$menu" "$(tmux_screen)" "menu after the help box"

# An Alt key sent as M-a is decoded: the Anagram Solver opens; ESC brings the menu back.
tmux_send M-a
tmux_wait_for "- Anagram Solver -"
tmux_wait_for "Enter Pattern:"
tmux_send Escape
tmux_wait_for "- MAIN MENU -"
expect_eq "$menu" "$(tmux_screen)" "menu after the solver"

# 5 ends the program with status 0, clears the terminal and leaves it as it was.
tmux_send 5
tmux_wait_line "status=0"
tmux_wait_for 'ready$'
expect_not_contains "$(tmux_screen)" "MAIN MENU" "the screen after the exit"
expect_eq "$(cat "$dir/before")" "$(cat "$dir/after")" "stty settings after the exit"
tmux_wait_info '#{alternate_on},#{cursor_flag},#{keypad_flag}' "0,1,0"
rm -f "$dir/before" "$dir/after"
_tmux kill-server

# ESC and x end it too; with a "master.{}" present every ".{}" file goes, and nothing else.
for key in Escape x; do
  touch "$dir/master.{}" "$dir/other.{}" "$dir/UPPER.{}" "$dir/master.lex" "$dir/notes.txt"
  tmux_start 80 25 "$dir" "$quandry"
  tmux_wait_for "SELECT OPTION"
  tmux_send "$key"
  expect_eq 0 "$(tmux_wait_exit)" "exit status after $key"
  expect_eq "master.lex notes.txt" "$(cd "$dir" && echo *)" "files left after $key"
  _tmux kill-server
done

# Without "master.{}" the other ".{}" files stay.
touch "$dir/other.{}"
tmux_start 80 25 "$dir" "$quandry"
tmux_wait_for "SELECT OPTION"
tmux_send x
expect_eq 0 "$(tmux_wait_exit)" "exit status without master.{}"
expect_eq "master.lex notes.txt other.{}" "$(cd "$dir" && echo *)" "files left without master.{}"
_tmux kill-server

# An unknown switch shows the switch help first; a key then shows the menu,
# in a larger window too.
tmux_start 100 30 "$dir" "$quandry" -x
tmux_wait_for "Quandry accepts the following command line switches"
expect_not_contains "$(tmux_screen)" "MAIN MENU" "the screen under the switch help"
tmux_send Enter
tmux_wait_for "- MAIN MENU -"
tmux_send x
expect_eq 0 "$(tmux_wait_exit)" "exit status after the switch help"
_tmux kill-server

# SIGTERM cleans up, reports and ends non-zero.
tmux_start 80 25 "$dir" bash -c "echo \$\$ > pid; exec \"\$0\" 2> err" "$quandry"
tmux_wait_for "SELECT OPTION"
kill -TERM "$(cat "$dir/pid")"
expect_eq 143 "$(tmux_wait_exit)" "exit status after SIGTERM"
expect_eq "Quandry Abnormal Termination: Terminated" "$(cat "$dir/err")" "report after SIGTERM"

# Without a terminal: one line on standard error, a failure status, nothing drawn.
set +e
"$quandry" </dev/null >"$dir/out" 2>"$dir/err"
status=$?
set -e
expect_eq 1 "$status" "exit status without a terminal"
expect_eq 1 "$(wc -l <"$dir/err")" "lines on stderr without a terminal"
expect_contains "$(cat "$dir/err")" "quandry: "
expect_eq 0 "$(wc -c <"$dir/out")" "bytes on stdout without a terminal"
