#!/usr/bin/env bash
# Prints the benchmarks' figures under Wine, on a true-colour display and on a
# 16-bit one: one scan of the eight cells (bench-scan) and whole runs beyond
# their fixed waits, with no slot and with six slots active (bench-run).
# Usage: scripts/bench.sh [DEPTH...]   (default: 24 16; Wine reports 24 as 32 bits)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" win64 >/dev/null
source "$root/scripts/windows_env.sh"

depths=("$@")
[ ${#depths[@]} -gt 0 ] || depths=(24 16)
for depth in "${depths[@]}"; do
  (
    unset DISPLAY
    export VETLOMAR_SCREEN="1024x768x$depth"
    trap stop_windows_env EXIT
    start_windows_env
    cd "$root/build/win64/rundir"
    echo "bench: an X display of depth $depth"
    wine bench-scan.exe
    wine bench-run.exe 2> >(grep -v "^ALSA lib" >&2)
  )
done
