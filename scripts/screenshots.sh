#!/usr/bin/env bash
# Takes the pictures shown in the guides (docs/): starts the program under Wine (on
# a virtual display when there is none), saves step 1, clicks Next, saves
# step 2, opens every slot row and saves that too; both steps once more with
# the window in English; then has the Windows test
# of the index run N = 3 for the first hero against the training game and
# saves its results page as headless Chromium shows it; then the tree of
# choices and the route finder of a simulated run of N = 4, and its results
# page in English; last, with the training game running and the utility's
# icons in other colours, Next on step 2 and the icon question it asks; and
# the window after a whole run against the training game, its status line
# telling what the run found; and the demo's own picture of the window after
# its run, the never condition shown.
# Usage: scripts/screenshots.sh [run directory]
# Writes docs/step1.png, docs/step2.png, docs/slots.png, docs/step1-en.png,
# docs/step2-en.png, docs/results.png, docs/tree.png, docs/routes.png,
# docs/results-en.png, docs/icon-question.png, docs/run-end.png and
# docs/demo.png.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
rundir=${1:-$root/build/win64/rundir}
[ -f "$rundir/vetlomar.exe" ] || { echo "screenshots: no $rundir/vetlomar.exe; build win64 first" >&2; exit 1; }
command -v xdotool >/dev/null && command -v import >/dev/null ||
  { echo "screenshots: needs xdotool and imagemagick" >&2; exit 1; }

source "$root/scripts/windows_env.sh"
# A display of its own, tall enough for the window with every row shown: the
# window stays centred where it started, and X keeps no pixels off the screen.
# Wide enough for the utility's window, centred, to lie clear of the game's
# hero screen at the top left, as the demo needs.
unset DISPLAY
export VETLOMAR_SCREEN=1920x1280x24
work=$(mktemp -d /tmp/vetlomar-shots.XXXXXX)
program_pid=""
game_pid=""
cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  stop_windows_env
  rm -rf "$work"
}
trap cleanup EXIT
start_windows_env
# Wine draws the frame and caption itself, as no window manager runs here.
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
wineserver -w

cp "$rundir/vetlomar.exe" "$rundir/Blip.wav" "$work/"
(cd "$work" && exec wine ./vetlomar.exe) >/dev/null 2>&1 &
program_pid=$!

# The X window of the step with this caption, within 30 seconds.
wait_for_window() {
  local caption=$1 deadline=$((SECONDS + 30)) id
  while ((SECONDS < deadline)); do
    id=$(xdotool search --onlyvisible --name "^$caption\$" 2>/dev/null | head -n 1 || true)
    if [ -n "$id" ]; then echo "$id"; return 0; fi
    sleep 0.2
  done
  echo "screenshots: no window \"$caption\" within 30 s" >&2
  return 1
}

shoot() {
  sleep 1  # let the controls finish painting
  import -window "$1" "$2"
  echo "screenshots: wrote $2"
}

window=$(wait_for_window "Vetlomar: Шаг 1")
shoot "$window" "$root/docs/step1.png"

# Next lies at (272, 184) in a client area of 582 x 214 that sits at the
# bottom of the window, inside a frame as wide at the sides as at the bottom.
# Where the client area starts is measured for each window as it first shows
# (one menu row in English, two in Russian) and kept as it grows with the
# slot rows: the window keeps its top edge.
measure() {
  eval "$(xdotool getwindowgeometry --shell "$window")"
  border=$(((WIDTH - 582) / 2))
  client_top=$((HEIGHT - border - 214))
}
measure
# A click at a point of the client area.
click() {
  xdotool mousemove --window "$window" $((border + $1)) $((client_top + $2)) click 1
  sleep 0.3
}
click $((272 + 32)) $((184 + 12))
xdotool mousemove 0 0

window=$(wait_for_window "Vetlomar: Шаг 2")
measure
shoot "$window" "$root/docs/step2.png"

# Every row: the boxes of stop slots 1 and 2 (rows at 95 and 153, box 23 down
# in its row), then the link and never slots 1 and 2 in Panel3, which has
# moved down to 274 by then. The window keeps its top edge as it grows.
click 20 $((95 + 31))
click 20 $((153 + 31))
click 28 $((274 + 10))
click 20 $((274 + 17 + 31))
click 20 $((274 + 75 + 31))
xdotool mousemove 0 0  # the link blue again
shoot "$window" "$root/docs/slots.png"

kill "$program_pid" 2>/dev/null || true
program_pid=""

# Both steps again in English, as vetlomar.ini beside the program chooses.
english="$work/english"
mkdir -p "$english"
cp "$rundir/vetlomar.exe" "$rundir/Blip.wav" "$english/"
printf '[Vetlomar]\r\nLanguage=en\r\n' >"$english/vetlomar.ini"
(cd "$english" && exec wine ./vetlomar.exe) >/dev/null 2>&1 &
program_pid=$!
window=$(wait_for_window "Vetlomar: Step 1")
measure
shoot "$window" "$root/docs/step1-en.png"
click $((272 + 32)) $((184 + 12))
xdotool mousemove 0 0
window=$(wait_for_window "Vetlomar: Step 2")
measure
shoot "$window" "$root/docs/step2-en.png"
kill "$program_pid" 2>/dev/null || true
program_pid=""

