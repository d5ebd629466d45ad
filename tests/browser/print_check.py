#!/usr/bin/env python3
"""Prints a results folder's index.html to PDF in headless Chromium and checks the paper.

    print_check.py FOLDER --pdf FILE [--first-page FILE]

The page's script lays out the whole tree of choices, every branch open,
before it is printed, and its print style sheet leaves out the buttons, the
forms, the groups and the captures. The check: a PDF of more than one page
whose first page shows the run's header and the tree's first levels (the
first branch of level 1 and of level 2), in the page's language, its text
read by Ghostscript (txtwrite); --first-page also saves that page as a PNG. Without Ghostscript
only the PDF itself is checked, and the check says so. Exits 0 when all
holds, 1 with the reason otherwise. Standard library only.
"""

import argparse
import re
import shutil
import subprocess
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import results_page_check as browser  # noqa: E402

# By the page's language: what its first page shows of the header and the
# tree's first branches of level 1 and 2, as patterns of the text that
# Ghostscript reads. It reads no Cyrillic letter of the fonts Chromium embeds
# (each comes out as some other character), so of a Russian page it reads the
# program's name, the path letters and the numbers: "1-е повышение, L,
# клавиша 1:" as "1-… …, L, … 1:".
FIRST_PAGE_TEXTS = {
    "en": [re.escape(text) for text in
           ["Vetlomar results", "The tree of choices", "level-up 1, L, key 1:", "level-up 2, L, key 1:"]],
    "ru": [r"\S+ Vetlomar", r"(?<!\S)1-\S+ \S+, L, \S+ 1:", r"(?<!\S)2-\S+ \S+, L, \S+ 1:"],
}


def page_language(page):
    """The language the page says it speaks, <html lang="ru">; English when it says none."""
    found = re.search(rb'<html lang="(\w+)"', page.read_bytes()[:200])
    return found.group(1).decode() if found else "en"


def page_count(pdf):
    return len(re.findall(rb"/Type\s*/Page(?![s\w])", pdf))


def ghostscript(arguments):
    done = subprocess.run(["gs", "-q", "-dNOPAUSE", "-dBATCH", "-dSAFER"] + arguments,
                          capture_output=True, timeout=120, check=False)
    if done.returncode != 0:
        raise browser.CheckFailed("gs ended with " + str(done.returncode) + ": " +
                                  done.stderr.decode("utf-8", "replace")[-2000:])
    return done.stdout.decode("utf-8", "replace")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("folder", type=Path)
    parser.add_argument("--pdf", type=Path, required=True, help="where the PDF goes")
    parser.add_argument("--first-page", type=Path, help="also save the first page as a PNG here")
    options = parser.parse_args()
    page = options.folder / "index.html"
    try:
        if not page.is_file():
            raise browser.CheckFailed(f"no {page}")
        chromium = browser.find_chromium()
        options.pdf.unlink(missing_ok=True)
        _, elapsed = browser.run_chromium(chromium, ["--no-pdf-header-footer",
                                                     f"--print-to-pdf={options.pdf.resolve()}",
                                                     browser.page_url(page)])
        pdf = options.pdf.read_bytes() if options.pdf.is_file() else b""
        if not pdf.startswith(b"%PDF-"):
            raise browser.CheckFailed(f"chromium wrote no PDF to {options.pdf}")
        pages = page_count(pdf)
        if pages < 2:
            raise browser.CheckFailed(f"the PDF has {pages} pages: the whole tree was not laid out")
        note = f"{pages} pages, {len(pdf):,} bytes, printed in {elapsed:.1f} s"
        if shutil.which("gs") is None:
            print(f"print check: {options.pdf}: {note}; no Ghostscript, so its first page was not read")
            return 0
        text = ghostscript(["-sDEVICE=txtwrite", "-dFirstPage=1", "-dLastPage=1", "-sOutputFile=-",
                            str(options.pdf)])
        flat = re.sub(r"\s+", " ", text)
        wanted = FIRST_PAGE_TEXTS.get(page_language(page), FIRST_PAGE_TEXTS["en"])
        missing = [want for want in wanted if not re.search(want, flat)]
        if missing:
            raise browser.CheckFailed("the PDF's first page lacks " + ", ".join(map(repr, missing)) +
                                      ":\n" + text[:2000])
        if options.first_page:
            ghostscript(["-sDEVICE=png16m", "-r70", "-dFirstPage=1", "-dLastPage=1",
                         f"-sOutputFile={options.first_page}", str(options.pdf)])
        print(f"print check: {options.pdf}: {note}; its first page shows the header and the tree's "
              "first levels")
        return 0
    except browser.CheckFailed as failure:
        print(f"print check FAILED: {failure}", file=sys.stderr)
        return 1


if __name__ == "__main__":
    sys.exit(main())
