#!/usr/bin/env bash
# Sets up, builds every configuration and runs every test: native tests
# (plain and with ASan+UBSan), the Windows tests and the end-to-end scenarios
# under Wine, the pixel reads, checks and demo once more on a 16-bit display,
# a bounded fuzz run, the results pages of the Windows tests' runs in a
# headless browser (and those of simulated runs of N = 10, of N = 8 in
# English and of N = 6 with a lost key), and the release package.
#
# The Windows tests spend their time waiting on the training game, not on
# the CPU: they start as soon as their build is done, on several virtual
# displays at once, each with a Wine prefix of its own and one test at a time
# (cmake/wine_emulator.sh), and the 16-bit pass on displays of its own beside
# them. The CPU's work (the other builds, the native and ASan tests, fuzzing,
# the release) goes on meanwhile at a lower priority, taking what the Windows
# tests leave. Every stage is timed and logged in build/logs (scripts/stages.sh).
# VETLOMAR_WINDOWS_DISPLAYS=N gives the 24-bit pass N displays.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/stages.sh"
source "$root/scripts/windows_env.sh"
# Each background lane in a process group of its own, to stop it whole.
set -m
stages_begin "$root/build/logs"
work=$(mktemp -d /tmp/vetlomar-test.XXXXXX)
lanes=()
finish() {
  local pid
  for pid in "${lanes[@]}"; do kill -- "-$pid" 2>/dev/null || true; done
  stop_windows_env
  rm -rf "$work"
}
trap finish EXIT

cores=$(nproc)
# A display with its prefix and a test's programs holds about 300 MB of
# memory and the prefix 700 MB of /tmp, and the builds beside them want a few
# GB: a display for every 2 GB free of each.
memory_gb=$(awk '/^MemAvailable:/ { print int($2 / 1048576) }' /proc/meminfo)
disk_gb=$(df -P -k /tmp | awk 'NR == 2 { print int($4 / 1048576) }')
# The tests mostly wait, so three displays even on two cores; more than
# eight gain little, the longest tests taking a minute or two each.
displays=${VETLOMAR_WINDOWS_DISPLAYS:-$((cores < 3 ? 3 : cores > 8 ? 8 : cores))}
displays16=$(((displays + 3) / 4))
for limit in $((memory_gb / 2)) $((disk_gb / 2)); do
  ((displays <= limit)) || displays=$((limit > 1 ? limit : 1))
done
echo "test: $cores cores, ${memory_gb} GB free; Windows tests on $displays displays of 24 bits and $displays16 of 16"

ctest_note='tests passed|tests failed|Total Test time'
run_stage setup "^setup:" "$root/scripts/setup.sh" || { stages_summary || true; exit 1; }

# The pages of simulated runs of N = 10, of N = 8 in English, of N = 6 with
# a lost key, and of a fast run, in headless Chromium; and those of three runs of the Windows tests.
simulated_pages() {
  local sim="$work/simulated" status=0
  echo "the results page of a simulated run of N = 10 (the whole tree, routes)"
  { "$root/build/native/tools/bench-results" --keep "$sim/bench" 10 >/dev/null &&
    python3 "$root/tests/browser/results_page_check.py" "$sim/bench/n10/Res"; } || status=1
  echo "the results page of a simulated run of N = 8 in English"
  { "$root/build/native/tools/bench-results" --keep "$sim/bench-en" --lang en 8 >/dev/null &&
    python3 "$root/tests/browser/results_page_check.py" "$sim/bench-en/n8/Res"; } || status=1
  echo "the results page of a simulated run of N = 6 with a key lost on LRLRLL (its check in Russian)"
  { "$root/build/native/tools/bench-results" --keep "$sim/bench-lost" --lose LRLRLL:2 6 >/dev/null &&
    python3 "$root/tests/browser/results_page_check.py" "$sim/bench-lost/n6/Res"; } || status=1
  echo "the results page of a simulated fast run of N = 6 (derived paths)"
  { "$root/build/native/tools/bench-fast" --keep "$sim/fast" 6 1 >/dev/null &&
    python3 "$root/tests/browser/results_page_check.py" "$sim/fast/fast-h1/Res"; } || status=1
  echo "the same page printed to PDF (the whole tree on paper)"
  python3 "$root/tests/browser/print_check.py" "$sim/fast/fast-h1/Res" --pdf "$sim/fast/print.pdf" \
    --first-page "$sim/fast/print-page1.png" || status=1
  return $status
}
windows_run_pages() {
  local run checks=() status=0
  # Each check with a browser profile of its own: all three at once, each to a log printed whole.
  for run in Hero1 Hero4 Hero1Cells5To8; do
    python3 "$root/tests/browser/results_page_check.py" "$results/$run" >"$work/page-$run.log" 2>&1 &
    checks+=($!)
  done
  for run in Hero1 Hero4 Hero1Cells5To8; do
    echo "the results page of the Windows tests' run $run"
    wait "${checks[0]}" || status=1
    checks=("${checks[@]:1}")
    cat "$work/page-$run.log"
  done
  return $status
}

