#!/usr/bin/env bash
# PC attributes become the terminal's colours and video attributes: sixteen
# colours, eight (bright as bold) and monochrome (NO_COLOR, or a terminal
# without colours).
set -euo pipefail
probe=$1
source "$(dirname "$0")/tmux_lib.sh"

start_probe() {  # ENVIRONMENT...
  tmux_setup
  tmux_start 80 25 "$TMUX_TEST_DIR" env "$@" "$probe"
  tmux_wait_for "Keys: 0"
}

stop_probe() {
  tmux_send q
  expect_eq 0 "$(tmux_wait_exit)" "exit status"
  tmux_cleanup
}

# Sixteen colours: PC blue is ANSI 4, red 1, brown 3; bright ones are 90-97.
start_probe TERM=tmux-256color
expect_eq "colour: yes" "$(tmux_row 23)" "colour line"
expect_attributes BLUE "fg97 bg44"
expect_attributes RED "fg93 bg41"
expect_attributes BROWN "fg30 bg43"
expect_attributes GREY "fg90 bg40"
expect_attributes BLINK "fg97 bg40 blink"
expect_attributes REV "fg30 bg47"
expect_attributes BRIGHT "fg97 bg40"
expect_attributes CYAN "fg96 bg46"
expect_attributes "Terminal probe" "fg37 bg40"
stop_probe

# Eight colours: bright foregrounds are bold.
start_probe TERM=screen
expect_eq "colour: yes" "$(tmux_row 23)" "colour line"
expect_attributes BLUE "fg37 bg44 bold"
expect_attributes RED "fg33 bg41 bold"
expect_attributes BROWN "fg30 bg43"
expect_attributes GREY "fg30 bg40 bold"
expect_attributes BLINK "fg37 bg40 bold blink"
expect_attributes REV "fg30 bg47"
expect_attributes CYAN "fg36 bg46 bold"
expect_attributes "Terminal probe" "fg37 bg40"
stop_probe

# Monochrome, from NO_COLOR or from a terminal without colours: no colour at
# all; a light background is reverse, white bold, dark grey dim (where the
# terminal has dim: a VT220 has not).
expect_monochrome() {  # ATTRIBUTES-OF-GREY
  expect_eq "colour: no" "$(tmux_row 23)" "colour line"
  expect_attributes BLUE "fg39 bg49 bold"
  expect_attributes RED "fg39 bg49"
  expect_attributes BROWN "fg39 bg49"
  expect_attributes GREY "$1"
  expect_attributes BLINK "fg39 bg49 bold blink"
  expect_attributes REV "fg39 bg49 reverse"
  expect_attributes BRIGHT "fg39 bg49 bold"
  expect_attributes CYAN "fg39 bg49"
  expect_attributes "Terminal probe" "fg39 bg49"
}

start_probe TERM=tmux-256color NO_COLOR=1
expect_monochrome "fg39 bg49 dim"
stop_probe

start_probe TERM=vt220
expect_monochrome "fg39 bg49"
stop_probe

# An empty NO_COLOR does not count.
start_probe TERM=tmux-256color NO_COLOR=
expect_eq "colour: yes" "$(tmux_row 23)" "colour line with an empty NO_COLOR"
stop_probe
