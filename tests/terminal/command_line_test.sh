#!/usr/bin/env bash
# quandry's options: --help and --version (-V) print on standard output and
# end with status 0 without a terminal and without opening the full screen
# on one; -C DIR works in DIR; a missing or unusable folder is a usage error;
# the DOS switch after the options behaves as before.
set -euo pipefail
source "$(dirname "$0")/tmux_lib.sh"
tmux_program_test "$@"

mkdir "$dir/data" "$dir/home" "$dir/start"
printf '%s\n' shod shoe slow spa \
  | "$cli" build -o "$dir/data/fixture.lex" - 2>/dev/null
fresh=(env -u XDG_DATA_HOME HOME="$dir/home" XDG_DATA_DIRS="$dir/none")

# Runs quandry with standard input not a terminal; sets out, err and status.
run() {
  set +e
  (cd "$dir/start" && "${fresh[@]}" "$quandry" "$@" </dev/null >"$dir/out" 2>"$dir/err")
  status=$?
  set -e
  out=$(cat "$dir/out")
  err=$(cat "$dir/err")
}

cli_facts=$("$cli" --version | sed -n 2p)
for option in --version -V "-C $dir/data --version"; do
  run $option
  expect_eq 0 "$status" "exit status of $option"
  expect_eq "$(printf 'quandry %s\n%s' "$("$cli" --version | sed -n '1s/^quandry-cli //p')" "$cli_facts")" \
    "$out" "standard output of $option"
  expect_eq "" "$err" "standard error of $option"
done

run --help
expect_eq 0 "$status" "exit status of --help"
expect_eq "" "$err" "standard error of --help"
expect_eq "usage: quandry [-C DIR] [/m | /c | /g]" "$(head -n 1 <<<"$out")" "the first line of --help"
for wanted in "/m  force the monochrome colour set" "-C, --directory=DIR" "-V, --version" \
  "Alt-1 ... Alt-9, Alt-0  F1 ... F9, F10" "Ctrl-O  Alt-C (complex search)" "ESC or Ctrl-C leaves Quandry"; do
  expect_contains "$out" "$wanted" "--help"
done
expect_eq "" "$(ls -A "$dir/home")$(ls -A "$dir/start")" "files made by --help and --version"

run -C "$dir/nowhere"
expect_eq 2 "$status" "exit status for a folder that does not exist"
expect_eq "quandry: cannot work in $dir/nowhere: No such file or directory" "$err" "the message"
expect_eq "" "$out" "standard output for a folder that does not exist"
run -C
expect_eq 2 "$status" "exit status for -C without a folder"
expect_eq "quandry: missing directory after -C" "$(head -n 1 <<<"$err")" "the message for -C alone"

# Without a terminal and without an option: one line on standard error.
run -C "$dir/data"
expect_eq 1 "$status" "exit status without a terminal"
expect_eq "quandry: standard input is not a terminal" "$err" "the message without a terminal"

# On a terminal --help is printed as text, the full screen never opened.
tmux_start 80 25 "$dir/start" "${fresh[@]}" "$quandry" --help
expect_eq 0 "$(tmux_wait_exit)" "exit status of --help on a terminal"
screen=$(tmux_screen)
expect_contains "$screen" "$(sed -n 2p <<<"$out")" "the terminal after --help"
expect_contains "$screen" "$(tail -n 1 <<<"$out")" "the terminal after --help"
expect_not_contains "$screen" "MAIN MENU" "the terminal after --help"
_tmux kill-server

# -C DIR and then the DOS switch: /? shows the switch help, and the searches
# read DIR's dictionary.
tmux_start 80 25 "$dir/start" "${fresh[@]}" "$quandry" -C "$dir/data" '/?'
tmux_wait_for "Quandry accepts the following command line switches"
tmux_send Enter
tmux_wait_for "SELECT OPTION"
solve_from_menu 's?o?'
expect_eq "  shod               shoe               slow" "$(tmux_row 5 | sed 's/ *$//')" "the words of $dir/data"
tmux_send Enter Escape
quit_from_menu
expect_eq "" "$(ls -A "$dir/start")" "files left where quandry was started"
