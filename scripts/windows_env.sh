# Sourced by the scripts that run Windows programs: virtual displays and
# throwaway Wine prefixes, one display with its prefix (start_windows_env) or
# a set of them for ctest to share out (start_display_set). Everything
# started here is stopped by stop_windows_env, which the scripts call on exit,
# also on failure.

started_xvfb_pids=()
wine_prefixes=()

stop_windows_env() {
  local prefix pid
  for prefix in "${wine_prefixes[@]}"; do
    WINEPREFIX="$prefix" wineserver -k 2>/dev/null || true
    rm -rf "$prefix"
  done
  wine_prefixes=()
  for pid in "${started_xvfb_pids[@]}"; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  started_xvfb_pids=()
}

windows_env_settings() {
  export LANG=C.UTF-8 LC_ALL=C.UTF-8 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
}

# start_xvfb SCREEN: a new Xvfb of SCREEN (WxHxD); sets xvfb_display (":N").
# Xvfb takes a free display number itself and tells it when it accepts
# clients: a number picked beforehand could be taken by someone else's
# display meanwhile, and the tests would then run on theirs.
start_xvfb() {
  local screen=$1 ready pid deadline=$((SECONDS + 20))
  ready=$(mktemp /tmp/vetlomar-xvfb.XXXXXX)
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$ready" >/dev/null 2>&1 &
  pid=$!
  started_xvfb_pids+=("$pid")
  until grep -q '^[0-9][0-9]*$' "$ready"; do
    if ! kill -0 "$pid" 2>/dev/null || ((SECONDS > deadline)); then
      echo "Xvfb ($screen) did not start" >&2
      rm -f "$ready"
      return 1
    fi
    sleep 0.1
  done
  xvfb_display=":$(cat "$ready")"
  rm -f "$ready"
}

# new_wine_prefix: an empty folder for a prefix, removed by stop_windows_env;
# sets new_prefix. boot_wine_prefix makes it (about 8 s and 700 MB).
new_wine_prefix() {
  new_prefix=$(mktemp -d /tmp/vetlomar-wine.XXXXXX)
  wine_prefixes+=("$new_prefix")
}
boot_wine_prefix() {
  WINEPREFIX=$1 wine wineboot -i >/dev/null 2>&1
  no_crash_debugger "$1"
  WINEPREFIX=$1 wineserver -w
}
# A booted prefix whose wineserver, and the prefix's own processes (the
# desktop, services), stay up until stop_windows_env: each test program then
# starts in about half a second, not three. Started by a test instead, they
# would also hold its output open until the server's idle timeout, and ctest
# waits for that.
# On a machine of two cores busy with builds, a boot beside three others can
# fail now and then: a prefix that did not boot is booted once more, from a
# server of its own again.
boot_lasting_wine_prefix() {
  local attempt
  for attempt in 1 2; do
    WINEPREFIX=$1 wineserver -p </dev/null >/dev/null 2>&1
    if WINEPREFIX=$1 wine wineboot -i </dev/null >/dev/null 2>&1 && no_crash_debugger "$1"; then
      return 0
    fi
    echo "the Wine prefix $1 did not boot (attempt $attempt)" >&2
    WINEPREFIX=$1 wineserver -k </dev/null >/dev/null 2>&1 || true
  done
  return 1
}
# A program that crashes ends at once, with Wine's line on the fault in its
# output: the debugger Wine would start never gets anywhere here, and the
# program's test would hang to ctest's timeout with nothing said.
no_crash_debugger() {
  WINEPREFIX=$1 wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' \
    /v Debugger /d "" /f </dev/null >/dev/null 2>&1
}

# A display for the Windows programs (a new Xvfb unless DISPLAY is set) and
# a new prefix, both exported.
start_windows_env() {
  windows_env_settings
  if [ -z "${DISPLAY:-}" ]; then
    # With no window manager, activating the game does not raise it: a
    # window over its hero screen stays there, and the run captures that.
    # The game opens at the top left (its client at 3,22, so the capture at
    # screen x 83 to 367) and the utility centred: on 1920 by 1200 the
    # utility's client (582 wide) starts at x 669, clear of the capture; on
    # 1024 by 768 it started at 221 and covered the second column of cells.
    start_xvfb "${VETLOMAR_SCREEN:-1920x1200x24}" || return 1
    export DISPLAY=$xvfb_display
  fi
  new_wine_prefix
  export WINEPREFIX=$new_prefix
  boot_wine_prefix "$WINEPREFIX"
}

# start_display_set DIR SCREEN COUNT: COUNT new displays of SCREEN, each with
# a prefix of its own (a prefix has one wineserver, and its windows share one
# desktop). DIR/d0 ... hold each one's DISPLAY and WINEPREFIX for
# cmake/wine_emulator.sh, and DIR/resources.json is ctest's file of
# resources: each display a slot of the resource "displays". The
# prefixes boot in the background, all at once: wait_display_sets waits.
display_set_boots=()
start_display_set() {
  local dir=$1 screen=$2 count=$3 i entries=""
  windows_env_settings
  mkdir -p "$dir"
  for ((i = 0; i < count; i++)); do
    start_xvfb "$screen" || return 1
    new_wine_prefix
    printf 'export DISPLAY=%s WINEPREFIX=%s\n' "$xvfb_display" "$new_prefix" >"$dir/d$i"
    DISPLAY=$xvfb_display boot_lasting_wine_prefix "$new_prefix" &
    display_set_boots+=($!)
    entries+="${entries:+,}{\"id\":\"d$i\",\"slots\":1}"
  done
  printf '{"version":{"major":1,"minor":0},"local":[{"displays":[%s]}]}\n' "$entries" >"$dir/resources.json"
}
wait_display_sets() {
  local pid failed=0
  for pid in "${display_set_boots[@]}"; do wait "$pid" || failed=1; done
  display_set_boots=()
  ((failed == 0)) || { echo "a Wine prefix did not boot" >&2; return 1; }
}

# hold_desktops EXE DIR...: EXE (hold-desktop.exe) on every display of each
# set, to keep its desktop up until stop_windows_env ends the prefix.
hold_desktops() {
  local exe=$1 set display
  shift
  for set in "$@"; do
    for display in "$set"/d*; do
      # shellcheck source=/dev/null
      (source "$display" && exec wine "$exe" </dev/null >/dev/null 2>&1) &
    done
  done
}
