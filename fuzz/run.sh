#!/usr/bin/env bash
# Fuzzes the restore of the save file for the given number of seconds (default 60):
#   fuzz/run.sh 10
# Builds with clang++ and libFuzzer into build-fuzz/ and grows a working corpus
# there from the few seed files in fuzz/corpus/, which it leaves as they are.
set -euo pipefail
seconds=${1:-60}
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
out="$root/build-fuzz"
mkdir -p "$out/corpus"
clang++ -std=c++17 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all \
  -Wall -Wextra -Wpedantic -I"$root" \
  "$root"/game/*.cpp "$root"/platform/core/*.cpp "$root/fuzz/restore_fuzz.cpp" \
  -o "$out/restore_fuzz"
cd "$out"
./restore_fuzz -max_total_time="$seconds" -max_len=65536 -timeout=10 -print_final_stats=1 \
  -artifact_prefix="$out/" "$out/corpus" "$root/fuzz/corpus"
