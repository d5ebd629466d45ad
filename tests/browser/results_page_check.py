#!/usr/bin/env python3
"""Checks a results folder's index.html in a real browser against its index.csv and tree.csv.

    results_page_check.py FOLDER [--screenshot FILE] [--tree-screenshot FILE]
                                 [--route-screenshot FILE]

FOLDER holds index.csv, tree.csv (when the run wrote one), index.html and the
captures. Headless Chromium loads the page from the disk and dumps its DOM as
the page's script left it, once for each address: as it opens; with every
group laid out (#groups=all); for searches (#search=...); with the whole tree
of choices open (#tree=all); and for questions to the route finder
(#want=...&not=...&by=...). The check holds each DOM to the CSV files: every
path once in the groups with its result and in the group of its final set,
one row of the skills table per label with its count, the search keeping
exactly the groups with the skill; every path once at the end of its branch
of the tree, each branch named by the skill its key gave as tree.csv says;
and the route finder listing exactly the paths that qualify by the CSV, in
their order. Exits 0 when all holds, 1 with the reasons otherwise. Standard
library only.
"""

import argparse
import csv
import html.parser
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import urllib.parse
from collections import Counter
from pathlib import Path

CHROMIUM_TIMEOUT_S = 120
CSV_HEADER = ["path", "number", "result"] + [f"cell{n}" for n in range(1, 9)]
CHECK_COLUMN = "check"
NEAR_MARK = " ~"
# Per language of the run, which the page speaks throughout: its level texts,
# a search that finds no skill, the search box's example, the header's term
# for the game window's title, and whether any word of the page may be
# Cyrillic (an English run's page has none) or Latin (a Russian run's has
# none of its own).
LANGUAGES = {
    "ru": {"levels": ["Базовый", "Продвинутый", "Эксперт"], "no_such_skill": "ни одного такого навыка",
           "example": "Мудрость Эксперт", "window_title": "Заголовок окна", "cyrillic": True,
           "latin": False},
    "en": {"levels": ["Basic", "Advanced", "Expert"], "no_such_skill": "no such skill at all",
           "example": "Wisdom Expert", "window_title": "Window title", "cyrillic": False,
           "latin": True},
}
WINDOW_TITLE_TERMS = {language["window_title"] for language in LANGUAGES.values()}
# The Latin words a Russian page may show of its own: the path letters, as
# "L", "R" and "LRRL", and the program's name. File names (LRRL.bmp,
# vetlomar.exe), the command in <code> and the game window's title are not
# the page's words.
LATIN_WORD = re.compile("[A-Za-z]+")
LATIN_ALLOWED = re.compile("^(?:[LR]+|Vetlomar)$")
FILE_NAME = re.compile(r"^\S*[\\/.]\S*$")
# The attributes whose values a reader sees or hears.
READ_ATTRIBUTES = ("title", "aria-label", "placeholder")
# "12 of 30 groups shown", "показано 12 из 30 групп": the two counts.
SHOWN_COUNTS = re.compile(r"(\d+) (?:of|из) (\d+)")
LANGUAGE = "ru"  # the run's language, of the page checked: set by main()
LEVEL_TEXTS = LANGUAGES[LANGUAGE]["levels"]
CYRILLIC = re.compile("[\u0400-\u04ff]")
ROUTES_SHOWN = 100
GROUPS_AT_ONCE = 50
VOID_TAGS = {"area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta", "source",
             "track", "wbr"}


class CheckFailed(Exception):
    pass


# ---- The CSV files -----------------------------------------------------------


def label_of_field(field):
    """A cell's label as the page groups it: the near mark dropped."""
    return field[: -len(NEAR_MARK)] if field.endswith(NEAR_MARK) else field


def read_csv(path):
    raw = path.read_bytes()
    if not raw.startswith(b"\xef\xbb\xbf"):
        raise CheckFailed(f"{path} does not start with a UTF-8 byte-order mark")
    return list(csv.reader(raw.decode("utf-8-sig").splitlines()))


