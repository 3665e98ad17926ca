#!/usr/bin/env bash
# The installed quandry on a real terminal, started as a new user would: from
# an empty directory with a fresh home it reads its dictionary where it is
# installed; without one anywhere a search says so; with NO_COLOR the /c
# switch still draws in colour; a data folder that cannot be made is named;
# -C names the data folder, and a folder that is not there stops it at once.
set -euo pipefail
prefix=$1
source "$(dirname "$0")/tmux_lib.sh"
tmux_setup
dir=$TMUX_TEST_DIR
mkdir -p "$dir/empty" "$dir/home"
fresh=(env -u QUANDRY_DIR -u XDG_DATA_HOME -u XDG_DATA_DIRS HOME="$dir/home")

count=$(cd "$dir/empty" && "${fresh[@]}" "$prefix/bin/quandry-cli" pattern --count 's?o?')
[ "$count" -gt 3 ] || fail "the installed dictionary gave $count words for s?o?"

# From the menu: s?o? on the Word Pattern Solver, whose counter must say
# WANT, then back to the menu and out.
search_and_leave() {  # WANT WHAT
  tmux_wait_for "SELECT OPTION"
  solve_from_menu 's?o?'
  expect_contains "$(tmux_row 3)" "$1 Matches" "$2"
  expect_not_contains "$(tmux_screen)" "unable to find a dictionary" "the screen"
  tmux_send Enter Escape
  quit_from_menu
}

tmux_start 80 25 "$dir/empty" "${fresh[@]}" "$prefix/bin/quandry"
search_and_leave "$count" "the counter"
expect_eq "" "$(ls -A "$dir/home/.local/share/quandry")" "files in the data folder"
expect_eq "" "$(ls -A "$dir/empty")" "files left in the start directory"

# A folder without any dictionary: the search says so and names the folder.
cp "$prefix/bin/quandry" "$dir/quandry-elsewhere"  # not beside the installed dictionary
_tmux kill-server 2>/dev/null || true
tmux_start 80 25 "$dir/empty" "${fresh[@]}" XDG_DATA_DIRS="$dir/none" NO_COLOR=1 "$dir/quandry-elsewhere" /c
tmux_wait_for "SELECT OPTION"
# /c draws in colour although NO_COLOR is set.
expect_not_contains "$(attributes_of "- MAIN MENU -")" "bg49" "the menu's colours under NO_COLOR with /c"
tmux_send 3
tmux_wait_for "Enter Pattern:"
tmux_type 's?o?'
tmux_send Enter
tmux_wait_for "Quandry was unable to find a dictionary."
expect_contains "$(tmux_screen)" "$dir/home/.local/share/quandry" "the box"
expect_not_contains "$(tmux_screen)" "-Search Completed-" "the screen"
tmux_send Enter
tmux_wait_gone "unable to find a dictionary"
tmux_send Escape
quit_from_menu

# A data folder that cannot be made: a box names it, and the searches read the
# installed dictionary where it lies.
mkdir "$dir/blocked"
echo "a file where a folder should be" >"$dir/blocked/.local"
_tmux kill-server 2>/dev/null || true
tmux_start 80 25 "$dir/empty" env -u QUANDRY_DIR -u XDG_DATA_HOME -u XDG_DATA_DIRS HOME="$dir/blocked" \
  "$prefix/bin/quandry"
tmux_wait_for "Quandry was unable to create its data folder"
expect_contains "$(tmux_screen)" "$dir/blocked/.local/share/quandry" "the box"
tmux_send Enter
tmux_wait_gone "unable to create its data folder"
search_and_leave "$count" "the counter with the installed dictionary"

# -C names the data folder: its own dictionary is searched beside the installed one.
mkdir "$dir/mine"
printf 'sxox\n' | "$prefix/bin/quandry-cli" build -o "$dir/mine/mine.lex" - 2>/dev/null
_tmux kill-server 2>/dev/null || true
tmux_start 80 25 "$dir/empty" "${fresh[@]}" "$prefix/bin/quandry" -C "$dir/mine"
search_and_leave "$((count + 1))" "the counter with the folder's own dictionary"

# A folder named with -C that is not there: a line on standard error and status 2, no screen.
set +e
err=$("${fresh[@]}" "$prefix/bin/quandry" -C "$dir/missing" 2>&1 </dev/null)
status=$?
set -e
expect_eq 2 "$status" "exit status with a missing folder"
expect_eq "quandry: cannot work in $dir/missing: No such file or directory" "$err" "the message"
