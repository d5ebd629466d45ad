# Sourced by the scripts that run Windows programs: a virtual display when
# there is none, and a throwaway Wine prefix. Everything started here is
# stopped on exit, also on failure.

started_xvfb_pid=""
wine_prefix=""

stop_windows_env() {
  if [ -n "$wine_prefix" ]; then
    WINEPREFIX="$wine_prefix" wineserver -k 2>/dev/null || true
    rm -rf "$wine_prefix"
  fi
  if [ -n "$started_xvfb_pid" ]; then
    kill "$started_xvfb_pid" 2>/dev/null || true
    wait "$started_xvfb_pid" 2>/dev/null || true
  fi
}

start_windows_env() {
  export LANG=C.UTF-8 LC_ALL=C.UTF-8 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  if [ -z "${DISPLAY:-}" ]; then
    local display
    for display in $(seq 90 120); do
      [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ] || break
    done
    # With no window manager, activating the game does not raise it: a
    # window over its hero screen stays there, and the run captures that.
    # The game opens at the top left (its client at 3,22, so the capture at
    # screen x 83 to 367) and the utility centred: on 1920 by 1200 the
    # utility's client (582 wide) starts at x 669, clear of the capture; on
    # 1024 by 768 it started at 221 and covered the second column of cells.
    Xvfb ":$display" -screen 0 "${VETLOMAR_SCREEN:-1920x1200x24}" -nolisten tcp >/dev/null 2>&1 &
    started_xvfb_pid=$!
    export DISPLAY=":$display"
    local deadline=$((SECONDS + 20))
    until xdpyinfo >/dev/null 2>&1; do
      if ((SECONDS > deadline)); then echo "Xvfb did not start on $DISPLAY" >&2; return 1; fi
      sleep 0.2
    done
  fi
  wine_prefix=$(mktemp -d /tmp/vetlomar-wine.XXXXXX)
  export WINEPREFIX="$wine_prefix"
  wine wineboot -i >/dev/null 2>&1
  wineserver -w
}