# The lanes of the CPU's work, beside the Windows tests, at a lower priority.
cpu_lane() {
  renice -n 10 -p "$BASHPID" >/dev/null
  if run_stage build-native "" "$root/scripts/build.sh" native; then
    run_stage native "$ctest_note" ctest --test-dir "$root/build/native" \
      --output-on-failure --no-tests=error -j "$cores" || true
    run_stage browser-simulated "" simulated_pages || true
  else
    skip_stage native "its build failed"
    skip_stage browser-simulated "the native build failed"
  fi
  if run_stage build-asan "" "$root/scripts/build.sh" asan; then
    run_stage asan "$ctest_note" ctest --test-dir "$root/build/asan" \
      --output-on-failure --no-tests=error -j "$cores" || true
  else
    skip_stage asan "its build failed"
  fi
  if run_stage build-win32 "" "$root/scripts/build.sh" win32; then
    run_stage release "^release:" env VETLOMAR_SKIP_SETUP=1 "$root/scripts/release.sh" || true
  else
    skip_stage release "the 32-bit build failed"
  fi
}
fuzz_lane() {
  renice -n 10 -p "$BASHPID" >/dev/null
  run_stage fuzz "^Done" "$root/scripts/fuzz.sh" 200000 || true
}
cpu_lane &
lanes+=($!)
fuzz_lane &
lanes+=($!)

# The displays start now, their prefixes booting while win64 builds.
prefixes_started=$SECONDS
start_display_set "$work/displays24" "${VETLOMAR_SCREEN:-1920x1200x24}" "$displays"
start_display_set "$work/displays16" 1920x1200x16 "$displays16"

# The Windows tests leave the results of three runs here, for the browser.
results="$work/results"
mkdir -p "$results"

# Lists the Windows tests (ctest has the programs list theirs, under Wine,
# on the first display), once before the passes run at once; fails when the
# 16-bit pass's selection finds no test or names a suite that has none.
list_windows_tests() {
  (
    source "$work/displays24/d0"
    ctest --test-dir "$root/build/win64" -N --no-tests=error | tail -n 1 &&
      ctest --test-dir "$root/build/win64" -N --no-tests=error -L display16 | tail -n 1
  )
}
windows_pass() {
  # Wine's drive Z: is the root of this file system.
  VETLOMAR_DISPLAYS="$work/displays24" VETLOMAR_RESULTS_KEEP="Z:${results//\//\\}" \
    ctest --test-dir "$root/build/win64" --resource-spec-file "$work/displays24/resources.json" \
    -j "$displays" --output-on-failure --no-tests=error
}
sixteen_bit_pass() {
  local failed=0 demo
  VETLOMAR_DISPLAYS="$work/displays16" VETLOMAR_DISPLAY_BITS=16 \
    ctest --test-dir "$root/build/win64" --resource-spec-file "$work/displays16/resources.json" \
    -j "$displays16" -L display16 --output-on-failure --no-tests=error || failed=1
  demo="$work/demo16"
  cp -r "$root/build/win64/rundir/." "$demo/"
  # The demo checks its own result: exactly LL and LR, no box, and the
  # game's pixels in all eight cells of each capture.
  echo "the demo on a 16-bit display:"
  (source "$work/displays16/d0" && cd "$demo" && wine vetlomar-demo.exe 2>/dev/null) || failed=1
  return $failed
}

if run_stage build-win64 "" "$root/scripts/build.sh" win64; then
  wait_display_sets >"$stage_logs/wine-prefixes.log" 2>&1 && booted=0 || booted=$?
  ((booted != 0)) || hold_desktops "$root/build/win64/rundir/hold-desktop.exe" "$work/displays24" "$work/displays16"
  report_stage wine-prefixes "" "$booted" $((SECONDS - prefixes_started))
  if ((booted == 0)) && run_stage win64-list "Total Tests" list_windows_tests; then
    run_stage win64-16bit "$ctest_note|^demo: Res|^boxes shown" sixteen_bit_pass &
    lanes+=($!)
    run_stage win64 "$ctest_note" windows_pass || true
    # After a failure too: the pages that are there are still checked.
    run_stage browser-windows "" windows_run_pages || true
  else
    skip_stage win64 "no display or no test list"
    skip_stage win64-16bit "no display or no test list"
    skip_stage browser-windows "the Windows tests did not run"
  fi
else
  skip_stage win64 "its build failed"
  skip_stage win64-16bit "its build failed"
  skip_stage browser-windows "the Windows tests did not run"
fi
for lane in "${lanes[@]}"; do wait "$lane" || true; done
lanes=()
stop_windows_env
stages_summary
