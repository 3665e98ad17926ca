#!/usr/bin/env bash
# The terminal is put back as it was: after a normal end, after an end by a
# signal, and when the probe cannot start at all. A shell in the same pane
# still works, with the same terminal settings as before.
set -euo pipefail
probe=$1
source "$(dirname "$0")/tmux_lib.sh"
tmux_setup
dir=$TMUX_TEST_DIR
cp "$probe" "$dir/probe"

tmux_start 80 25 "$dir" env PS1='ready$ ' bash --norc --noprofile -i
tmux_wait_for 'ready$'

expect_terminal_as_before() {  # WHAT
  expect_eq "$(cat "$dir/before")" "$(cat "$dir/after")" "stty settings after $1"
  tmux_wait_info '#{alternate_on},#{cursor_flag},#{keypad_flag},#{keypad_cursor_flag}' "0,1,0,0"
}

# A normal end, after the cursor shapes and the bell.
shell_run 'stty -g > before; ./probe; echo "status=$?"; stty -g > after; tput cols'
tmux_wait_for "Terminal probe"
tmux_wait_info '#{alternate_on}' 1
tmux_send 0
tmux_wait_info '#{cursor_flag}' 0
tmux_send 2
tmux_wait_info '#{cursor_flag}' 1
tmux_send b
tmux_wait_info '#{window_bell_flag}' 1
tmux_send q
tmux_wait_for "status=0"
wait_done
expect_terminal_as_before "a normal end"
expect_contains "$(tmux_screen)" $'status=0\n80' "tput after the probe"
expect_not_contains "$(tmux_screen)" "Terminal probe" "the shell's screen"

# A terminal without an alternate screen keeps the picture; the shell goes on
# below it, on the last line.
shell_run 'stty -g > before; TERM=vt220 ./probe; echo "vt220=$?"; stty -g > after'
tmux_wait_for "Terminal probe"
tmux_send q
tmux_wait_for "vt220=0"
wait_done
expect_terminal_as_before "a normal end without an alternate screen"

# Typing is echoed and the line editor works again.
shell_run 'echo "typed-$((6 * 7))"'
tmux_wait_for "typed-42"
wait_done

# x clears the probe's own screen before the end, as the program's exit does;
# the shell's screen from before comes back as it was.
shell_run 'clear; echo "before-probe"; ./probe; echo "cleared=$?"'
tmux_wait_for "Terminal probe"
tmux_send x
tmux_wait_for "cleared=0"
wait_done
expect_eq $'before-probe\ncleared=0' "$(tmux_screen | head -n 2)" "the shell's screen after clearing"
expect_not_contains "$(tmux_screen)" "Terminal probe" "the shell's screen after clearing"

# Without an alternate screen, clearing is the only way to take the picture away.
shell_run 'clear; echo "before-probe"; TERM=vt220 ./probe; echo "cleared220=$?"'
tmux_wait_for "Terminal probe"
tmux_send x
tmux_wait_for "cleared220=0"
wait_done
expect_eq "cleared220=0" "$(tmux_row 1)" "first row after clearing without an alternate screen"

# An end by SIGTERM puts the terminal back too.
shell_run 'stty -g > before; ./probe --pid pid; echo "signal=$?"; stty -g > after'
tmux_wait_for "Terminal probe"
wait_for_lines "$dir/pid" 1
kill -TERM "$(cat "$dir/pid")"
tmux_wait_for "signal=143"
wait_done
expect_terminal_as_before "SIGTERM"

# A terminal the probe cannot use: one line on stderr, a failure status, and
# nothing changed.
for term in nosuchterminal dumb; do
  shell_run "stty -g > before; TERM=$term ./probe; echo \"$term=\$?\"; stty -g > after"
  tmux_wait_for "$term=1"
  wait_done
  expect_terminal_as_before "TERM=$term"
done
expect_contains "$(tmux_screen)" $'terminal_probe: unknown terminal type "nosuchterminal"\nnosuchterminal=1'
expect_contains "$(tmux_screen)" $'terminal_probe: terminal type "dumb" cannot move the cursor\ndumb=1'
shell_run 'stty -g > before; (unset TERM; ./probe; echo "unset=$?"); stty -g > after'
tmux_wait_for "unset=1"
wait_done
expect_terminal_as_before "TERM unset"
expect_contains "$(tmux_screen)" $'terminal_probe: the terminal type is not known (TERM is not set)\nunset=1'

shell_run 'exit 0'
expect_eq 0 "$(tmux_wait_exit)" "shell exit status"
