#!/usr/bin/env bash
# Installs the Debian packages that the game or its tests need, only those missing.
#   install-deps.sh game          the compiler, CMake and the terminal library
#   install-deps.sh test          the game's packages and all that its tests use
#   install-deps.sh --list WHAT   prints the packages of WHAT, one a line, instead
set -euo pipefail
list_only=false
if [ "${1:-}" = "--list" ]; then
  list_only=true
  shift
fi
game=(cmake g++ make libncurses-dev)
case "${1:-}" in
  game) packages=("${game[@]}") ;;
  test) packages=("${game[@]}" googletest libgtest-dev tmux python3 clang libclang-rt-dev) ;;
  *) echo "usage: $0 [--list] game|test" >&2; exit 2 ;;
esac
if $list_only; then
  printf '%s\n' "${packages[@]}"
  exit 0
fi
needed=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || needed+=("$package")
done
if [ ${#needed[@]} -gt 0 ]; then
  echo "Installing: ${needed[*]}"
  if [ "$(id -u)" -ne 0 ]; then sudo=sudo; else sudo=; fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${needed[@]}" >/dev/null
fi
