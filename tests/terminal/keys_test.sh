#!/usr/bin/env bash
# Keys sent with tmux reach the program as the right KeyCodes: function and
# cursor keys, Ctrl with cursor keys, Alt with every letter and digit, the
# Ctrl-letter alternatives of the Alt jumps, Backspace, Enter,
# a lone Escape told apart from Alt, and UTF-8 characters of code page 437.
# Run for a terminal whose terminfo knows the modified keys (tmux-256color)
# and one whose does not (screen), waiting for keys and polling for them, and
# for a terminal of odd sequences that only its own description gives.
set -euo pipefail
set -f  # key names such as * are not file patterns
probe=$1
source "$(dirname "$0")/tmux_lib.sh"

names=(F1 F2 F3 F4 F5 F6 F7 F8 F9 F10 F11 F12
       Up Down Left Right Home End IC DC PPage NPage
       C-Left C-Right C-End C-Down C-DC
       BSpace Enter Tab C-c C-h)
codes=(359 360 361 362 363 364 365 366 367 368 433 434
       372 380 375 377 371 379 382 383 373 381
       415 416 417 445 447
       8 13 9 3 8)
letters=(a b c d e f g h i j k l m n o p q r s t u v w x y z)
alt_codes=(330 348 346 332 318 333 334 335 323 336 337 338 350
           349 324 325 316 319 331 320 322 347 317 345 321 344)

log=""
logged=0

# Sends keys and checks the codes that arrive, in order.
expect_keys() {  # "KEY..." "CODE..."
  local keys=($1) wanted=($2)
  tmux_send "${keys[@]}"
  wait_for_lines "$log" $((logged + ${#wanted[@]}))
  local got
  got=$(tail -n +$((logged + 1)) "$log" | tr '\n' ' ')
  expect_eq "${wanted[*]} " "$got" "codes for ${keys[*]}"
  logged=$((logged + ${#wanted[@]}))
}

run_probe() {  # TERM [PROBE OPTION...]
  local term=$1
  shift
  tmux_setup
  log="$TMUX_TEST_DIR/keys.log"
  logged=0
  tmux_start 80 25 "$TMUX_TEST_DIR" env TERM="$term" "$probe" --log "$log" "$@"
  tmux_wait_for "Keys: 0"

  expect_keys "${names[*]}" "${codes[*]}"
  local alt_names=("${letters[@]/#/M-}")
  expect_keys "${alt_names[*]}" "${alt_codes[*]}"
  local upper=("${letters[@]^^}")
  expect_keys "${upper[*]/#/M-}" "${alt_codes[*]}"
  expect_keys "a Z ? / *" "97 90 63 47 42"

  # For terminals that keep the function keys or Alt to themselves: Alt with
  # a digit is its function key, and six Ctrl letters are the Alt jumps.
  expect_keys "M-1 M-2 M-3 M-4 M-5 M-6 M-7 M-8 M-9 M-0" "359 360 361 362 363 364 365 366 367 368"
  expect_keys "C-f C-n C-a C-p C-w C-o" "333 349 330 325 317 346"
  expect_keys "Escape 0" "368"

  # A lone Escape is Escape, and a letter after it a letter; Escape and a
  # letter at once is Alt.
  expect_keys "Escape" "27"
  expect_keys "a" "97"
  expect_keys "M-a" "330"
  expect_keys "Escape F1" "27 359"
  expect_keys "Escape Escape" "27 27"

  # UTF-8 input: characters of the code page arrive as their codes, others
  # are dropped.
  tmux_type "éü€░z"
  wait_for_lines "$log" $((logged + 4))
  expect_eq "130 129 176 122 " "$(tail -n +$((logged + 1)) "$log" | tr '\n' ' ')" "typed text"
  logged=$((logged + 4))

  # Alt as a letter with the eighth bit set.
  tmux_send_bytes e1
  wait_for_lines "$log" $((logged + 1))
  expect_eq "330" "$(tail -n 1 "$log")" "meta a"
  logged=$((logged + 1))

  tmux_wait_for "Keys: $logged  Last: 330"
  tmux_send q
  expect_eq 0 "$(tmux_wait_exit)" "exit status"
  tmux_cleanup
}

run_probe tmux-256color
run_probe screen
run_probe tmux-256color --poll

# Keys come from the terminal's own description first: a terminal type whose
# F1, Ctrl-Left and Ctrl-Del send sequences no other terminal uses.
tmux_setup
log="$TMUX_TEST_DIR/keys.log"
logged=0
cat >"$TMUX_TEST_DIR/odd.ti" <<'EOF2'
quandry-odd|tmux with keys of its own,
	kf1=\E[99~, kLFT5=\E[1;9D, kDC5=\E[3;9~, use=tmux-256color,
EOF2
tic -x -o "$TMUX_TEST_DIR/terminfo" "$TMUX_TEST_DIR/odd.ti" || fail "tic could not compile the test terminal"
tmux_start 80 25 "$TMUX_TEST_DIR" env TERMINFO="$TMUX_TEST_DIR/terminfo" TERM=quandry-odd \
  "$probe" --log "$log"
tmux_wait_for "Keys: 0"
tmux_send_bytes 1b 5b 39 39 7e 1b 5b 31 3b 39 44 1b 5b 33 3b 39 7e
wait_for_lines "$log" 3
expect_eq "359 415 447 " "$(tr '\n' ' ' <"$log")" "keys of the terminal's own description"
tmux_send q
expect_eq 0 "$(tmux_wait_exit)" "exit status"
