#!/usr/bin/env bash
# The Debian package of a build, as scripts/test.sh runs it: made by cpack,
# its files, control fields and dependencies checked, lintian without an
# error; unpacked into a temporary root and run from there; and where the
# machine allows it (root, no quandry package installed already), installed
# with dpkg, run from any directory with a fresh home, and removed, leaving
# nothing behind.
#
#   package_test.sh BUILD_DIR
#
# Other runs of the test suite share the machine: the install and removal
# hold a lock, and nothing of the suite looks where the package installs
# (the tests' environment points XDG_DATA_DIRS elsewhere, and the programs
# look for the installed dictionary beside themselves first).
set -euo pipefail
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../terminal/tmux_lib.sh"
tmux_setup
work=$TMUX_TEST_DIR
installed=""

# dpkg, waiting while another dpkg or apt-get holds its own lock.
dpkg_waiting() {  # ARGUMENTS...
  local tries=90
  until dpkg "$@" >"$work/dpkg.log" 2>&1; do
    if ! grep -q "lock" "$work/dpkg.log" || [ "$tries" -eq 0 ]; then
      cat "$work/dpkg.log" >&2
      return 1
    fi
    tries=$((tries - 1))
    sleep 2
  done
}

cleanup() {
  if [ -n "$installed" ]; then dpkg_waiting -r quandry || true; fi
  tmux_cleanup
}
trap cleanup EXIT

cli="$build/tools/quandry_cli/quandry-cli"
version=$("$cli" --version | sed -n '1s/^quandry-cli //p')
facts=$("$cli" --version | sed -n 2p)

(cd "$build" && cpack -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) || {
  cat "$work/cpack.log" >&2
  fail "cpack could not make the package"
}
deb="$work/out/quandry_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || fail "no $deb: $(ls "$work/out")"

# Its files, all under /usr; the dictionary is the build's.
files=$(dpkg-deb -c "$deb" | awk '{ print substr($1, 1, 1) " " $6 }')
expect_eq "./usr/bin/quandry
./usr/bin/quandry-cli
./usr/share/doc/quandry/LICENSE
./usr/share/doc/quandry/changelog.gz
./usr/share/doc/quandry/copyright
./usr/share/doc/quandry/scowl-copyright
./usr/share/man/man1/quandry-cli.1.gz
./usr/share/man/man1/quandry.1.gz
./usr/share/quandry/master.lex
./usr/share/quandry/master.scores" "$(sed -n 's/^- //p' <<<"$files" | sort)" "the files of the package"
expect_eq "" "$(grep -v '^. \./usr/' <<<"$files" | grep -v '^d \./$' || true)" "entries outside /usr"
dpkg-deb -x "$deb" "$work/root"
cmp -s "$build/master.lex" "$work/root/usr/share/quandry/master.lex" || fail "the package's master.lex is not the build's"
cmp -s "$build/master.scores" "$work/root/usr/share/quandry/master.scores" ||
  fail "the package's master.scores is not the build's"
copyright=$(cat "$work/root/usr/share/doc/quandry/copyright")
expect_contains "$copyright" "Permission is hereby granted, free of charge" "the copyright file"
expect_contains "$copyright" "SCOWL" "the copyright file"
for page in quandry quandry-cli; do
  gzip -t "$work/root/usr/share/man/man1/$page.1.gz" || fail "$page.1.gz is not gzip"
done

# Control fields; the dependencies come from the libraries the programs load.
expect_eq "quandry $version" "$(dpkg-deb -f "$deb" Package Version | sed 's/^[A-Za-z]*: //' | tr '\n' ' ' | sed 's/ $//')" \
  "package and version"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libncursesw6; do
  expect_contains "$depends" "$library (>= " "Depends"
done
expect_not_contains "$depends" "libstdc++" "Depends (the C++ runtime is linked in)"

lintian --fail-on error "$deb" >"$work/lintian.log" 2>&1 || {
  cat "$work/lintian.log" >&2
  fail "lintian found errors in the package"
}
grep '^[EW]: ' "$work/lintian.log" >&2 || true

