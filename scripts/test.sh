#!/usr/bin/env bash
# Sets up, builds every configuration and runs every test: native tests
# (plain and with ASan+UBSan), the Windows tests and the end-to-end scenarios
# under Wine, a bounded fuzz run, and the release package.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh"

source "$root/scripts/windows_env.sh"
trap stop_windows_env EXIT
start_windows_env

status=0
for config in native asan win64; do
  echo "test: $config"
  jobs=2
  # The Windows tests share one display and its foreground window: one at a time.
  [ "$config" = win64 ] && jobs=1
  ctest --test-dir "$root/build/$config" --output-on-failure -j "$jobs" || status=1
done
echo "test: fuzz (a short bounded run of each fuzz target: icon reader, archive and animation readers)"
"$root/scripts/fuzz.sh" 200000 > "$root/build/fuzz.log" 2>&1 || { tail -40 "$root/build/fuzz.log"; status=1; }
grep -E "^Done|DONE" "$root/build/fuzz.log" || true
echo "test: release package"
VETLOMAR_SKIP_SETUP=1 "$root/scripts/release.sh" > "$root/build/release.log" 2>&1 ||
  { tail -40 "$root/build/release.log"; status=1; }
grep "^release:" "$root/build/release.log" || true
exit $status