def read_index(folder):
    """The CSV's paths in file order: {letters, number, result, labels, check}."""
    path = folder / "index.csv"
    rows = read_csv(path)
    if not rows or rows[0][: len(CSV_HEADER)] != CSV_HEADER:
        raise CheckFailed(f"{path}: unexpected header {rows[0] if rows else None}")
    fields = len(CSV_HEADER) + (rows[0][len(CSV_HEADER):len(CSV_HEADER) + 1] == [CHECK_COLUMN])
    if len(rows[0]) > fields + 1:
        raise CheckFailed(f"{path}: unexpected header {rows[0]}")
    paths = []
    for number, row in enumerate(rows[1:], start=2):
        if len(row) != fields:
            raise CheckFailed(f"{path}:{number}: {len(row)} fields, not {fields}")
        cells = row[3 : len(CSV_HEADER)]
        paths.append({
            "letters": row[0],
            "number": int(row[1]),
            "result": row[2],
            "labels": tuple(sorted(label_of_field(field) for field in cells if field != "")),
            "check": row[len(CSV_HEADER)] if fields > len(CSV_HEADER) else "",
        })
    return paths


def read_tree(folder):
    """tree.csv as {prefix: (known, first, second)}; None when there is none."""
    path = folder / "tree.csv"
    if not path.is_file():
        return None
    rows = read_csv(path)
    if not rows or rows[0] != ["prefix", "level", "first", "second", "known", "seen", "agree"]:
        raise CheckFailed(f"{path}: unexpected header {rows[0] if rows else None}")
    return {row[0]: (row[4], row[2], row[3]) for row in rows[1:]}


def search_form(text):
    """What the page's search compares: lower case, blanks collapsed."""
    return " ".join(text.lower().split())


def skill_and_level(label):
    """("Мудрость", 3) for "Мудрость Эксперт"; None for "?" or an unknown text."""
    for level, text in enumerate(LEVEL_TEXTS, start=1):
        if label.endswith(" " + text):
            return search_form(label[: -len(text) - 1]), level
    return None


# ---- What the CSV files say of the choices -------------------------------


def taken_label(tree, letters, level):
    """The label of the skill level-up `level` of the path gave: "" nothing, None unknown."""
    known, first, second = tree.get(letters[: level - 1], ("partial", "", ""))
    if known == "exact":
        return first if letters[level - 1] == "L" else second
    if known == "one offer":
        return first
    if known == "no offer":
        return ""
    return None


def routes_data(paths, tree):
    """Each path that the route finder can answer for, with its levels before
    its first level-up and what each level-up gave: one that fits the tree and
    whose choices are all known and add up to its final set."""
    usable = []
    for path in paths:
        if path["check"]:
            continue
        letters, levels = path["letters"], {}
        for label in path["labels"]:
            known = skill_and_level(label)
            if known:
                levels[known[0]] = max(levels.get(known[0], 0), known[1])
        taken = [taken_label(tree, letters, level) for level in range(1, len(letters) + 1)]
        if None in taken:
            continue
        gains = [skill_and_level(label) if label else None for label in taken]
        start = dict(levels)
        for gain in gains:
            if gain:
                start[gain[0]] = start.get(gain[0], 0) - 1
        replay, fits = {s: l for s, l in start.items() if l > 0}, min(start.values(), default=0) >= 0
        for gain in gains:
            if gain:
                replay[gain[0]] = replay.get(gain[0], 0) + 1
                fits = fits and replay[gain[0]] == gain[1]
        if fits:
            usable.append({"path": path, "start": replay_start(start), "gains": gains})
    return usable


def replay_start(start):
    return {skill: level for skill, level in start.items() if level > 0}


def expected_routes(usable, want, unwanted, by):
    """The page's rule: every wanted skill at its least level after `by`
    level-ups, no unwanted one then; by the level-up the last wanted one
    arrived, then the fewest other skills after `by`, then path order."""
    found = []
    for entry in usable:
        levels = dict(entry["start"])
        arrived = [0 if levels.get(skill, 0) >= level else None for skill, level in want]
        for at, gain in enumerate(entry["gains"][:by], start=1):
            if gain:
                levels[gain[0]] = gain[1]
            for w, (skill, level) in enumerate(want):
                if arrived[w] is None and levels.get(skill, 0) >= level:
                    arrived[w] = at
        if None in arrived or any(levels.get(skill, 0) > 0 for skill in unwanted):
            continue
        wanted = {skill for skill, _ in want}
        others = sum(1 for skill, level in levels.items() if level > 0 and skill not in wanted)
        found.append((max(arrived, default=0), others, entry["path"]["number"],
                      entry["path"]["letters"]))
    found.sort()
    return found


