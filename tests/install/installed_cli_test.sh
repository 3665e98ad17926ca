#!/usr/bin/env bash
# The installed quandry-cli as a new user meets it, with a fresh home: the
# installed dictionaries are read where they lie, never copied; a word list in
# the current directory changes nothing unless the directory is named; a copy
# of the default dictionary that an earlier version left in the personal
# folder never hides the installed one; an installation inside the personal
# folder (--prefix ~/.local) can be removed without touching the user's files.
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

mkdir -p "$work/empty" "$work/home" "$work/reference" "$work/elsewhere/bin" "$work/nothing" "$work/work"
cp "$master" "${master%.lex}.scores" "$work/reference/"
cp "$prefix/bin/quandry-cli" "$work/elsewhere/bin/"
cli=$prefix/bin/quandry-cli
personal=$work/home/.local/share/quandry

# Runs a program from DIR with a fresh HOME and the data-folder variables
# unset unless given (NAME=VALUE arguments before the program).
from() {  # DIR [NAME=VALUE...] PROGRAM [ARG...]
  local dir=$1
  shift
  (cd "$dir" && env -u QUANDRY_DIR -u XDG_DATA_HOME -u XDG_DATA_DIRS HOME="$work/home" "$@")
}

want=$("$cli" -C "$work/reference" pattern 's?o?')
[ "$(printf '%s\n' "$want" | wc -l)" -gt 3 ] || fail "the build's master.lex gave too few words: [$want]"
installed_count=$("$cli" --version | sed -n 's/.* \([0-9][0-9]*\) words$/\1/p')

# Found beside the installation and read there: the personal folder is made, empty.
expect_eq "$want" "$(from "$work/empty" "$cli" pattern 's?o?')" "pattern 's?o?' from an empty directory"
expect_eq "" "$(ls -A "$personal")" "files in the personal folder"
expect_eq "" "$(ls -A "$work/empty")" "files left in the empty directory"
expect_eq "$installed_count" "$(from "$work/empty" "$cli" pattern --count '*')" "every word of the installed one"
# The scores installed beside it are read there too.
[ -f "$prefix/share/quandry/master.scores" ] || fail "no master.scores beside the installed master.lex"
expect_eq "$("$cli" -C "$work/reference" pattern --sort=score -m 20 '*ing')" \
  "$(from "$work/empty" "$cli" pattern --sort=score -m 20 '*ing')" "the installed dictionary's scores"
[ "$(from "$work/empty" "$cli" pattern --sort=score -m 20 '*ing')" != "$(from "$work/empty" "$cli" pattern -m 20 '*ing')" ] ||
  fail "the installed dictionary's words all score alike"

# A phrase search builds its subsets from the installed dictionary too.
expect_eq "$("$cli" -C "$work/reference" complex '!' -s tomriddle)" \
  "$(from "$work/empty" "$cli" complex '!' -s tomriddle)" "complex '!' -s tomriddle from an empty directory"
[ -n "$(from "$work/empty" "$cli" complex '!' -s tomriddle)" ] || fail "no phrase of tomriddle from the installed dictionary"

# A dictionary built in the current directory (the README's example), or an
# empty one, changes nothing until the directory is named.
printf 'cat\ndog\n' >"$work/work/my-words.txt"
from "$work/work" "$cli" build -o mine.lex my-words.txt 2>/dev/null
from "$work/work" "$cli" build -o e.lex - </dev/null 2>/dev/null
cats=$("$cli" -C "$work/reference" pattern 'c?t')
expect_eq "$cats" "$(from "$work/work" "$cli" pattern 'c?t')" "pattern 'c?t' beside mine.lex and e.lex"
expect_eq "$(printf '%s\ncat' "$cats")" "$(from "$work/work" "$cli" -C . pattern 'c?t')" "with -C ."
expect_eq "$(printf '%s\ncat' "$cats")" "$(from "$work/work" QUANDRY_DIR=. "$cli" pattern 'c?t')" "with QUANDRY_DIR=."

# A user dictionary of the personal folder is searched beside the installed dictionary.
printf 'shoo\r\n' >"$personal/quandry.usr"
expect_eq "$(printf '%s\nshoo' "$want")" "$(from "$work/empty" "$cli" pattern 's?o?')" "with a user dictionary"
rm "$personal/quandry.usr"

