#!/usr/bin/env bash
# Sets up, builds, and shows the utility at work under Wine: the demo program
# starts the training game and vetlomar.exe, walks the wizard as a person
# would (N = 2, the small map, one never condition), and prints the captures
# the run left and where its pictures are. On Windows run vetlomar-demo.exe
# from the release package or a build's run directory instead.
#
# It tells each phase as it starts and how long it took; what a phase prints
# goes to build/demo-logs and is shown only when the phase fails. The run's
# own report comes last, apart.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
logs="$root/build/demo-logs"
rm -rf "$logs"
mkdir -p "$logs"

duration() {
  local s=$1
  if ((s < 60)); then echo "$s s"; else echo "$((s / 60)) min $((s % 60)) s"; fi
}

# phase LOG TEXT CMD...: tells TEXT, runs CMD with its output in $logs/LOG,
# and tells its time; when it fails, its output and the demo's end.
phase() {
  local log="$logs/$1" text=$2 start=$SECONDS status=0
  shift 2
  printf '%s … ' "$text"
  "$@" </dev/null >"$log" 2>&1 || status=$?
  if ((status == 0)); then
    echo "($(duration $((SECONDS - start))))"
  else
    echo "FAILED ($(duration $((SECONDS - start)))); what it printed, $log:"
    sed 's/^/  | /' "$log"
    exit "$status"
  fi
}

missing=$("$root/scripts/setup.sh" --missing)
if [ -n "$missing" ]; then
  phase setup.log "installing what the demo needs with apt-get ($missing)" "$root/scripts/setup.sh"
else
  echo "the packages the demo needs are installed"
fi
phase build.log "building the 64-bit programs in build/win64" "$root/scripts/build.sh" win64

source "$root/scripts/windows_env.sh"
trap stop_windows_env EXIT
if [ -n "${DISPLAY:-}" ]; then
  where="the display $DISPLAY"
  windows_env() { start_windows_env; }
else
  where="a virtual display"
  # No window manager runs there: Wine draws the frame and the caption
  # itself, so that the picture of the program shows them.
  windows_env() {
    start_windows_env &&
      wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f &&
      wineserver -w
  }
fi
phase wine.log "starting $where and Wine (a new prefix)" windows_env

demo="$root/build/demo"
rm -rf "$demo"
mkdir -p "$demo"
cp -r "$root/build/win64/rundir/." "$demo/"
run="$demo/demo-run"
# Wine's sound driver reports the missing sound card on every start; that is noise here.
demo_program() { (cd "$demo" && wine vetlomar-demo.exe 2> >(grep -v "^ALSA lib" >&2)); }
phase run.log "running the demo: the utility drives the training game along LL, LR, RL and RR" \
  demo_program

# The same pictures as PNG, for a Linux image viewer; the results page as
# a headless browser shows it (which also checks it against the index).
pictures() {
  convert "$run/vetlomar-window.bmp" "$run/vetlomar-window.png" &&
    convert "$run/Res/LL.bmp" "$run/LL.png" &&
    python3 "$root/tests/browser/results_page_check.py" "$run/Res" --screenshot "$run/results-page.png"
}
phase pictures.log "the pictures as PNG, and the results page checked in headless Chromium" pictures

echo
echo "what the run left (the demo program's report):"
sed 's/^/  /' "$logs/run.log"
echo
echo "on this machine:"
echo "  captures:     $run/Res/ ($(cd "$run/Res" && echo *.bmp))"
echo "  results page: $run/Res/index.html (open it in a browser)"
echo "  index:        $run/Res/index.csv"
echo "  screenshot:   $run/vetlomar-window.png"
echo "  a capture:    $run/LL.png"
echo "  the page:     $run/results-page.png"
echo "  each phase's output, the page's checks among it: $logs/"
