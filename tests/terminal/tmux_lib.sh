# Runs a program inside a private tmux server, for the real-terminal tests.
# Source this file, then:
#
#   tmux_setup                       temp dir ($TMUX_TEST_DIR) and a socket of
#                                    this test's own; both go at exit; the
#                                    temp dir is the programs' data folder
#   tmux_start W H DIR CMD [ARG...]  runs CMD in DIR on a W x H pane; its exit
#                                    status is kept (tmux_wait_exit)
#   tmux_send KEY...                 tmux key names: F1 M-a C-Left Escape Enter
#   tmux_type TEXT                   TEXT as typed, character by character
#   tmux_send_bytes HEX...           raw bytes, e.g. e1
#   tmux_wait_for TEXT [SECONDS]     until the pane shows TEXT (else fail)
#   tmux_wait_gone TEXT [SECONDS]    until it no longer does
#   tmux_wait_line TEXT [SECONDS]    until some row is exactly TEXT
#   tmux_wait_screen TEXT [SECONDS]  until the first rows are exactly TEXT
#   tmux_wait_info FORMAT VALUE [S]  until a tmux format gives VALUE
#   tmux_wait_exit [SECONDS]         prints the program's exit status
#   tmux_screen / tmux_row N         the pane's text / row N (1-based)
#   tmux_screen_codes / tmux_row_codes N   the same with SGR escape codes
#   tmux_info FORMAT                 a tmux format, e.g. '#{cursor_x}'
#   tmux_resize W H                  resizes the window (the program gets SIGWINCH)
#   attributes_of TEXT               colours and attributes where TEXT shows,
#                                    e.g. "fg97 bg44 blink"
#   wait_for_lines FILE N [SECONDS]  until FILE (say a log) has N lines
#   solve_from_menu PATTERN          at the main menu: the Word Pattern Solver
#                                    searches PATTERN to the end
#   quit_from_menu                   once the main menu shows: x ends the
#                                    program, with exit status 0
#   shell_run LINE / wait_done       with a shell in the pane: types LINE and
#                                    Enter / waits until that line has run
#   tmux_second_setup                a second program on a tmux server of its
#   on_second CMD [ARG...]           own: CMD (tmux_start, tmux_send, ...) is
#                                    run against its pane
#   quandry_phrase_search SOURCE     on quandry's Complex Search form: a "* *"
#                                    search of SOURCE; prints the list shown
#   fail, expect_eq, expect_contains, expect_not_contains, expect_attributes
#
# Waits poll the pane and give up after $TMUX_TEST_TIMEOUT seconds (default
# 10), showing the screen, so a test never hangs on a screen that never comes.
#
# For example, the full program in a folder that holds a dictionary:
#   tmux_setup
#   cp "$build/master.lex" "$TMUX_TEST_DIR"
#   tmux_start 80 25 "$TMUX_TEST_DIR" "$build/src/app/quandry"
#   tmux_wait_for "MAIN MENU"
#   tmux_send 5
#   expect_eq 0 "$(tmux_wait_exit)" "exit status"

TMUX_TEST_TIMEOUT=${TMUX_TEST_TIMEOUT:-10}
TMUX_TEST_DIR=""
TMUX_TEST_SOCKET=""
TMUX_TEST_STATUS=""

# Any tmux the tests are started from is not ours to talk to.
unset TMUX TMUX_PANE
export LC_ALL=C.UTF-8
export TERM=${TERM:-xterm-256color}

_tmux() {
  tmux -u -L "$TMUX_TEST_SOCKET" "$@"
}

fail() {
  echo "FAIL: $*" >&2
  if [ -n "$TMUX_TEST_SOCKET" ] && _tmux has-session 2>/dev/null; then
    echo "--- screen:" >&2
    _tmux capture-pane -p >&2 || true
    echo "---" >&2
  fi
  exit 1
}

expect_eq() {  # WANTED GOT [WHAT]
  if [ "$1" != "$2" ]; then
    fail "${3:-value}: wanted [$1], got [$2]"
  fi
}