# ---- The DOM as the browser left it ----------------------------------------


class PageDom(html.parser.HTMLParser):
    """The groups, tree branches, routes and skills-table rows of a dumped DOM."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.groups = []  # {"skills", "paths"}
        self.group_paths = []  # {"letters", "result", "group", "capture"}
        self.tree_paths = []  # {"letters", "id", "result", "branch"}
        self.branches = {}  # prefix -> {"skill", "parent", "times"}
        self.routes = []  # {"letters", "last", "others"}
        self.route_found = None
        self.skill_rows = []  # {"skill", "cells"}
        self.search_boxes = 0
        self.search_example = None
        self.html_lang = None
        self.cyrillic = []  # the texts and attribute values of the page with a Cyrillic letter
        self.window_title = None  # the header's "Window title", the game's and not the page's words
        self.read_texts = []  # the texts a reader sees of the page's own, outside <code> and scripts
        self._term = None
        self.skills_tables = 0
        self.shown_text = None
        self._stack = []  # (tag, role, value) of every open element
        self._row = None
        self._cell = None
        self._path = None
        self._in_shown = False

    def _inside(self, role):
        return next((value for _, r, value in reversed(self._stack) if r == role), None)

    def handle_starttag(self, tag, attrs):
        attributes = dict(attrs)
        classes = (attributes.get("class") or "").split()
        role, value = None, None
        identifier = attributes.get("id")
        if identifier in ("tree", "groups", "route-list"):
            role, value = identifier, True
        elif tag == "section" and "group" in classes and self._inside("groups") is not None:
            role, value = "group", {"skills": attributes.get("data-skills"), "paths": []}
            self.groups.append(value)
        elif tag == "details" and "branch" in classes and self._inside("tree") is not None:
            prefix = attributes.get("data-prefix")
            role, value = "branch", prefix
            branch = self.branches.setdefault(prefix, {"times": 0})
            branch.update(skill=attributes.get("data-skill"), parent=self._inside("branch"))
            branch["times"] += 1
        elif tag == "li" and "path" in classes:
            entry = {"letters": attributes.get("data-path"), "result": attributes.get("data-result"),
                     "id": identifier, "capture": False}
            if self._inside("tree") is not None:
                entry["branch"] = self._inside("branch")
                self.tree_paths.append(entry)
            elif self._inside("route-list") is not None:
                entry.update(last=attributes.get("data-last"), others=attributes.get("data-others"))
                self.routes.append(entry)
            elif self._inside("group") is not None:
                entry["group"] = self._inside("group")
                entry["group"]["paths"].append(entry["letters"])
                self.group_paths.append(entry)
            self._path = entry
        elif tag == "a" and "capture" in classes and self._path is not None:
            self._path["capture"] = True
        if tag == "input" and identifier == "search" and attributes.get("type") == "search":
            self.search_boxes += 1
            self.search_example = attributes.get("placeholder")
        if tag == "html":
            self.html_lang = attributes.get("lang")
        self.cyrillic += [value for value in attributes.values() if value and CYRILLIC.search(value)]
        self.read_texts += [attributes[name] for name in READ_ATTRIBUTES if attributes.get(name)]
        if identifier == "route-count":
            self.route_found = attributes.get("data-found")
        if tag == "table" and identifier == "skills":
            self.skills_tables += 1
            role, value = "skills", True
        if tag == "tr" and self._inside("skills") is not None and "skill" in classes:
            self._row = {"skill": attributes.get("data-skill"), "cells": []}
            self.skill_rows.append(self._row)
        if tag in ("td", "th") and self._row is not None:
            self._cell = []
            self._row["cells"].append(self._cell)
        if identifier == "shown":
            self._in_shown = True
            self.shown_text = ""
        if tag not in VOID_TAGS:
            self._stack.append((tag, role, value))

    def handle_endtag(self, tag):
        while self._stack:
            open_tag, _, _ = self._stack.pop()
            if open_tag == tag:
                break
        if tag in ("td", "th"):
            self._cell = None
        if tag == "tr":
            self._row = None
        if tag == "li":
            self._path = None
        if tag == "span":
            self._in_shown = False

    def handle_data(self, data):
        if CYRILLIC.search(data):
            self.cyrillic.append(data)
        tag = self._stack[-1][0] if self._stack else None
        if tag == "dt":
            self._term = data
        elif tag == "dd" and self._term in WINDOW_TITLE_TERMS:
            self.window_title = data
            self._term = None
        elif not any(open_tag in ("script", "style", "code") for open_tag, _, _ in self._stack):
            self.read_texts.append(data)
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


def page_url(page, fragment=None):
    url = page.resolve().as_uri()
    return url + fragment if fragment else url


def dump_dom(chromium, page, fragment=None):
    text, elapsed = run_chromium(chromium, ["--dump-dom", page_url(page, fragment)])
    if "<html" not in text:
        raise CheckFailed(f"chromium dumped no page for {page_url(page, fragment)}")
    dom = PageDom()
    dom.feed(text)
    dom.close()
    return dom, elapsed


def route_address(want, unwanted, by):
    def named(text):
        return urllib.parse.quote(text, safe="")
    return ("#want=" + ",".join(named(f"{skill} {LEVEL_TEXTS[level - 1]}") for skill, level in want)
            + "&not=" + ",".join(named(skill) for skill in unwanted) + f"&by={by}")


# ---- The checks --------------------------------------------------------------


def check_start(dom, paths, problems):
    if dom.search_boxes != 1:
        problems.append(f"{dom.search_boxes} search boxes (input id='search' type='search')")
    sets = len({path["labels"] for path in paths})
    if len(dom.groups) != min(sets, GROUPS_AT_ONCE):
        problems.append(f"{len(dom.groups)} groups laid out at the start, not the first "
                        f"{min(sets, GROUPS_AT_ONCE)} of {sets}")
    if shown_counts(dom) != (sets, sets):
        problems.append(f"the page says {dom.shown_text!r} of {sets} groups")


def shown_counts(dom):
    """The groups shown and all of them, as the page counts them; None when it does not."""
    found = SHOWN_COUNTS.search(dom.shown_text or "")
    return (int(found.group(1)), int(found.group(2))) if found else None


def language_of(paths):
    """The language whose level texts end the index's labels: Russian when none does."""
    labels = {label for path in paths for label in path["labels"]}
    for name, language in LANGUAGES.items():
        if any(label.endswith(" " + level) for label in labels for level in language["levels"]):
            return name
    return "ru"


