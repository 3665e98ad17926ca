#!/usr/bin/env bash
# Where the screens keep their subsets when the data folder's lock cannot be
# had: for each thing that may stand at .quandry.lock (a directory, a dangling
# link, a FIFO, a file the user may not read), two screens side by side each
# give what they give alone and leave the thing as it was; and a read-only
# data folder still has its phrase searches.
set -euo pipefail
source "$(dirname "$0")/tmux_lib.sh"
tmux_program_test "$@"
TMUX_TEST_TIMEOUT=30
chmod 755 "$dir"
export TMPDIR=$dir/tmp
mkdir -m 1777 "$TMPDIR"
nobody=(setpriv --reuid=65534 --regid=65534 --clear-groups env HOME=/nonexistent)

tmux_second_setup

start_screen() {  # FOLDER [PROGRAM...]
  local folder=$1
  shift
  QUANDRY_DIR=$folder tmux_start 80 25 "$folder" "$@"
  tmux_wait_for "SELECT OPTION"
  tmux_send 1
  tmux_wait_for "SEARCH DATA:"
}
leave_screen() {
  tmux_send Escape
  tmux_wait_for "SELECT OPTION"
  tmux_send x
  expect_eq 0 "$(tmux_wait_exit)" "exit status"
  _tmux kill-server 2>/dev/null || true
}

# The lists of each Source searched alone, in a folder of their own.
mkdir "$dir/alone"
cp "$master" "$dir/alone/master.lex"
start_screen "$dir/alone" "$quandry"
declare -A alone
for source in oxygen zebra; do alone[$source]=$(quandry_phrase_search "$source"); done
leave_screen
expect_contains "${alone[oxygen]}" "28 Matches" "oxygen alone"

for kind in directory dangling-link fifo unreadable; do
  data=$dir/$kind
  mkdir "$data"
  cp "$master" "$data/master.lex"
  case $kind in
    directory) mkdir "$data/.quandry.lock" ;;
    dangling-link) ln -s nowhere "$data/.quandry.lock" ;;
    fifo) mkfifo "$data/.quandry.lock" ;;
    unreadable) install -m 000 /dev/null "$data/.quandry.lock" ;;
  esac
  chmod 777 "$data"
  before=$(ls -la --time-style=+ "$data/.quandry.lock")
  as=("$quandry")
  [ "$kind" = unreadable ] && as=("${nobody[@]}" "$quandry")
  start_screen "$data" "${as[@]}"
  on_second start_screen "$data" "${as[@]}"
  expect_eq "${alone[oxygen]}" "$(quandry_phrase_search oxygen)" "the first screen's oxygen ($kind)"
  expect_eq "${alone[zebra]}" "$(on_second quandry_phrase_search zebra)" "the second screen's zebra ($kind)"
  expect_eq "${alone[oxygen]}" "$(quandry_phrase_search oxygen)" "the first screen's oxygen again ($kind)"
  on_second leave_screen
  leave_screen
  expect_eq "$before" "$(ls -la --time-style=+ "$data/.quandry.lock")" "what stands at the lock ($kind)"
  expect_eq "master.lex" "$(cd "$data" && ls)" "files left in the data folder ($kind)"
done
expect_eq "" "$(ls -A "$TMPDIR")" "private subset folders left"

# A data folder the user may not write: its phrase searches go through a
# private folder.
readonly_data=$dir/read-only
mkdir "$readonly_data"
cp "$master" "$readonly_data/master.lex"
chmod 555 "$readonly_data"
start_screen "$readonly_data" "${nobody[@]}" "$quandry"
expect_eq "${alone[oxygen]}" "$(quandry_phrase_search oxygen)" "oxygen in a read-only folder"
leave_screen
expect_eq "master.lex" "$(ls -A "$readonly_data")" "files in the read-only folder"
expect_eq "" "$(ls -A "$TMPDIR")" "private subset folders left"