# Runs the programs of ROOT (a folder holding usr/) from an empty folder with
# a fresh home, as a new user would: quandry-cli searches, both name their
# version, and quandry searches on a terminal and ends cleanly.
check_programs() {  # ROOT WHAT [ENV...]
  local root=$1 what=$2
  shift 2
  rm -rf "$work/empty" "$work/home"
  mkdir "$work/empty" "$work/home"
  local run=(env -u XDG_DATA_HOME -u QUANDRY_DIR HOME="$work/home" "$@")
  local want got
  want=$(XDG_DATA_DIRS="$work/none" "$cli" -C "$work/reference" pattern 's?o?')
  got=$(cd "$work/empty" && "${run[@]}" "$root/usr/bin/quandry-cli" pattern 's?o?')
  expect_eq "$want" "$got" "quandry-cli pattern 's?o?' $what"
  expect_eq "$(printf 'quandry %s\n%s' "$version" "$facts")" \
    "$(cd "$work/empty" && "${run[@]}" "$root/usr/bin/quandry" --version)" "quandry --version $what"
  tmux_start 80 25 "$work/empty" "${run[@]}" "$root/usr/bin/quandry"
  tmux_wait_for "SELECT OPTION"
  solve_from_menu 's?o?'
  expect_contains "$(tmux_row 3)" "$(wc -l <<<"$want") Matches" "quandry's counter $what"
  tmux_send Enter Escape
  tmux_wait_for "- MAIN MENU -"
  tmux_send x
  expect_eq 0 "$(tmux_wait_exit)" "quandry's exit status $what"
  _tmux kill-server 2>/dev/null || true
  expect_eq "" "$(ls -A "$work/empty")" "files left where the programs ran $what"
}
mkdir "$work/reference"
cp "$build/master.lex" "$work/reference/"
check_programs "$work/root" "unpacked" XDG_DATA_DIRS="$work/none"

# The install and removal change the machine: only as root, one run at a
# time, and never over a quandry the machine already has.
if [ "$(id -u)" -ne 0 ]; then
  echo "package: made, checked and run unpacked; installing it needs root" >&2
  exit 0
fi
exec 9>/tmp/quandry-package-install.lock
flock -w 600 9 || fail "the install lock stayed taken for ten minutes"
if dpkg-query -W -f='${Status}' quandry 2>/dev/null | grep -q ' installed$'; then
  echo "package: a quandry package is installed already; it stays, and this one is not installed" >&2
  exit 0
fi
while read -r path; do
  [ ! -e "/$path" ] || {
    echo "package: /$path is there already (not from a package); the install is left out" >&2
    exit 0
  }
done < <(sed -n 's/^- \.\///p' <<<"$files")

installed=yes
dpkg_waiting -i "$deb" || fail "dpkg -i failed"
check_programs "" "installed" PATH=/usr/bin:/bin
# Found by name on the PATH, from the root folder.
expect_eq "$(wc -l <<<"$(XDG_DATA_DIRS="$work/none" "$cli" -C "$work/reference" pattern 's*')")" \
  "$(cd / && env -u XDG_DATA_HOME HOME="$work/home" PATH=/usr/bin:/bin quandry-cli pattern --count 's*')" \
  "quandry-cli by name from /"
# While it is installed, a program of the build, run as the tests run it,
# sees none of it.
test_dirs=$(sed -n 's/^set(ENV{XDG_DATA_DIRS} "\(.*\)")$/\1/p' "$build/tests/test_environment.cmake")
[ -n "$test_dirs" ] || fail "the tests' environment names no XDG_DATA_DIRS"
mkdir "$work/bare"
got=$(cd "$work/empty" && env -u XDG_DATA_HOME HOME="$work/bare" XDG_DATA_DIRS="$test_dirs" "$cli" pattern 's?o?' 2>/dev/null || true)
expect_eq "" "$got" "what a build's quandry-cli finds under the tests' environment"
expect_eq "" "$(find "$work/bare" -name '*.lex')" "dictionaries copied in under the tests' environment"
dpkg_waiting -r quandry || fail "dpkg -r failed"
installed=""
while read -r path; do
  [ ! -e "/$path" ] || fail "/$path is left after dpkg -r"
done < <(sed -n 's/^[-d] \.\///p' <<<"$files" | grep -v -x -e 'usr/' -e 'usr/bin/' -e 'usr/share/' \
  -e 'usr/share/doc/' -e 'usr/share/man/' -e 'usr/share/man/man1/')
expect_eq "" "$(dpkg-query -W -f='${Status}' quandry 2>/dev/null | grep -v 'not-installed$' || true)" \
  "the package's state after dpkg -r"
echo "package: made, checked, run unpacked, installed, run and removed" >&2
