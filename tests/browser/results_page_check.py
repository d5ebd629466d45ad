#!/usr/bin/env python3
"""Checks a results folder's index.html in a real browser against its index.csv.

    results_page_check.py FOLDER [--screenshot FILE]

FOLDER holds index.csv, index.html and the captures. Headless Chromium loads
the page from the disk and dumps its DOM once as it opens and once for each
search given in the address (index.html#search=...). The check holds that DOM
to the CSV: every path once with its result, one group per skill set with its
paths, one row of the skills table per label with its count, and the search
hiding exactly the groups without the skill. Exits 0 when all holds, 1 with
the reasons otherwise. Standard library only.
"""

import argparse
import csv
import html.parser
import os
import shutil
import subprocess
import sys
import tempfile
import time
import urllib.parse
from collections import Counter
from pathlib import Path

CHROMIUM_TIMEOUT_S = 120
CSV_HEADER = ["path", "number", "result"] + [f"cell{n}" for n in range(1, 9)] + ["check"]
NEAR_MARK = " ~"
NO_SUCH_SKILL = "ни одного такого навыка"


class CheckFailed(Exception):
    pass


# ---- The CSV ---------------------------------------------------------------


def label_of_field(field):
    """A cell's label as the page groups it: the near mark dropped."""
    return field[: -len(NEAR_MARK)] if field.endswith(NEAR_MARK) else field


def read_index(folder):
    """The CSV's paths in file order: (letters, result, sorted labels)."""
    path = folder / "index.csv"
    raw = path.read_bytes()
    if not raw.startswith(b"\xef\xbb\xbf"):
        raise CheckFailed(f"{path} does not start with a UTF-8 byte-order mark")
    rows = list(csv.reader(raw.decode("utf-8-sig").splitlines()))
    if not rows or rows[0][: len(CSV_HEADER)] != CSV_HEADER or len(rows[0]) > len(CSV_HEADER) + 1:
        raise CheckFailed(f"{path}: unexpected header {rows[0] if rows else None}")
    paths = []
    for number, row in enumerate(rows[1:], start=2):
        if len(row) != len(CSV_HEADER):
            raise CheckFailed(f"{path}:{number}: {len(row)} fields, not {len(CSV_HEADER)}")
        labels = sorted(label_of_field(field) for field in row[3:11] if field != "")
        paths.append((row[0], row[2], tuple(labels)))
    return paths


def search_form(text):
    """What the page's search compares: lower case, blanks collapsed."""
    return " ".join(text.lower().split())


# ---- The DOM as the browser left it ----------------------------------------


class PageDom(html.parser.HTMLParser):
    """The groups, path entries and skills-table rows of a dumped DOM."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.groups = []  # {"skills", "hidden", "paths"}
        self.paths = []  # {"letters", "id", "result", "group"}
        self.skill_rows = []  # {"skill", "cells"}
        self.search_boxes = 0
        self.skills_tables = 0
        self.shown_text = None
        self._sections = []  # the group of every open section, or None
        self._row = None
        self._cell = None
        self._in_skills_table = False
        self._in_shown = False

    def handle_starttag(self, tag, attrs):
        attributes = dict(attrs)
        classes = (attributes.get("class") or "").split()
        if tag == "section":
            group = None
            if "group" in classes:
                group = {
                    "skills": attributes.get("data-skills"),
                    "hidden": "hidden" in attributes,
                    "paths": [],
                }
                self.groups.append(group)
            self._sections.append(group)
        if "path" in classes:
            group = next((g for g in reversed(self._sections) if g is not None), None)
            entry = {
                "letters": attributes.get("data-path"),
                "id": attributes.get("id"),
                "result": attributes.get("data-result"),
                "group": group,
            }
            self.paths.append(entry)
            if group is not None:
                group["paths"].append(entry["letters"])
        if tag == "input" and attributes.get("id") == "search":
            if attributes.get("type") == "search":
                self.search_boxes += 1
        if tag == "table" and attributes.get("id") == "skills":
            self.skills_tables += 1
            self._in_skills_table = True
        if tag == "tr" and self._in_skills_table and "skill" in classes:
            self._row = {"skill": attributes.get("data-skill"), "cells": []}
            self.skill_rows.append(self._row)
        if tag in ("td", "th") and self._row is not None:
            self._cell = []
            self._row["cells"].append(self._cell)
        if attributes.get("id") == "shown":
            self._in_shown = True
            self.shown_text = ""

    def handle_endtag(self, tag):
        if tag == "section" and self._sections:
            self._sections.pop()
        if tag in ("td", "th"):
            self._cell = None
        if tag == "tr":
            self._row = None
        if tag == "table":
            self._in_skills_table = False
        if tag == "span":
            self._in_shown = False

    def handle_data(self, data):
        if self._cell is not None:
            self._cell.append(data)
        if self._in_shown:
            self.shown_text += data


# ---- The browser -----------------------------------------------------------


def find_chromium():
    for name in ("chromium", "chromium-headless-shell"):
        found = shutil.which(name)
        if found:
            return found
    if os.environ.get("CHROMIUM"):
        return os.environ["CHROMIUM"]
    raise CheckFailed("no chromium on PATH (chromium, chromium-headless-shell) and $CHROMIUM unset")


def run_chromium(chromium, arguments):
    """Chromium's output for one page, in a profile of its own, and its time."""
    with tempfile.TemporaryDirectory(prefix="results-page-check-") as profile:
        command = [
            chromium,
            "--headless",
            "--disable-gpu",
            "--no-first-run",
            "--disable-background-networking",
            "--disable-component-update",
            "--disable-sync",
            f"--user-data-dir={profile}",
        ]
        # Chromium's sandbox refuses to run as root.
        if os.geteuid() == 0:
            command.append("--no-sandbox")
        command += arguments
        started = time.monotonic()
        try:
            done = subprocess.run(
                command, capture_output=True, timeout=CHROMIUM_TIMEOUT_S, check=False
            )
        except subprocess.TimeoutExpired:
            raise CheckFailed(f"chromium took more than {CHROMIUM_TIMEOUT_S} s: {' '.join(command)}")
        elapsed = time.monotonic() - started
    if done.returncode != 0:
        raise CheckFailed(
            f"chromium ended with {done.returncode}: {' '.join(command)}\n"
            + done.stderr.decode("utf-8", "replace")[-2000:]
        )
    return done.stdout.decode("utf-8", "replace"), elapsed


