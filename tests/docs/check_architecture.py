#!/usr/bin/env python3
"""docs/architecture.md leads to the code in one step only while it is true: every file it
names exists, and every folder of the source has a row in its table of folders.

A name in backticks that looks like a file (it ends in a known suffix or in ".*") must be
a file of the repository: by its path from the top, from src/, or by the end of its path
(`view.*` is any src/view/view.h or view.cpp). Folders: the top-level ones, and those
directly under src/ and tests/, each with a row whose first cell is `folder/`.

Usage: check_architecture.py SOURCE_DIR
"""
import re
import subprocess
import sys
import unittest
from pathlib import Path

SOURCE = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parents[2]
DOC = SOURCE / "docs" / "architecture.md"
SUFFIXES = (".h", ".cpp", ".py", ".md", ".txt", ".xml", ".in", ".cmake", ".6", ".supp", ".*")


def tracked_files():
    out = subprocess.run(["git", "-C", str(SOURCE), "ls-files"], capture_output=True, text=True, check=True).stdout
    return out.split()


def named_files(text):
    for name in re.findall(r"`([^`\s]+)`", text):
        if name.endswith(SUFFIXES) and not name.startswith(("~", "$", "build")):
            yield name


def exists(name, files):
    if name.endswith(".*"):
        stem = name[:-2]
        return any(f == stem or f.startswith(stem + ".") or ("/" + stem + ".") in ("/" + f) for f in files)
    return name in files or ("src/" + name) in files or any(f.endswith("/" + name) for f in files)


def source_folders(files):
    folders = set()
    for f in files:
        parts = f.split("/")
        if len(parts) > 1 and not parts[0].startswith("."):
            folders.add(parts[0])
            if parts[0] in ("src", "tests") and len(parts) > 2:
                folders.add(parts[0] + "/" + parts[1])
    return folders - {"src", "tests"}


class Architecture(unittest.TestCase):
    def setUp(self):
        self.text = DOC.read_text(encoding="utf-8")
        self.files = tracked_files()

    def test_every_file_it_names_exists(self):
        missing = sorted({n for n in named_files(self.text) if not exists(n, self.files)})
        self.assertEqual(missing, [], "docs/architecture.md names files that are not in the repository")

    def test_every_source_folder_has_a_row(self):
        rows = set(re.findall(r"^\| `([^`]+)/` \|", self.text, re.MULTILINE))
        self.assertEqual(sorted(source_folders(self.files) - rows), [],
                         "folders with no row in docs/architecture.md's table of folders")


if __name__ == "__main__":
    if subprocess.run(["git", "-C", str(SOURCE), "rev-parse"], capture_output=True).returncode != 0:
        print(f"skipped: git cannot list the files of {SOURCE} (not a git checkout, or one git refuses)")
        sys.exit(77)
    unittest.main(argv=sys.argv[:1], verbosity=2)
