#!/usr/bin/env bash
# The probe's picture shows as the right Unicode glyphs, cell for cell, at the
# top left of an 80 x 25 terminal and of a larger one.
set -euo pipefail
probe=$1
source "$(dirname "$0")/tmux_lib.sh"

blanks() { printf "%${1}s" ""; }
repeat() { local i; for ((i = 0; i < $2; i++)); do printf '%s' "$1"; done; }

picture=$(
  echo "╔$(repeat ═ 78)╗"
  echo "║ Terminal probe$(blanks 63)║"
  echo "╚$(repeat ═ 78)╝"
  echo
  echo "│ ─ ═ ╒ ╕ ╘ ╛ ▒"
  echo
  # Code page 437, 32 characters a row; code 0 is a blank, 255 a no-break space.
  echo " ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼"
  echo ' !"#$%&'"'"'()*+,-./0123456789:;<=>?'
  echo '@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\]^_'
  echo '`abcdefghijklmnopqrstuvwxyz{|}~⌂'
  echo "ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒ"
  echo "áíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐"
  echo "└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"
  echo "αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■"$'\u00a0'
  echo
  echo "BLUE RED BROWN GREY BLINK REV BRIGHT CYAN"
  for _ in 1 2 3 4 5 6; do echo; done
  echo "colour: yes"
  echo "Keys: 0  Last: -"
  # The last cell, (80, 25), is drawn too.
  echo "History:$(blanks 71)█"
)

tmux_setup
tmux_start 80 25 "$TMUX_TEST_DIR" "$probe"
tmux_wait_screen "$picture"
tmux_wait_info '#{cursor_x},#{cursor_y},#{cursor_flag}' "4,19,1"
tmux_send q
expect_eq 0 "$(tmux_wait_exit)" "exit status"
tmux_cleanup

tmux_setup
tmux_start 100 30 "$TMUX_TEST_DIR" "$probe"
tmux_wait_screen "$picture"
expect_eq "" "$(tmux_screen | sed -n '26,30p' | tr -d '\n')" "rows below the screen"
tmux_wait_info '#{cursor_x},#{cursor_y},#{cursor_flag}' "4,19,1"
tmux_send q
expect_eq 0 "$(tmux_wait_exit)" "exit status"
tmux_cleanup

# Without a UTF-8 locale the lines are drawn with the terminal's own line
# characters (tmux keeps them as letters in the line-drawing set, SO ... SI).
tmux_setup
tmux_start 80 25 "$TMUX_TEST_DIR" env LC_ALL=C "$probe"
tmux_wait_for "History:"
so=$'\016' si=$'\017'
expect_contains "$(tmux_row_codes 1)" "${so}l$(repeat q 78)k" "top of the frame"
expect_contains "$(tmux_row_codes 5)" \
  "${so}x${si} ${so}q${si} ${so}q${si} ${so}l${si} ${so}k${si} ${so}m${si} ${so}j${si} ${so}a${si}" \
  "box characters"
expect_eq "colour: yes" "$(tmux_row 23)" "colour line"
tmux_send q
expect_eq 0 "$(tmux_wait_exit)" "exit status"
