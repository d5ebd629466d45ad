#!/usr/bin/env bash
# The figures of a run's results: bench-results (a run of N = 10 on the
# simulated desktop: naming the cells and adding the index line per path, the
# page's rewrites, the page for 1,024 paths), then how long headless Chromium
# takes to open that page from the disk, by the page's own timings, median
# of five. Usage: scripts/bench_results.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
[ -n "${VETLOMAR_SKIP_SETUP:-}" ] || "$root/scripts/setup.sh"
"$root/scripts/build.sh" native >/dev/null

folder=$(mktemp -d /tmp/vetlomar-bench-results.XXXXXX)
trap 'rm -rf "$folder"' EXIT
"$root/build/native/tools/bench-results" --keep "$folder/run"

python3 - "$root/tests/browser" "$folder/run/Res/index.html" <<'PY'
import pathlib, re, statistics, sys
sys.path.insert(0, sys.argv[1])
import results_page_check as check

# A copy of the page that, once loaded, writes the browser's own timings
# into the DOM that Chromium dumps: the load event and the first paint with
# content, in milliseconds from the start of the page's navigation.
page = pathlib.Path(sys.argv[2])
timed = page.with_name("timed.html")
probe = ('<script>addEventListener("load",()=>setTimeout(()=>{const p=performance'
         '.getEntriesByName("first-contentful-paint")[0];document.body.dataset.timing='
         'performance.now().toFixed(0)+" "+(p?p.startTime.toFixed(0):"-")},0))</script>')
timed.write_text(page.read_text(encoding="utf-8").replace("</body>", probe + "</body>"),
                 encoding="utf-8")
chromium = check.find_chromium()
loads, paints, walls = [], [], []
for _ in range(5):
    dom, wall = check.run_chromium(chromium, ["--dump-dom", timed.resolve().as_uri()])
    load, paint = re.search(r'data-timing="(\d+) (\d+)"', dom).groups()
    loads.append(int(load)); paints.append(int(paint)); walls.append(wall)
print(f"headless Chromium opening the page of 1,024 paths from the disk, median of 5: first "
      f"paint with content {statistics.median(paints)} ms, load event {statistics.median(loads)} "
      f"ms; the whole browser from its start to the dumped DOM {statistics.median(walls):.2f} s")
PY
