#!/usr/bin/env bash
# ctest's emulator for the Windows test programs: wine, on the display ctest
# gave the test. scripts/test.sh hands ctest several virtual displays, each
# with a Wine prefix of its own (the windows of one prefix share one desktop
# and one foreground window), as the resource "displays"; a test that takes
# one (RESOURCE_GROUPS displays:1) finds its id in
# CTEST_RESOURCE_GROUP_0_DISPLAYS ("id:d2,slots:1"), and $VETLOMAR_DISPLAYS/d2
# holds that display's DISPLAY and WINEPREFIX. Without the resource (the
# programs listing their tests when ctest starts, or a ctest run given no
# resource file) wine runs where DISPLAY and WINEPREFIX say.
set -euo pipefail
if [ -n "${CTEST_RESOURCE_GROUP_0_DISPLAYS:-}" ]; then
  id=${CTEST_RESOURCE_GROUP_0_DISPLAYS#id:}
  id=${id%%,*}
  place=${VETLOMAR_DISPLAYS:?ctest gave a display but VETLOMAR_DISPLAYS does not say where they are}/$id
  [ -f "$place" ] || { echo "wine_emulator: no display $id in $VETLOMAR_DISPLAYS" >&2; exit 1; }
  # shellcheck source=/dev/null
  source "$place"
fi
exec wine "$@"
