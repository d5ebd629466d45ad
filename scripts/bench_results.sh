#!/usr/bin/env bash
# The figures of a run's results: bench-results (runs of N = 10 and N = 16 on
# the simulated desktop: naming the cells and adding the index line per path,
# the page's rewrites, the tree, tree.csv and the page for every path, the
# memory they hold), then for each page how long headless Chromium takes to
# open it from the disk, by the page's own timings, and how long its route
# finder takes to answer a question in the address, median of five.
# Usage: scripts/bench_results.sh [N...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
[ -n "${VETLOMAR_SKIP_SETUP:-}" ] || "$root/scripts/setup.sh"
"$root/scripts/build.sh" native >/dev/null

folder=$(mktemp -d /tmp/vetlomar-bench-results.XXXXXX)
trap 'rm -rf "$folder"' EXIT
"$root/build/native/tools/bench-results" --keep "$folder" "$@"

python3 - "$root/tests/browser" "$folder" <<'PY'
import pathlib, re, statistics, sys, urllib.parse
sys.path.insert(0, sys.argv[1])
import results_page_check as check

# A copy of the page that, once loaded, writes the browser's own timings
# into the DOM that Chromium dumps: the load event and the first paint with
# content, in milliseconds from the start of the page's navigation.
probe = ('<script>addEventListener("load",()=>setTimeout(()=>{const p=performance'
         '.getEntriesByName("first-contentful-paint")[0];document.body.dataset.timing='
         'performance.now().toFixed(0)+" "+(p?p.startTime.toFixed(0):"-")},0))</script>')
chromium = check.find_chromium()
for res in sorted(pathlib.Path(sys.argv[2]).glob("n*/Res"), key=lambda p: int(p.parent.name[1:])):
    page = res / "index.html"
    paths = check.read_index(res)
    timed = page.with_name("timed.html")
    timed.write_text(page.read_text(encoding="utf-8").replace("</body>", probe + "</body>"),
                     encoding="utf-8")
    loads, paints, walls = [], [], []
    for _ in range(5):
        dom, wall = check.run_chromium(chromium, ["--dump-dom", timed.resolve().as_uri()])
        load, paint = re.search(r'data-timing="(\d+) (\d+|-)"', dom).groups()
        loads.append(int(load)); walls.append(wall)
        if paint != "-":
            paints.append(int(paint))
    # The DOM is dumped at the load event, often before the first paint.
    painted = (f"first paint with content {statistics.median(paints)} ms ({len(paints)} of 5 "
               f"painted before the dump), " if paints else "")
    print(f"headless Chromium opening the page of {len(paths):,} paths ({page.stat().st_size:,} "
          f"bytes) from the disk, median of 5: {painted}load event, the page's script done, "
          f"{statistics.median(loads)} ms; the whole browser from its start to the dumped DOM "
          f"{statistics.median(walls):.2f} s")
    usable = check.routes_data(paths, check.read_tree(res))
    levels = len(paths[0]["letters"])
    questions = check.route_questions(usable, levels)
    if len(questions) < 2:
        print("  the route finder: no question to ask, no path's choices are known")
        continue
    want, unwanted, by = questions[1]
    address = check.route_address(want, unwanted, by)
    answers, found = [], None
    for _ in range(5):
        dom, _ = check.run_chromium(chromium, ["--dump-dom", timed.resolve().as_uri() + address])
        found, ms = re.search(r'id="route-count"[^>]*data-found="(\d+)" data-ms="([\d.]+)"',
                              dom).groups()
        answers.append(float(ms))
    print(f"  its route finder answering {urllib.parse.unquote(address)} ({found} paths qualify "
          f"of {len(usable):,}), its first question, median of 5: {statistics.median(answers):.1f} ms")
PY
