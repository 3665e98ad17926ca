#!/usr/bin/env bash
# The installed quandry-cli as a new user meets it: started from an empty
# directory with a fresh home, it finds the installed dictionary, seeds its
# data folder with it and searches it; with no dictionary anywhere it says so.
set -euo pipefail
prefix=$1
master=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/quandry-install.XXXXXX")
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
expect_eq() {  # WANTED GOT WHAT
  [ "$1" = "$2" ] || fail "$3: wanted [$1], got [$2]"
}

mkdir -p "$work/empty" "$work/home" "$work/reference" "$work/elsewhere/bin" "$work/nothing"
cp "$master" "$work/reference/"
cp "$prefix/bin/quandry-cli" "$work/elsewhere/bin/"

# Runs a quandry-cli from the empty directory: a fresh HOME, the XDG
# variables unset unless given (NAME=VALUE arguments before the program).
from_empty() {
  (cd "$work/empty" && env -u XDG_DATA_HOME -u XDG_DATA_DIRS HOME="$work/home" "$@")
}

want=$("$prefix/bin/quandry-cli" -C "$work/reference" pattern 's?o?')
[ "$(printf '%s\n' "$want" | wc -l)" -gt 3 ] || fail "the build's master.lex gave too few words: [$want]"

# Found beside the installation, copied into ~/.local/share/quandry.
got=$(from_empty "$prefix/bin/quandry-cli" pattern 's?o?')
expect_eq "$want" "$got" "pattern 's?o?' from an empty directory"
cmp -s "$master" "$work/home/.local/share/quandry/master.lex" || fail "the data folder was not seeded"
expect_eq "" "$(ls -A "$work/empty")" "files left in the empty directory"

# The folder is seeded once: a second run searches what is there.
rm "$work/home/.local/share/quandry/master.lex"
printf 'shoo\r\n' >"$work/home/.local/share/quandry/quandry.usr"
expect_eq "shoo" "$(from_empty "$prefix/bin/quandry-cli" pattern 's?o?')" "a data folder with only a user dictionary"

# $XDG_DATA_HOME, and the dictionary found through $XDG_DATA_DIRS by a program
# that does not lie in the installation.
got=$(from_empty XDG_DATA_HOME="$work/xdg" XDG_DATA_DIRS="$work/nothing:$prefix/share" \
  "$work/elsewhere/bin/quandry-cli" pattern 's?o?')
expect_eq "$want" "$got" "pattern 's?o?' through XDG_DATA_DIRS"
cmp -s "$master" "$work/xdg/quandry/master.lex" || fail "\$XDG_DATA_HOME/quandry was not seeded"

# No dictionary anywhere: a message on standard error and status 2.
set +e
err=$(from_empty XDG_DATA_HOME="$work/bare" XDG_DATA_DIRS="$work/nothing" \
  "$work/elsewhere/bin/quandry-cli" pattern 's?o?' 2>&1 >/dev/null)
status=$?
set -e
expect_eq 2 "$status" "exit status with no dictionary"
expect_eq "quandry-cli: no dictionary found: $work/bare/quandry holds no *.lex file and no quandry.usr" \
  "$err" "the message"
echo "installed quandry-cli: ok"