def stray_latin(dom):
    """The Latin words of a page's own texts, the checks of index.csv that it
    quotes among them, but the allowed ones."""
    stray = []
    for text in dom.read_texts:
        if dom.window_title is not None and text.strip() == dom.window_title.strip():
            continue
        for token in text.split():
            if FILE_NAME.match(token):
                continue
            stray += [word for word in LATIN_WORD.findall(token) if not LATIN_ALLOWED.match(word)]
    return stray


def check_language(dom, language, title, problems):
    """The page says it is in the run's language and speaks it throughout:
    the search box's example is in it; an English run's page has no Cyrillic
    word but in the game window's title, a Russian run's page no Latin word
    of its own."""
    if dom.html_lang != language:
        problems.append(f"<html lang={dom.html_lang!r}>, not {language!r}")
    if dom.search_example != LANGUAGES[language]["example"]:
        problems.append(f"the search box's example is {dom.search_example!r}")
    if not LANGUAGES[language]["cyrillic"]:
        stray = [text for text in dom.cyrillic if text.strip() != title]
        if stray or title is None:
            problems.append(f"Cyrillic on an English run's page: {stray[:3]}")
    if not LANGUAGES[language]["latin"]:
        stray = stray_latin(dom)
        if stray or title is None:
            problems.append(f"Latin words on a Russian run's page: {sorted(set(stray))[:12]}")