def page_url(page, search=None):
    url = page.resolve().as_uri()
    if search is not None:
        url += "#search=" + urllib.parse.quote(search, safe="")
    return url


def dump_dom(chromium, page, search=None):
    text, elapsed = run_chromium(chromium, ["--dump-dom", page_url(page, search)])
    if "<html" not in text:
        raise CheckFailed(f"chromium dumped no page for {page_url(page, search)}")
    dom = PageDom()
    dom.feed(text)
    dom.close()
    return dom, elapsed


# ---- The checks --------------------------------------------------------------


def check_start(dom, problems):
    if dom.search_boxes != 1:
        problems.append(f"{dom.search_boxes} search boxes (input id='search' type='search')")
    hidden = [number for number, group in enumerate(dom.groups, start=1) if group["hidden"]]
    if hidden:
        problems.append(f"groups {hidden} hidden with no search")


def check_paths(dom, paths, problems):
    seen = Counter(entry["letters"] for entry in dom.paths)
    wanted = dict.fromkeys(letters for letters, _, _ in paths)  # in file order
    for letters in wanted:
        if seen[letters] != 1:
            problems.append(f"path {letters} appears {seen[letters]} times as a .path element")
    for letters in seen:
        if letters not in wanted:
            problems.append(f"the page shows path {letters!r}, which index.csv does not hold")
    results = {entry["letters"]: entry for entry in dom.paths}
    for letters, result, _ in paths:
        entry = results.get(letters)
        if entry is None:
            continue
        if entry["result"] != result:
            problems.append(f"path {letters}: data-result {entry['result']!r}, index.csv says {result!r}")
        if entry["id"] != f"p-{letters}":
            problems.append(f"path {letters}: id {entry['id']!r}, not 'p-{letters}'")
        if entry["group"] is None:
            problems.append(f"path {letters} lies in no group")


def check_groups(dom, paths, problems):
    skill_set = {letters: labels for letters, _, labels in paths}
    sets = {labels for _, _, labels in paths}
    group_of_set = {}
    for number, group in enumerate(dom.groups, start=1):
        own = {skill_set[letters] for letters in group["paths"] if letters in skill_set}
        if not own:
            problems.append(f"group {number} holds no path of index.csv")
            continue
        if len(own) != 1:
            problems.append(f"group {number} holds paths of {len(own)} skill sets: {sorted(own)}")
            continue
        if group["skills"] is None:
            problems.append(f"group {number} has no data-skills")
        labels = own.pop()
        if labels in group_of_set:
            problems.append(f"skill set {list(labels)} is split into groups {group_of_set[labels]} and {number}")
        group_of_set[labels] = number
        listed = sorted((group["skills"] or "").split("|")) if group["skills"] else []
        if listed != sorted(search_form(label) for label in labels):
            problems.append(f"group {number}: data-skills {group['skills']!r} for the set {list(labels)}")
    for labels in sets - set(group_of_set):
        problems.append(f"skill set {list(labels)} has no group")
    if len(dom.groups) != len(sets):
        problems.append(f"{len(dom.groups)} groups for {len(sets)} skill sets")


