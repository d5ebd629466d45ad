#!/usr/bin/env bash
# Fuzzes the icon reader: builds its libFuzzer target with clang, AddressSanitizer
# and UBSan into build/fuzz and runs it over a fresh copy of the committed seeds.
# Usage: scripts/fuzz.sh [RUNS | SECONDSs]   e.g. 1500000 (inputs) or 60s (default)
#        scripts/fuzz.sh seeds               writes tests/fuzz/corpus again
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out="$root/build/fuzz"
seeds="$root/tests/fuzz/corpus"
clang=${CLANGXX:-clang++}
mkdir -p "$out"

if [ "${1:-}" = seeds ]; then
  g++ -std=c++20 -Wall -Wextra -Werror -I"$root" "$root/tests/fuzz/make_seeds.cpp" -o "$out/make_seeds"
  rm -rf "$seeds"
  "$out/make_seeds" "$seeds"
  ls -l "$seeds"
  exit 0
fi

limit=${1:-60s}
case $limit in
  *s) budget=(-max_total_time="${limit%s}") ;;
  *) budget=(-runs="$limit") ;;
esac

"$clang" -std=c++20 -g -O1 -Wall -Wextra -Werror -fsanitize=fuzzer,address,undefined \
  -fno-sanitize-recover=all -I"$root" "$root/tests/fuzz/bmp_reader_fuzz.cpp" \
  "$root/skills/bmp_reader.cpp" -o "$out/bmp_reader_fuzz"

# The fuzzer grows the copy; the committed seeds stay as they are.
rm -rf "$out/corpus"
cp -r "$seeds" "$out/corpus"
cd "$out"
./bmp_reader_fuzz -max_len=16384 "${budget[@]}" -artifact_prefix="$out/" -print_final_stats=1 \
  corpus