def check_group_paths(dom, paths, problems):
    seen = Counter(entry["letters"] for entry in dom.group_paths)
    wanted = {path["letters"]: path for path in paths}
    for letters in wanted:
        if seen[letters] != 1:
            problems.append(f"path {letters} appears {seen[letters]} times in the groups")
    for letters in seen:
        if letters not in wanted:
            problems.append(f"the groups show path {letters!r}, which index.csv does not hold")
    for entry in dom.group_paths:
        path = wanted.get(entry["letters"])
        if path is None:
            continue
        if entry["result"] != path["result"]:
            problems.append(f"path {path['letters']}: data-result {entry['result']!r}, index.csv "
                            f"says {path['result']!r}")
        if entry["capture"] != (path["result"] not in ("dropped", "derived")):
            problems.append(f"path {path['letters']} ({path['result']}): a capture shown "
                            f"{entry['capture']}")


def check_groups(dom, paths, problems):
    skill_set = {path["letters"]: path["labels"] for path in paths}
    first = {}
    for path in sorted(paths, key=lambda path: path["number"]):
        first.setdefault(path["labels"], path["number"])
    sizes = Counter(path["labels"] for path in paths)
    order = sorted(sizes, key=lambda labels: (-sizes[labels], first[labels]))
    listed = []
    for number, group in enumerate(dom.groups, start=1):
        own = {skill_set[letters] for letters in group["paths"] if letters in skill_set}
        if len(own) != 1:
            problems.append(f"group {number} holds paths of {len(own)} skill sets: {sorted(own)}")
            continue
        labels = own.pop()
        listed.append(labels)
        keys = sorted((group["skills"] or "").split("|")) if group["skills"] else []
        if keys != sorted(search_form(label) for label in labels):
            problems.append(f"group {number}: data-skills {group['skills']!r} for the set {list(labels)}")
    if listed != order:
        problems.append(f"the groups' order differs from the largest first: {len(listed)} groups "
                        f"laid out for {len(order)} skill sets")


def check_skills_table(dom, paths, problems):
    if dom.skills_tables != 1:
        problems.append(f"{dom.skills_tables} tables with id 'skills'")
    counts = Counter(label for path in paths for label in set(path["labels"]))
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


def check_search(chromium, page, search, wanted_groups, total, problems):
    dom, _ = dump_dom(chromium, page, "#search=" + urllib.parse.quote(search, safe=""))
    keys = [group["skills"] for group in dom.groups]
    if keys != wanted_groups[:GROUPS_AT_ONCE]:
        problems.append(f"search {search!r}: {len(keys)} groups laid out, wanted the first "
                        f"{GROUPS_AT_ONCE} of {len(wanted_groups)} holding it")
    if shown_counts(dom) != (len(wanted_groups), total):
        problems.append(f"search {search!r}: the page says {dom.shown_text!r} with "
                        f"{len(wanted_groups)} holding it")


def label_for_search(dom, paths):
    """A label in some groups but not all, a label with a run of blanks first."""
    labels = sorted({label for path in paths for label in path["labels"]})
    labels.sort(key=lambda label: "  " not in label)
    for label in labels:
        holding = [group["skills"] for group in dom.groups
                   if search_form(label) in (group["skills"] or "").split("|")]
        if 0 < len(holding) < len(dom.groups):
            return label, holding
    return None, None


