#!/usr/bin/env bash
# Phrase searches side by side in one data folder: several quandry-cli
# searches again and again while two full-screen programs run their own, and
# one of those ends while the other goes on. Each gives what it gives alone,
# and no subset file is left afterwards.
set -euo pipefail
source "$(dirname "$0")/tmux_lib.sh"
tmux_program_test "$@"
dir=$TMUX_TEST_DIR/data
mkdir "$dir"
export QUANDRY_DIR=$dir
cp "$master" "$dir/master.lex"
# quandry-cli's private subset folders go here, to be seen to go.
export TMPDIR=$TMUX_TEST_DIR/tmp
mkdir "$TMPDIR"

words=(tomriddle dangerous painters stranger moonlight)
sources=(oxygen rhythms zebra)
declare -A alone
for word in "${words[@]}"; do
  alone[$word]=$(cd "$dir" && "$cli" complex '* *' -s "$word" --count)
done

tmux_start 80 25 "$dir" "$quandry"
tmux_wait_for "SELECT OPTION"
tmux_send 1
tmux_wait_for "SEARCH DATA:"
declare -A screen_alone
for source in "${sources[@]}"; do
  screen_alone[$source]=$(quandry_phrase_search "$source")
  expect_contains "${screen_alone[$source]}" "Matches" "the list for $source"
done

# A second full-screen program, on a tmux server of its own.
tmux_second_setup
on_second tmux_start 80 25 "$dir" "$quandry"
on_second tmux_wait_for "SELECT OPTION"
on_second tmux_send 1
on_second tmux_wait_for "SEARCH DATA:"

# Now with five quandry-cli searching all the time. The first program searches
# each Source twice, the second one in between, so that the first one's
# second search reuses the subsets it built.
pids=()
for word in "${words[@]}"; do
  (
    cd "$dir"
    for _ in $(seq 20); do "$cli" complex '* *' -s "$word" --count || true; done >"$TMUX_TEST_DIR/$word.counts"
  ) &
  pids+=($!)
done
for round in 1 2; do
  for i in 0 1 2; do
    source=${sources[$i]}
    other=${sources[$(((i + round) % 3))]}
    expect_eq "${screen_alone[$source]}" "$(quandry_phrase_search "$source")" "the first screen's $source, round $round"
    expect_eq "${screen_alone[$other]}" "$(on_second quandry_phrase_search "$other")" "the second screen's $other, round $round"
    expect_eq "${screen_alone[$source]}" "$(quandry_phrase_search "$source")" "the first screen's $source again, round $round"
  done
done
for pid in "${pids[@]}"; do wait "$pid" || fail "a search loop failed"; done
for word in "${words[@]}"; do
  expect_eq "$(printf "${alone[$word]}"'\n%.0s' $(seq 20))" "$(cat "$TMUX_TEST_DIR/$word.counts")" "counts for $word"
done

# The second program's exit leaves the first one's subsets alone.
on_second tmux_send Escape
on_second tmux_wait_for "SELECT OPTION"
on_second tmux_send x
expect_eq 0 "$(on_second tmux_wait_exit)" "the second program's exit status"
test -f "$dir/master.{}" || fail "the first program's subsets went with the second program"
expect_eq "${screen_alone[zebra]}" "$(quandry_phrase_search zebra)" "the first screen's zebra after the second program's exit"

# A quandry-cli ended by SIGTERM in the middle of a long search removes its
# subsets too, and ends with 128 + the signal.
(cd "$dir" && exec "$cli" complex '!' -s qwertyuiopasdfghjklzxcvbnmqwertyuiopasdf --count >/dev/null) &
long=$!
_poll_until 10 compgen -G "$TMPDIR/*/master.{}" >/dev/null || fail "the long search never built its subsets"
kill -TERM "$long"
status=0
wait "$long" || status=$?
expect_eq 143 "$status" "quandry-cli's status after SIGTERM"

tmux_send Escape
tmux_wait_for "SELECT OPTION"
tmux_send x
expect_eq 0 "$(tmux_wait_exit)" "exit status"
expect_eq "master.lex" "$(cd "$dir" && ls -A)" "files left in the data folder"
expect_eq "" "$(ls -A "$TMPDIR")" "private subset folders left"
