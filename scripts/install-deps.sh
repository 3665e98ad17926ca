#!/usr/bin/env bash
# Installs the Debian packages Quandry needs to build, run and test; quick
# when everything is already there.
set -euo pipefail

packages=(
  g++ cmake make pkg-config
  libncurses-dev
  googletest libgtest-dev libbenchmark-dev
  clang clang-format libclang-rt-14-dev
  tmux
  scowl
)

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