def check_tree(dom, paths, tree, problems):
    """Every path once at the end of its branch, each branch where a path lies
    below it, named by the skill its key gave as tree.csv says."""
    seen = Counter(entry["letters"] for entry in dom.tree_paths)
    by_letters = {path["letters"]: path for path in paths}
    for letters in by_letters:
        if seen[letters] != 1:
            problems.append(f"path {letters} appears {seen[letters]} times in the tree")
    for entry in dom.tree_paths:
        path = by_letters.get(entry["letters"])
        if path is None:
            problems.append(f"the tree shows path {entry['letters']!r}, which index.csv does not hold")
            continue
        if entry["branch"] != path["letters"] or entry["id"] != f"p-{path['letters']}":
            problems.append(f"path {path['letters']} lies in branch {entry['branch']!r} with id "
                            f"{entry['id']!r}")
        if entry["result"] != path["result"]:
            problems.append(f"path {path['letters']} in the tree: {entry['result']!r}, not "
                            f"{path['result']!r}")
    prefixes = {letters[:d] for letters in by_letters for d in range(1, len(letters) + 1)}
    for prefix in prefixes - set(dom.branches):
        problems.append(f"no branch {prefix} in the tree")
    for prefix, branch in dom.branches.items():
        if prefix not in prefixes:
            problems.append(f"branch {prefix} in the tree, with no path of index.csv below it")
            continue
        if branch["times"] != 1 or branch["parent"] != (prefix[:-1] or None):
            problems.append(f"branch {prefix}: {branch['times']} times, inside {branch['parent']!r}")
        if tree is not None:
            label = taken_label(tree, prefix, len(prefix))
            if branch["skill"] != ("?" if label is None else label):
                problems.append(f"branch {prefix} names {branch['skill']!r}, tree.csv {label!r}")