# An earlier version's copy in the personal folder: the same bytes, passed over quietly.
cp "$master" "$personal/master.lex"
expect_eq "$installed_count" "$(from "$work/empty" "$cli" pattern --count '*' 2>"$work/err")" "beside an identical copy"
expect_eq "" "$(cat "$work/err")" "what an identical copy makes it say"
# The installation is upgraded (fewer words here): the old copy is stale, and never hides the new one.
cp -a "$prefix" "$work/upgraded"
"$cli" dump "$master" | grep -v 'q' | "$cli" build --force -o "$work/upgraded/share/quandry/master.lex" - 2>/dev/null
upgraded=$("$work/upgraded/bin/quandry-cli" -C "$work/upgraded/share/quandry" pattern --count '*')
[ "$upgraded" -lt "$installed_count" ] || fail "the upgraded dictionary is not smaller"
expect_eq "$upgraded" "$(from "$work/empty" "$work/upgraded/bin/quandry-cli" pattern --count '*' 2>"$work/err")" \
  "the upgraded installation beside the old copy"
expect_eq "quandry-cli: $personal/master.lex is not searched: the installed master.lex is searched in its place (give it another name to search it too)" \
  "$(cat "$work/err")" "what a stale copy makes it say"
cmp -s "$master" "$personal/master.lex" || fail "the old copy was changed"
rm "$personal/master.lex"

# The dictionary found through $XDG_DATA_DIRS by a program that does not lie in the installation.
got=$(from "$work/empty" XDG_DATA_HOME="$work/xdg" XDG_DATA_DIRS="$work/nothing:$prefix/share" \
  "$work/elsewhere/bin/quandry-cli" pattern 's?o?')
expect_eq "$want" "$got" "pattern 's?o?' through XDG_DATA_DIRS"

# No data folder: the installed dictionary is searched, and add says so and writes nothing.
set +e
err=$(cd "$work/empty" && env -u QUANDRY_DIR -u XDG_DATA_HOME -u XDG_DATA_DIRS HOME=/proc/nonexist \
  "$cli" add zork 2>&1 >/dev/null)
status=$?
set -e
expect_eq 2 "$status" "exit status of add without a data folder"
expect_eq "quandry-cli: cannot add zork: there is no data folder (cannot create /proc/nonexist/.local/share/quandry: No such file or directory)" \
  "$err" "add without a data folder"
[ ! -e "$prefix/share/quandry/quandry.usr" ] || fail "add wrote into the installation"

# No dictionary anywhere: a message on standard error and status 2.
set +e
err=$(from "$work/empty" XDG_DATA_HOME="$work/bare" XDG_DATA_DIRS="$work/nothing" \
  "$work/elsewhere/bin/quandry-cli" pattern 's?o?' 2>&1 >/dev/null)
status=$?
set -e
expect_eq 2 "$status" "exit status with no dictionary"
expect_eq "quandry-cli: no dictionary found: none is installed, and $work/bare/quandry holds no *.lex file and no quandry.usr" \
  "$err" "the message"

# Installed with --prefix ~/.local: the installation's folder is the personal
# data folder. The user's files there survive the removal of what was installed.
home_prefix=$work/home/.local
rm -rf "$home_prefix"
mkdir -p "$home_prefix"
cp -a "$prefix/." "$home_prefix/"
(cd "$home_prefix" && find . -type f | sed "s|^\.|$home_prefix|") >"$work/manifest"
expect_eq "$want" "$(from "$work/empty" "$home_prefix/bin/quandry-cli" pattern 's?o?')" "searched from ~/.local"
from "$work/empty" "$home_prefix/bin/quandry-cli" add zork
printf 'zqxjvk\n' | from "$personal" "$home_prefix/bin/quandry-cli" build -o own.lex - 2>/dev/null
expect_eq "zork" "$(from "$work/empty" "$home_prefix/bin/quandry-cli" pattern 'zork')" "the word added"
expect_eq "zqxjvk" "$(from "$work/empty" "$home_prefix/bin/quandry-cli" pattern 'zqxjvk')" "the user's own dictionary"
xargs rm <"$work/manifest"
[ -f "$personal/quandry.usr" ] && [ -f "$personal/own.lex" ] || fail "removing the installation took the user's files"
echo "installed quandry-cli: ok"