expect_contains() {  # HAYSTACK NEEDLE [WHAT]
  case "$1" in
    *"$2"*) ;;
    *) fail "${3:-text} does not contain [$2]: [$1]" ;;
  esac
}

expect_not_contains() {  # HAYSTACK NEEDLE [WHAT]
  case "$1" in
    *"$2"*) fail "${3:-text} contains [$2]: [$1]" ;;
  esac
}

tmux_cleanup() {
  if [ -n "$TMUX_TEST_SOCKET" ]; then
    _tmux kill-server 2>/dev/null || true
  fi
  if [ -n "$TMUX_TEST_DIR" ]; then
    # The program and its shell end on the server's hang-up and may still be
    # writing their last files (subsets, history) into the folder for a moment.
    local attempt
    for attempt in 1 2 3 4 5 6 7 8 9 10; do
      rm -rf "$TMUX_TEST_DIR" 2>/dev/null && break
      sleep 0.2
    done
    rm -rf "$TMUX_TEST_DIR"
  fi
}

# A test of the built programs: its three arguments (the full-screen
# program, quandry-cli, the default dictionary), then tmux_setup, with `dir`
# the test's own folder.
tmux_program_test() {
  quandry=$1
  cli=$2
  master=$3
  tmux_setup
  dir=$TMUX_TEST_DIR
}

tmux_setup() {
  command -v tmux >/dev/null || fail "tmux is not installed (scripts/install-deps.sh installs it)"
  TMUX_TEST_DIR=$(mktemp -d "${TMPDIR:-/tmp}/quandry-term.XXXXXX") || fail "no temp dir"
  TMUX_TEST_SOCKET="quandry-test-$$-${RANDOM}${RANDOM}"
  TMUX_TEST_STATUS="$TMUX_TEST_DIR/.exit-status"
  trap tmux_cleanup EXIT
  # The test's folder is the data folder of every program it runs, and no
  # folder of the machine's (an installation, the user's own) takes part.
  export QUANDRY_DIR=$TMUX_TEST_DIR XDG_DATA_HOME=$TMUX_TEST_DIR/.xdg-data
  export XDG_DATA_DIRS=$TMUX_TEST_DIR/.no-installation
  local terminal=screen
  if infocmp tmux-256color >/dev/null 2>&1; then terminal=tmux-256color; fi
  cat >"$TMUX_TEST_DIR/.tmux.conf" <<EOF
set -g status off
set -g remain-on-exit on
set -g default-terminal $terminal
set -g history-limit 0
set -g monitor-bell on
set -g bell-action any
EOF
}

# The fraction of a second between two looks at the pane.
_tmux_poll=0.02

_tmux_tries() {  # SECONDS -> number of polls
  awk -v s="${1:-$TMUX_TEST_TIMEOUT}" -v p="$_tmux_poll" 'BEGIN { print int(s / p) + 1 }'
}

tmux_start() {  # W H DIR CMD [ARG...]
  local width=$1 height=$2 dir=$3
  shift 3
  local runner="$TMUX_TEST_DIR/.run.sh"
  {
    echo "cd $(printf %q "$dir") || exit 127"
    # What the test chose of the data folders reaches the program, whatever tmux keeps of the environment.
    local name
    for name in QUANDRY_DIR XDG_DATA_HOME XDG_DATA_DIRS; do
      if [ -n "${!name+set}" ]; then echo "export $name=$(printf %q "${!name}")"; fi
    done
    printf '%q ' "$@"
    echo
    echo "echo \$? > $(printf %q "$TMUX_TEST_STATUS")"
  } >"$runner"
  rm -f "$TMUX_TEST_STATUS"
  _tmux -f "$TMUX_TEST_DIR/.tmux.conf" new-session -d -x "$width" -y "$height" \
    "bash $(printf %q "$runner")" || fail "tmux could not start the program"
}

tmux_send() {
  _tmux send-keys "$@" || fail "tmux send-keys $*"
}

tmux_type() {
  _tmux send-keys -l -- "$1" || fail "tmux send-keys -l $1"
}

tmux_send_bytes() {
  _tmux send-keys -H "$@" || fail "tmux send-keys -H $*"
}

