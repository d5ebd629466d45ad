#!/usr/bin/env bash
# Sets up, builds, and runs one exploration run with N = 2 against the
# training game under Wine, in a run directory of its own.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" native win64

source "$root/scripts/windows_env.sh"
game_pid=""
cleanup() {
  [ -z "$game_pid" ] || kill "$game_pid" 2>/dev/null || true
  stop_windows_env
}
trap cleanup EXIT
start_windows_env

demo="$root/build/demo"
rm -rf "$demo"
cp -r "$root/build/win64/rundir" "$demo"
rm -rf "$demo/Res" && mkdir "$demo/Res"
cd "$demo"

wine training-game.exe --title english &
game_pid=$!
deadline=$((SECONDS + 30))
until xwininfo -root -tree 2>/dev/null | grep -q "Heroes of Might and Magic III"; do
  if ((SECONDS > deadline)); then echo "demo: the training game did not open its window" >&2; exit 1; fi
  sleep 0.2
done

wine vetlomar-run.exe --levels 2 --hero 1 --map 0 --title english
import -window root "$demo/screen.png" 2>/dev/null || true
echo
echo "demo: captures in $demo/Res:"
ls -l "$demo/Res"
