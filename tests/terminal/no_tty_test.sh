#!/usr/bin/env bash
# Without a terminal (standard input from /dev/null, or output into a file)
# the probe says so in one line on standard error, writes nothing else and
# ends with a failure status.
set -euo pipefail
probe=$1
source "$(dirname "$0")/tmux_lib.sh"
tmux_setup
dir=$TMUX_TEST_DIR

expect_refusal() {  # WHAT MESSAGE STATUS
  expect_eq 1 "$3" "exit status $1"
  expect_eq "" "$(cat "$dir/out")" "standard output $1"
  expect_eq 1 "$(wc -l <"$dir/err")" "lines on standard error $1"
  expect_eq "terminal_probe: $2" "$(cat "$dir/err")" "message $1"
}

status=0
"$probe" </dev/null >"$dir/out" 2>"$dir/err" || status=$?
expect_refusal "with input from /dev/null" "standard input is not a terminal" "$status"

status=0
TERM=xterm "$probe" </dev/null >"$dir/out" 2>"$dir/err" || status=$?
expect_refusal "with TERM set" "standard input is not a terminal" "$status"

# Standard input a terminal, output into a file: inside tmux.
tmux_start 80 25 "$dir" bash -c '"$0" >out 2>err; echo "$?" >status' "$probe"
expect_eq 0 "$(tmux_wait_exit)" "wrapper exit status"
expect_refusal "with output into a file" "standard output is not a terminal" "$(cat "$dir/status")"
