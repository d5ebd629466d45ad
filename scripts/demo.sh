#!/usr/bin/env bash
# Sets up, builds, and shows the utility at work under Wine: the demo program
# starts the training game and vetlomar.exe, walks the wizard as a person
# would (N = 2, the small map, one never condition), and prints the captures
# the run left and where its pictures are. On Windows run vetlomar-demo.exe
# from the release package or a build's run directory instead.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" win64 >/dev/null

source "$root/scripts/windows_env.sh"
trap stop_windows_env EXIT
start_windows_env

demo="$root/build/demo"
rm -rf "$demo"
mkdir -p "$demo"
cp -r "$root/build/win64/rundir/." "$demo/"
cd "$demo"
# Wine's sound driver reports the missing sound card on every start; that is noise here.
wine vetlomar-demo.exe 2> >(grep -v "^ALSA lib" >&2)

# The same pictures as PNG, for a Linux image viewer; the results page as
# a headless browser shows it (which also checks it against the index).
run="$demo/demo-run"
convert "$run/vetlomar-window.bmp" "$run/vetlomar-window.png"
convert "$run/Res/LL.bmp" "$run/LL.png"
python3 "$root/tests/browser/results_page_check.py" "$run/Res" --screenshot "$run/results-page.png" |
  sed 's/^/  /'
echo
echo "on this machine:"
echo "  captures:     $run/Res/ ($(cd "$run/Res" && echo *.bmp))"
echo "  results page: $run/Res/index.html (open it in a browser)"
echo "  index:        $run/Res/index.csv"
echo "  screenshot:   $run/vetlomar-window.png"
echo "  a capture:    $run/LL.png"
echo "  the page:     $run/results-page.png"
