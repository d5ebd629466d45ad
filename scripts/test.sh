#!/usr/bin/env bash
# Sets up, builds every configuration and runs every test: native tests
# (plain and with ASan+UBSan), the Windows tests and the end-to-end scenarios
# under Wine, the pixel reads, checks and demo once more on a 16-bit display,
# a bounded fuzz run, the results pages of the Windows tests' runs in a
# headless browser (and those of simulated runs of N = 10, and of N = 8 in
# English), and the release package.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh"

source "$root/scripts/windows_env.sh"
trap stop_windows_env EXIT
start_windows_env

# The Windows tests leave the results of their runs here, for the browser.
results=$(mktemp -d /tmp/vetlomar-results.XXXXXX)
VETLOMAR_RESULTS_KEEP=$(winepath -w "$results")
export VETLOMAR_RESULTS_KEEP

status=0
for config in native asan win64; do
  echo "test: $config"
  jobs=2
  # The Windows tests share one display and its foreground window: one at a time.
  [ "$config" = win64 ] && jobs=1
  ctest --test-dir "$root/build/$config" --output-on-failure --no-tests=error -j "$jobs" || status=1
done
unset VETLOMAR_RESULTS_KEEP
echo "test: the results pages of three runs in headless Chromium"
for run in Hero1 Hero4 Hero1Cells5To8; do
  python3 "$root/tests/browser/results_page_check.py" "$results/$run" || status=1
done
echo "test: the results page of a simulated run of N = 10 in headless Chromium (the whole tree, routes)"
{ "$root/build/native/tools/bench-results" --keep "$results/bench" 10 >/dev/null &&
  python3 "$root/tests/browser/results_page_check.py" "$results/bench/n10/Res"; } || status=1
echo "test: the results page of a simulated run of N = 8 in English in headless Chromium"
{ "$root/build/native/tools/bench-results" --keep "$results/bench-en" --lang en 8 >/dev/null &&
  python3 "$root/tests/browser/results_page_check.py" "$results/bench-en/n8/Res"; } || status=1
echo "test: the results page of a simulated fast run of N = 6 in headless Chromium (derived paths)"
{ "$root/build/native/tools/bench-fast" --keep "$results/fast" 6 1 >/dev/null &&
  python3 "$root/tests/browser/results_page_check.py" "$results/fast/fast-h1/Res"; } || status=1
rm -rf "$results"
echo "test: win64 on a 16-bit display (cell reads and checks with full-colour icons, a fast run, the demo)"
(
  # A display of its own, and a prefix of its own, beside the first.
  unset DISPLAY
  export VETLOMAR_SCREEN=1920x1200x16 VETLOMAR_DISPLAY_BITS=16
  started_xvfb_pid="" wine_prefix=""
  trap stop_windows_env EXIT
  start_windows_env || exit 1
  failed=0
  ctest --test-dir "$root/build/win64" --output-on-failure --no-tests=error -j 1 -L display16 || failed=1
  demo=$(mktemp -d /tmp/vetlomar-demo16.XXXXXX)
  cp -r "$root/build/win64/rundir/." "$demo/"
  # The demo checks its own result: exactly LL and LR, no box, and the
  # game's pixels in all eight cells of each capture.
  (cd "$demo" && wine vetlomar-demo.exe 2>/dev/null) | sed 's/^/  /'
  [ "${PIPESTATUS[0]}" = 0 ] || failed=1
  rm -rf "$demo"
  exit $failed
) || status=1
echo "test: fuzz (a short bounded run of each fuzz target: icon reader, archive and animation readers)"
"$root/scripts/fuzz.sh" 200000 > "$root/build/fuzz.log" 2>&1 || { tail -40 "$root/build/fuzz.log"; status=1; }
grep -E "^Done|DONE" "$root/build/fuzz.log" || true
echo "test: release package"
VETLOMAR_SKIP_SETUP=1 "$root/scripts/release.sh" > "$root/build/release.log" 2>&1 ||
  { tail -40 "$root/build/release.log"; status=1; }
grep "^release:" "$root/build/release.log" || true
exit $status
