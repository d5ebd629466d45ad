#!/usr/bin/env bash
# Fuzzes the file readers: builds each libFuzzer target with clang, AddressSanitizer
# and UBSan into build/fuzz and runs it over a fresh copy of its committed seeds.
# The targets: the icon reader (bmp_reader) and the icon tool's archive and
# animation readers (icon_formats); each gets the whole budget.
# Usage: scripts/fuzz.sh [RUNS | SECONDSs] [TARGET]   e.g. 1500000 (inputs) or 60s (default)
#        scripts/fuzz.sh seeds                        writes both seed folders again
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out="$root/build/fuzz"
clang=${CLANGXX:-clang++}
mkdir -p "$out"

if [ "${1:-}" = seeds ]; then
  g++ -std=c++20 -Wall -Wextra -Werror -I"$root" "$root/tests/fuzz/make_seeds.cpp" -o "$out/make_seeds"
  g++ -std=c++20 -Wall -Wextra -Werror -I"$root" "$root/tests/fuzz/make_icon_seeds.cpp" -lz \
    -o "$out/make_icon_seeds"
  rm -rf "$root/tests/fuzz/corpus" "$root/tests/fuzz/icon_corpus"
  "$out/make_seeds" "$root/tests/fuzz/corpus"
  "$out/make_icon_seeds" "$root/tests/fuzz/icon_corpus"
  ls -l "$root/tests/fuzz/corpus" "$root/tests/fuzz/icon_corpus"
  exit 0
fi

limit=${1:-60s}
only=${2:-}
case $limit in
  *s) budget=(-max_total_time="${limit%s}") ;;
  *) budget=(-runs="$limit") ;;
esac

# fuzz_target NAME SEEDS MAX_LEN SOURCES... [-- LIBRARIES...]
fuzz_target() {
  local name=$1 seeds=$2 max_len=$3
  shift 3
  [ -z "$only" ] || [ "$only" = "$name" ] || return 0
  echo "fuzz: $name"
  "$clang" -std=c++20 -g -O1 -Wall -Wextra -Werror -fsanitize=fuzzer,address,undefined \
    -fno-sanitize-recover=all -I"$root" "$@" -o "$out/${name}_fuzz"
  # The fuzzer grows the copy; the committed seeds stay as they are.
  rm -rf "$out/${name}_corpus"
  cp -r "$seeds" "$out/${name}_corpus"
  (cd "$out" && "./${name}_fuzz" -max_len="$max_len" "${budget[@]}" -artifact_prefix="$out/${name}_" \
    -print_final_stats=1 "${name}_corpus")
}

fuzz_target bmp_reader "$root/tests/fuzz/corpus" 16384 \
  "$root/tests/fuzz/bmp_reader_fuzz.cpp" "$root/skills/bmp_reader.cpp"
fuzz_target icon_formats "$root/tests/fuzz/icon_corpus" 16384 \
  "$root/tests/fuzz/icon_formats_fuzz.cpp" "$root"/gamefiles/{lod_archive,def_animation,icon_extract,inflate,skill_frames}.cpp \
  "$root/skills/bmp_writer.cpp" \
  "$root/skills/catalogue.cpp" -lz
