#!/usr/bin/env bash
# A player's build, as the play command makes it: the game configures and builds
# with GoogleTest out of sight, and the packages the play command installs are the
# game's alone, while the test command's include everything the tests use.
#   player_build_test.sh SOURCE_FOLDER BUILD_FOLDER
set -euo pipefail
source_folder=$1
build_folder=$2
fail() { echo "FAIL: $*"; exit 1; }

game_packages=$("$source_folder/scripts/install-deps.sh" --list game)
test_packages=$("$source_folder/scripts/install-deps.sh" --list test)
for package in googletest libgtest-dev tmux python3 clang; do
  ! grep -qx "$package" <<<"$game_packages" || fail "the play command installs $package"
  grep -qx "$package" <<<"$test_packages" || fail "the test command does not install $package"
done
grep -q 'install-deps.sh" game' "$source_folder/play" || fail "the play command does not install the game's packages"

rm -rf "$build_folder"
cmake -S "$source_folder" -B "$build_folder" -DCMAKE_BUILD_TYPE=Debug -DTALVIR_TESTS=AUTO \
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=TRUE >"$build_folder.log" 2>&1 ||
  { cat "$build_folder.log"; fail "the game does not configure without GoogleTest"; }
cmake --build "$build_folder" --target talvir -j2 >>"$build_folder.log" 2>&1 ||
  { cat "$build_folder.log"; fail "the game does not build without GoogleTest"; }
[ -x "$build_folder/talvir" ] || fail "no program was built"
rm -rf "$build_folder" "$build_folder.log"
echo "the game configures and builds without GoogleTest; the play command installs only the game's packages"