tmux_screen() {
  _tmux capture-pane -p
}

tmux_screen_codes() {
  _tmux capture-pane -p -e
}

tmux_row() {
  tmux_screen | sed -n "${1}p"
}

tmux_row_codes() {
  tmux_screen_codes | sed -n "${1}p"
}

tmux_info() {
  _tmux display-message -p "$1"
}

tmux_resize() {
  _tmux resize-window -x "$1" -y "$2" || fail "tmux resize-window $1 $2"
}

# Runs COMMAND every poll until it succeeds; fails after SECONDS (empty: the
# default timeout).
_poll_until() {  # SECONDS COMMAND [ARG...]
  local tries
  tries=$(_tmux_tries "$1")
  shift
  while [ "$tries" -gt 0 ]; do
    "$@" && return 0
    sleep "$_tmux_poll"
    tries=$((tries - 1))
  done
  return 1
}

_screen_has() {
  case "$(tmux_screen)" in
    *"$1"*) return 0 ;;
  esac
  return 1
}
_screen_lacks() { ! _screen_has "$1"; }
_screen_has_line() { tmux_screen | grep -qxF -- "$1"; }
_last_seen=""
_screen_starts() {  # TEXT ROWS
  _last_seen=$(tmux_screen | head -n "$2")
  [ "$_last_seen" = "$1" ]
}
_info_is() {  # FORMAT VALUE
  _last_seen=$(tmux_info "$1")
  [ "$_last_seen" = "$2" ]
}
_file_has_lines() {  # FILE N
  [ -f "$1" ] && [ "$(wc -l <"$1")" -ge "$2" ]
}

tmux_wait_for() {  # TEXT [SECONDS]
  _poll_until "${2:-}" _screen_has "$1" || fail "the screen never showed [$1]"
}

tmux_wait_gone() {  # TEXT [SECONDS]
  _poll_until "${2:-}" _screen_lacks "$1" || fail "the screen kept showing [$1]"
}

# Waits until some row of the pane is exactly TEXT.
tmux_wait_line() {  # TEXT [SECONDS]
  _poll_until "${2:-}" _screen_has_line "$1" || fail "no row ever was [$1]"
}

# Waits until the first rows of the pane are exactly TEXT (as tmux_screen
# shows them), so a check never catches a screen half drawn.
tmux_wait_screen() {  # TEXT [SECONDS]
  local rows
  rows=$(printf '%s\n' "$1" | wc -l)
  _poll_until "${2:-}" _screen_starts "$1" "$rows" || fail "the screen never became:
$1
--- but stayed:
$_last_seen"
}

# Waits until a tmux format (see tmux_info) gives VALUE.
tmux_wait_info() {  # FORMAT VALUE [SECONDS]
  _poll_until "${3:-}" _info_is "$1" "$2" || fail "$1 never became [$2]: it is [$_last_seen]"
}

tmux_wait_exit() {  # [SECONDS]
  _poll_until "${1:-}" test -s "$TMUX_TEST_STATUS" || fail "the program did not end"
  cat "$TMUX_TEST_STATUS"
}

# Waits until FILE has at least N lines (e.g. a log the program writes).
wait_for_lines() {  # FILE N [SECONDS]
  _poll_until "${3:-}" _file_has_lines "$1" "$2" ||
    fail "$1 never reached $2 lines (has: $(tr '\n' ' ' 2>/dev/null <"$1"))"
}

