#!/usr/bin/env bash
# Installs the Debian packages Quandry needs; quick when everything is
# already there.
#   install-deps.sh run    what building and running need (the default)
#   install-deps.sh test   that and what the tests, the sanitizer and fuzz
#                          builds and the packaging test need
set -euo pipefail

run_packages=(
  g++ cmake make pkg-config
  libncurses-dev
  scowl
)
test_packages=(
  googletest libgtest-dev libbenchmark-dev
  clang clang-format libclang-rt-dev
  tmux
  dpkg-dev lintian
)

case "${1:-run}" in
  run) packages=("${run_packages[@]}") ;;
  test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
  *)
    echo "usage: $0 [run | test]" >&2
    exit 2
    ;;
esac

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}" >&2
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