def check_skills_table(dom, paths, problems):
    if dom.skills_tables != 1:
        problems.append(f"{dom.skills_tables} tables with id 'skills'")
    counts = Counter(label for _, _, labels in paths for label in set(labels))
    rows = Counter(row["skill"] for row in dom.skill_rows)
    for label, times in rows.items():
        if times != 1:
            problems.append(f"the skills table has {times} rows for {label!r}")
    for label in counts:
        if label not in rows:
            problems.append(f"the skills table has no row for {label!r}")
    for row in dom.skill_rows:
        label = row["skill"]
        if label not in counts:
            problems.append(f"the skills table has a row for {label!r}, which no path shows")
            continue
        cells = ["".join(cell).strip() for cell in row["cells"]]
        if len(cells) < 3 or cells[2] != str(counts[label]):
            problems.append(f"the skills table gives {label!r} {cells[2:3]} paths, index.csv {counts[label]}")


def check_search(chromium, page, search, wanted_shown, problems):
    dom, _ = dump_dom(chromium, page, search)
    shown = [number for number, group in enumerate(dom.groups, start=1) if not group["hidden"]]
    if shown != wanted_shown:
        problems.append(f"search {search!r}: groups {shown} shown, wanted {wanted_shown}")
    if dom.shown_text is not None and not dom.shown_text.strip().startswith(f"{len(shown)} of "):
        problems.append(f"search {search!r}: the page says {dom.shown_text!r} with {len(shown)} shown")


def groups_holding(dom, text):
    """The groups the search for `text` keeps, by the rule the page gives."""
    wanted = search_form(text)
    return [
        number
        for number, group in enumerate(dom.groups, start=1)
        if group["skills"] and any(wanted in skill for skill in group["skills"].split("|"))
    ]


def label_for_search(dom, paths):
    """A label in some groups but not all, a label with a run of blanks first."""
    labels = sorted({label for _, _, set_ in paths for label in set_})
    labels.sort(key=lambda label: "  " not in label)
    for label in labels:
        holding = [
            number
            for number, group in enumerate(dom.groups, start=1)
            if search_form(label) in (group["skills"] or "").split("|")
        ]
        if 0 < len(holding) < len(dom.groups) and holding == groups_holding(dom, label):
            return label, holding
    return None, None


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("folder", type=Path)
    parser.add_argument("--screenshot", type=Path, help="also save a picture of the page here")
    options = parser.parse_args()
    page = options.folder / "index.html"
    try:
        if not page.is_file():
            raise CheckFailed(f"no {page}")
        paths = read_index(options.folder)
        chromium = find_chromium()
        problems = []

        dom, elapsed = dump_dom(chromium, page)
        print(f"chromium dumped {page} ({page.stat().st_size} bytes, {len(dom.paths)} paths, "
              f"{len(dom.groups)} groups) in {elapsed:.2f} s")

        def checked(what, check, *arguments):
            before = len(problems)
            check(*arguments, problems)
            found = len(problems) - before
            verdict = "ok" if found == 0 else f"{found} problem" + ("" if found == 1 else "s")
            print(f"checked: {what}: {verdict}")

        checked("one search box and every group shown", check_start, dom)
        checked(f"the {len(paths)} paths of index.csv, each once with its result",
                check_paths, dom, paths)
        checked(f"{len({labels for _, _, labels in paths})} skill sets, one group each, every "
                "path in the group of its set", check_groups, dom, paths)
        checked("the skills table, one row per label with its path count",
                check_skills_table, dom, paths)

        label, holding = label_for_search(dom, paths)
        if label is None:
            print("not checked: a search for a label, as no label is in some groups but not all")
        else:
            for search in (label, label.upper().replace("  ", " ")):
                checked(f"search {search!r} keeps the {len(holding)} of {len(dom.groups)} groups "
                        "holding it", check_search, chromium, page, search, holding)
        if dom.groups:
            checked(f"search {NO_SUCH_SKILL!r} keeps no group", check_search, chromium, page,
                    NO_SUCH_SKILL, [])

        if options.screenshot:
            screenshot = options.screenshot.resolve()
            screenshot.unlink(missing_ok=True)
            # The budget lets the lazy captures load and paint before the picture.
            run_chromium(chromium, [f"--screenshot={screenshot}", "--window-size=1200,1400",
                                    "--hide-scrollbars", "--virtual-time-budget=2000",
                                    page_url(page)])
            if not screenshot.is_file() or screenshot.stat().st_size == 0:
                raise CheckFailed(f"chromium wrote no screenshot to {screenshot}")
            print(f"screenshot: {screenshot}")

        if problems:
            shown = problems[:40]
            more = f"\n  ... and {len(problems) - len(shown)} more" if len(problems) > len(shown) else ""
            raise CheckFailed(f"{len(problems)} problems:\n  " + "\n  ".join(shown) + more)
    except (CheckFailed, OSError, csv.Error) as error:
        sys.stdout.flush()
        print(f"FAILED: {error}", file=sys.stderr)
        return 1
    print("results page check: OK")
    return 0


if __name__ == "__main__":
    sys.exit(main())
