#!/usr/bin/env bash
# A window smaller than 80 x 25 shows one line asking for a larger one; once
# large enough again the whole picture comes back, at the top left. Keys
# typed meanwhile do nothing, and resizing never shows up as a key.
set -euo pipefail
probe=$1
source "$(dirname "$0")/tmux_lib.sh"
tmux_setup

notice="Please make the window at least 80 x 25"
log="$TMUX_TEST_DIR/keys.log"
tmux_start 100 30 "$TMUX_TEST_DIR" "$probe" --log "$log"
tmux_wait_for "Keys: 0"
tmux_wait_for "History:"
picture=$(tmux_screen | head -n 25)

expect_whole_picture() {
  tmux_wait_screen "$picture"
  tmux_wait_info '#{cursor_x},#{cursor_y},#{cursor_flag}' "4,19,1"
}

expect_notice() {
  tmux_wait_for "$notice"
  expect_eq "$notice" "$(tmux_screen | sed '/^$/d')" "screen of a small window"
  tmux_wait_info '#{cursor_flag}' 0
}

tmux_resize 70 20
expect_notice
tmux_resize 100 30
expect_whole_picture

# One column or one row short is too small; exactly 80 x 25 is enough.
tmux_resize 79 30
expect_notice
tmux_resize 80 24
expect_notice
tmux_resize 80 25
expect_whole_picture

# Keys typed while the window is too small do nothing: not even q ends the
# probe. A second small size, whose notice only a redraw can show whole, makes
# sure the probe has seen them before the window grows.
tmux_resize 30 10
tmux_wait_for "${notice:0:30}"
tmux_send F1 a q
sleep 0.2
tmux_resize 60 10
expect_notice
tmux_resize 120 40
expect_whole_picture
tmux_send F1
tmux_wait_for "Last: 359"
picture=$(sed 's/^Keys: 0  Last: -$/Keys: 1  Last: 359/; s/^History:    /History: 359/' <<<"$picture")
expect_whole_picture
screen=$(tmux_screen)
expect_eq "" "$(sed -n '26,40p' <<<"$screen" | tr -d '\n')" "rows below the screen"
beyond=""
while IFS= read -r line; do beyond+="${line:80}"; done <<<"$screen"
expect_eq "" "$beyond" "columns right of the screen"
expect_eq "359" "$(tr '\n' ' ' <"$log" | sed 's/ $//')" "keys received"

tmux_send q
expect_eq 0 "$(tmux_wait_exit)" "exit status"