# The attributes in force where TEXT first shows on the pane, worked out from
# the escape codes of tmux_screen_codes: "fgN bgN" as SGR colour numbers (39
# and 49 are the defaults) and then any of "bold dim blink reverse".
attributes_of() {  # TEXT
  tmux_screen_codes | awk -v text="$1" '
    function reset() { fg = 39; bg = 49; bold = dim = blink = reverse = 0 }
    function apply(list,   n, p, i, v) {
      n = split(list, p, ";")
      if (n == 0) { reset(); return }
      for (i = 1; i <= n; i++) {
        v = p[i] + 0
        if (v == 0) reset()
        else if (v == 1) bold = 1
        else if (v == 2) dim = 1
        else if (v == 5) blink = 1
        else if (v == 7) reverse = 1
        else if (v == 22) bold = dim = 0
        else if (v == 25) blink = 0
        else if (v == 27) reverse = 0
        else if ((v >= 30 && v <= 37) || v == 39 || (v >= 90 && v <= 97)) fg = v
        else if ((v >= 40 && v <= 47) || v == 49 || (v >= 100 && v <= 107)) bg = v
        else if (v == 38 || v == 48) {
          # 38;5;N and 48;5;N: colours 0-15 as their SGR numbers
          if (p[i + 1] == 5) {
            c = p[i + 2] + 0
            c = c < 8 ? c + 30 : c < 16 ? c - 8 + 90 : 1000 + c
            if (v == 38) fg = c; else bg = c + 10
            i += 2
          }
        }
      }
    }
    function report() {
      out = "fg" fg " bg" bg
      if (bold) out = out " bold"
      if (dim) out = out " dim"
      if (blink) out = out " blink"
      if (reverse) out = out " reverse"
      print out
      found = 1
      exit
    }
    BEGIN { reset(); RS = "\033"; found = 0 }
    {
      piece = $0
      if (NR > 1 && match(piece, /^\[[0-9;]*m/)) {
        apply(substr(piece, 2, RLENGTH - 2))
        piece = substr(piece, RLENGTH + 1)
      }
      if (index(piece, text) > 0) report()
    }
    END { if (!found) exit 1 }
  ' || fail "[$1] is not on the screen"
}

# Checks the attributes of TEXT (see attributes_of).
expect_attributes() {  # TEXT WANTED
  expect_eq "$2" "$(attributes_of "$1")" "attributes of $1"
}

solve_from_menu() {  # PATTERN
  tmux_send 3
  tmux_wait_for "Enter Pattern:"
  tmux_type "$1"
  tmux_send Enter
  tmux_wait_for "-Search Completed-"
}

quit_from_menu() {
  tmux_wait_for "- MAIN MENU -"
  tmux_send x
  expect_eq 0 "$(tmux_wait_exit)" "exit status"
}

# Types a command line into a shell running in the pane. wait_done then waits
# until the line has run: it ends by printing a marker the typed line itself
# does not show.
shell_commands=0
shell_run() {  # COMMAND-LINE
  shell_commands=$((shell_commands + 1))
  tmux_type "$1; echo \"ran-\"\"$shell_commands\""
  tmux_send Enter
}
wait_done() {
  tmux_wait_line "ran-$shell_commands"
}

# A second program beside the first, on a tmux server of its own.
tmux_second_setup() {
  _first_socket=$TMUX_TEST_SOCKET
  _second_dir=$TMUX_TEST_DIR/.second
  mkdir "$_second_dir"
  cp "$TMUX_TEST_DIR/.tmux.conf" "$_second_dir/"
  trap 'on_second _tmux kill-server 2>/dev/null || true; tmux_cleanup' EXIT
}
on_second() {  # COMMAND [ARG...]
  local socket=$TMUX_TEST_SOCKET folder=$TMUX_TEST_DIR status=$TMUX_TEST_STATUS result=0
  TMUX_TEST_SOCKET=$_first_socket-second TMUX_TEST_DIR=$_second_dir TMUX_TEST_STATUS=$_second_dir/.exit-status
  "$@" || result=$?
  TMUX_TEST_SOCKET=$socket TMUX_TEST_DIR=$folder TMUX_TEST_STATUS=$status
  return "$result"
}

# One phrase search on quandry's Complex Search form ("SEARCH DATA:" showing).
quandry_phrase_search() {  # SOURCE
  tmux_send C-DC
  tmux_type '* *'
  tmux_send Enter C-DC
  tmux_type "$1"
  tmux_send Enter Enter Enter F10
  tmux_wait_for "-Search Completed-" 30
  tmux_screen | sed -n '3,24p'
  tmux_send Enter
  tmux_wait_for "SEARCH DATA:"
}