results="$work/results"
mkdir -p "$results"
(cd "$rundir" && VETLOMAR_RESULTS_KEEP=$(winepath -w "$results") \
  wine windows_tests.exe --gtest_filter='Heroes/ResultsRun.*/Hero1') >/dev/null 2>&1
python3 "$root/tests/browser/results_page_check.py" "$results/Hero1" \
  --screenshot "$root/docs/results.png" >/dev/null
echo "screenshots: wrote $root/docs/results.png"

# The tree of choices and the route finder, of a run of N = 4 on the
# simulated desktop: deep enough for a tree, small enough to show.
[ -x "$root/build/native/tools/bench-results" ] || "$root/scripts/build.sh" native >/dev/null
"$root/build/native/tools/bench-results" --keep "$work/bench" 4 >/dev/null
python3 "$root/tests/browser/results_page_check.py" "$work/bench/n4/Res" \
  --tree-screenshot "$root/docs/tree.png" --route-screenshot "$root/docs/routes.png" >/dev/null
echo "screenshots: wrote $root/docs/tree.png and $root/docs/routes.png"

# The results page of the same simulated run in English, as a player who
# chose English has it.
"$root/build/native/tools/bench-results" --keep "$work/bench-en" --lang en 4 >/dev/null
python3 "$root/tests/browser/results_page_check.py" "$work/bench-en/n4/Res" \
  --screenshot "$root/docs/results-en.png" >/dev/null
echo "screenshots: wrote $root/docs/results-en.png"

# The icon question: the training game with its archive, and the utility in
# a folder of its own whose icons have red and blue swapped.
question="$work/question"
mkdir -p "$question/Res" "$question/Data/Skills/44x44"
cp "$rundir/vetlomar.exe" "$rundir/Blip.wav" "$question/"
python3 - "$rundir/Data/Skills/44x44" "$question/Data/Skills/44x44" <<'SWAP'
import os, sys
source, target = sys.argv[1], sys.argv[2]
for name in os.listdir(source):
    data = bytearray(open(os.path.join(source, name), 'rb').read())
    start = data[10] | data[11] << 8
    for at in range(start, len(data) - 2, 3):
        data[at], data[at + 2] = data[at + 2], data[at]
    open(os.path.join(target, name), 'wb').write(data)
SWAP
(cd "$rundir" && exec wine ./training-game.exe --title russian) >/dev/null 2>&1 &
game_pid=$!
wait_for_window "Герои Меча и Магии III" >/dev/null
(cd "$question" && exec wine ./vetlomar.exe) >/dev/null 2>&1 &
program_pid=$!
window=$(wait_for_window "Vetlomar: Шаг 1")
measure
click $((272 + 32)) $((184 + 12))
wait_for_window "Vetlomar: Шаг 2" >/dev/null
click $((272 + 32)) $((184 + 12))
xdotool mousemove 0 0
box=$(wait_for_window "Confirm")
shoot "$box" "$root/docs/icon-question.png"
kill "$program_pid" 2>/dev/null || true
program_pid=""

# A whole run of N = 2 with the icons of the training game's archive; once
# the caption is the step's again, the game goes, so that nothing of its
# window covers the utility's (no window manager raises either).
ended="$work/ended"
mkdir -p "$ended/Res" "$ended/Data/Skills/44x44"
cp "$rundir/vetlomar.exe" "$rundir/Blip.wav" "$ended/"
cp "$rundir"/Data/Skills/44x44/*.bmp "$ended/Data/Skills/44x44/"
(cd "$ended" && exec wine ./vetlomar.exe) >/dev/null 2>&1 &
program_pid=$!
window=$(wait_for_window "Vetlomar: Шаг 1")
measure
click $((272 + 32)) $((184 + 12))
wait_for_window "Vetlomar: Шаг 2" >/dev/null
click $((272 + 32)) $((184 + 12))
xdotool mousemove 0 0
deadline=$((SECONDS + 30))
until xdotool getwindowname "$window" | grep -q ' — '; do
  ((SECONDS < deadline)) || { echo "screenshots: the run did not start" >&2; exit 1; }
  sleep 0.2
done
deadline=$((SECONDS + 180))
until [ "$(xdotool getwindowname "$window")" = "Vetlomar: Шаг 2" ]; do
  ((SECONDS < deadline)) || { echo "screenshots: the run did not end within 180 s" >&2; exit 1; }
  sleep 0.5
done
kill "$game_pid" 2>/dev/null || true
game_pid=""
sleep 1
shoot "$window" "$root/docs/run-end.png"
kill "$program_pid" 2>/dev/null || true
program_pid=""

# The demo: the driver walks the wizard (N = 2, the small map, one never
# condition) and, once the run has ended, reads the window through its own DC.
demo="$work/demo"
mkdir -p "$demo"
cp -r "$rundir/." "$demo/"
(cd "$demo" && exec wine ./vetlomar-demo.exe) >"$work/demo.log" 2>&1 ||
  { echo "screenshots: the demo failed:" >&2; cat "$work/demo.log" >&2; exit 1; }
convert "$demo/demo-run/vetlomar-window.bmp" "$root/docs/demo.png"
echo "screenshots: wrote $root/docs/demo.png"