def route_questions(usable, levels):
    """Questions whose answers part the paths: a skill the first level-up
    gave by level-up 1; two skills at the levels a path took them to, with a
    skill it never took unwanted, by the last level-up, and one of them by one
    before; a skill at Expert by level-up 1; and one with nothing wanted."""
    if not usable:
        return []
    sample = usable[len(usable) // 2]
    gains = [gain for gain in sample["gains"] if gain]
    questions = []
    if sample["gains"][0]:
        questions.append(([sample["gains"][0]], [], 1))
    highest = {}  # each skill the path took, at the highest level it took it to
    for skill, level in gains:
        highest[skill] = max(highest.get(skill, 0), level)
    if len(highest) >= 2:
        held = set(sample["start"]) | set(highest)
        others = sorted({gain[0] for entry in usable for gain in entry["gains"] if gain} - held)
        skills = list(highest)
        want = [(skill, highest[skill]) for skill in (skills[len(skills) // 2], skills[-1])]
        if want[0] == want[1]:
            want = [(skills[0], highest[skills[0]]), want[1]]
        questions.append((want, others[:1], levels))
        questions.append((want[:1], others[1:2], max(1, levels - 1)))
    if gains:
        questions.append(([(gains[0][0], 3)], [], 1))
    questions.append(([], [gains[0][0]] if gains else [], levels))
    return questions


def check_latin(dom, what, problems):
    """A Russian run's page, as one address laid it out, with no Latin word of its own."""
    if not LANGUAGES[LANGUAGE]["latin"]:
        stray = stray_latin(dom)
        if stray:
            problems.append(f"Latin words on a Russian run's page at {what}: {sorted(set(stray))[:12]}")


def check_route(chromium, page, usable, paths, question, problems):
    want, unwanted, by = question
    address = route_address(want, unwanted, by)
    dom, _ = dump_dom(chromium, page, address)
    check_latin(dom, urllib.parse.unquote(address), problems)
    expected = expected_routes(usable, want, unwanted, by)
    shown = [(int(route["last"]), int(route["others"]), route["letters"]) for route in dom.routes]
    wanted = [(last, others, letters) for last, others, _, letters in expected[:ROUTES_SHOWN]]
    if shown != wanted:
        first = next((k for k, (a, b) in enumerate(zip(shown, wanted)) if a != b),
                     min(len(shown), len(wanted)))
        problems.append(f"route {urllib.parse.unquote(address)}: {len(shown)} paths listed, "
                        f"{len(wanted)} wanted, first difference at {first + 1}: "
                        f"{shown[first:first + 1]} for {wanted[first:first + 1]}")
    if dom.route_found != str(len(expected)):
        problems.append(f"route {urllib.parse.unquote(address)}: the page counts "
                        f"{dom.route_found}, the CSV {len(expected)}")
    return len(expected)


def screenshot(chromium, page, fragment, file, height=1400):
    file = file.resolve()
    file.unlink(missing_ok=True)
    # The budget lets the lazy captures load and paint before the picture.
    run_chromium(chromium, [f"--screenshot={file}", f"--window-size=1200,{height}",
                            "--hide-scrollbars", "--virtual-time-budget=2000",
                            page_url(page, fragment)])
    if not file.is_file() or file.stat().st_size == 0:
        raise CheckFailed(f"chromium wrote no screenshot to {file}")
    print(f"screenshot: {file}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("folder", type=Path)
    parser.add_argument("--screenshot", type=Path, help="also save a picture of the page here")
    parser.add_argument("--tree-screenshot", type=Path, help="and of the tree view")
    parser.add_argument("--route-screenshot", type=Path, help="and of the route finder")
    options = parser.parse_args()
    page = options.folder / "index.html"
    try:
        if not page.is_file():
            raise CheckFailed(f"no {page}")
        paths = read_index(options.folder)
        tree = read_tree(options.folder)
        chromium = find_chromium()
        problems = []

        def checked(what, check, *arguments):
            before = len(problems)
            result = check(*arguments, problems)
            found = len(problems) - before
            verdict = "ok" if found == 0 else f"{found} problem" + ("" if found == 1 else "s")
            if isinstance(result, int):
                verdict += f" ({result} paths)"
            print(f"checked: {what}: {verdict}")
            return result

        dom, elapsed = dump_dom(chromium, page)
        print(f"chromium dumped {page} ({page.stat().st_size} bytes, {len(paths)} paths) in "
              f"{elapsed:.2f} s")
        checked("one search box, the first groups laid out", check_start, dom, paths)
        global LANGUAGE, LEVEL_TEXTS
        language = LANGUAGE = language_of(paths)
        LEVEL_TEXTS = LANGUAGES[language]["levels"]
        no_such_skill = LANGUAGES[language]["no_such_skill"]
        checked(f"the page's words and its skills' names in {language}", check_language, dom,
                language, dom.window_title)

        dom, _ = dump_dom(chromium, page, "#groups=all")
        sets = len({path["labels"] for path in paths})
        checked(f"the {len(paths)} paths of index.csv in the groups, each once with its result",
                check_group_paths, dom, paths)
        checked(f"{sets} skill sets, one group each, largest first", check_groups, dom, paths)
        checked("the skills table, one row per label with its path count",
                check_skills_table, dom, paths)
        label, holding = label_for_search(dom, paths)
        if label is None:
            print("not checked: a search for a label, as no label is in some groups but not all")
        else:
            for search in (label, label.upper().replace("  ", " ")):
                checked(f"search {search!r} keeps the {len(holding)} of {len(dom.groups)} groups "
                        "holding it", check_search, chromium, page, search, holding, sets)
        if dom.groups:
            checked(f"search {no_such_skill!r} keeps no group", check_search, chromium, page,
                    no_such_skill, [], sets)

        dom, elapsed = dump_dom(chromium, page, "#tree=all")
        checked(f"the tree opened whole ({len(dom.branches)} branches, {elapsed:.2f} s): every "
                "path at the end of its branch" + (", each branch as tree.csv says" if tree else ""),
                check_tree, dom, paths, tree)
        if language == "ru":
            checked("the whole tree's words in Russian", check_latin, dom, "#tree=all")

        usable = routes_data(paths, tree) if tree is not None else []
        if not usable:
            print("not checked: the route finder, as no path's choices are all known "
                  "(tree.csv missing or partial)")
        else:
            levels = max((len(path["letters"]) for path in paths), default=0)
            for question in route_questions(usable, levels):
                want, unwanted, by = question
                checked(f"route finder: want {want}, not {unwanted}, by {by}: the paths that "
                        f"qualify of the {len(usable)} whose choices are known, in order",
                        check_route, chromium, page, usable, paths, question)

        if options.screenshot:
            screenshot(chromium, page, None, options.screenshot)
        if options.tree_screenshot:
            screenshot(chromium, page, "#tree=" + paths[len(paths) // 3]["letters"] if paths else None,
                       options.tree_screenshot)
        if options.route_screenshot and tree is not None:
            questions = route_questions(routes_data(paths, tree), levels)
            if questions:
                screenshot(chromium, page, route_address(*questions[min(1, len(questions) - 1)]) ,
                           options.route_screenshot)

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
