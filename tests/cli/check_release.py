#!/usr/bin/env python3
"""One version everywhere a player or a packager reads it: the build's version is what
--version prints and what the Debian package is named after, and it is the newest release
in dist/changelog, in the AppStream metadata and in NEWS.md, which list the same releases
in the same order.

Usage: check_release.py MATFEUD_EXECUTABLE CPACK_CONFIG SOURCE_DIR VERSION
"""
import re
import subprocess
import sys
import unittest
import xml.etree.ElementTree as ET
from pathlib import Path

EXE, CPACK_CONFIG, SOURCE, VERSION = sys.argv[1], Path(sys.argv[2]), Path(sys.argv[3]), sys.argv[4]


def changelog_versions():
    text = (SOURCE / "dist" / "changelog").read_text(encoding="utf-8")
    return re.findall(r"^matfeud \(([^)]+)\) ", text, re.MULTILINE)


def appstream_versions():
    root = ET.parse(SOURCE / "dist" / "org.example.matfeud.metainfo.xml").getroot()
    return [r.get("version") for r in root.findall("releases/release")]


def news_versions():
    text = (SOURCE / "NEWS.md").read_text(encoding="utf-8")
    return re.findall(r"^## (\S+) \(\d{4}-\d\d-\d\d\)$", text, re.MULTILINE)


class Release(unittest.TestCase):
    def test_the_program_and_the_package_carry_the_builds_version(self):
        done = subprocess.run([EXE, "--version"], capture_output=True, text=True, timeout=60)
        self.assertEqual(done.stdout, f"matfeud {VERSION}\n")
        packaged = re.search(r'^set\(CPACK_PACKAGE_VERSION "([^"]*)"\)$',
                             CPACK_CONFIG.read_text(encoding="utf-8"), re.MULTILINE)
        self.assertIsNotNone(packaged, f"no CPACK_PACKAGE_VERSION in {CPACK_CONFIG}")
        self.assertEqual(packaged.group(1), VERSION)

    def test_every_release_list_starts_with_this_version_and_they_agree(self):
        lists = {"dist/changelog": changelog_versions(),
                 "the AppStream metadata": appstream_versions(),
                 "NEWS.md": news_versions()}
        for where, versions in lists.items():
            with self.subTest(where=where):
                self.assertTrue(versions, f"{where} lists no release")
                self.assertEqual(versions[0], VERSION, f"{where}'s newest release")
                self.assertEqual(versions, lists["dist/changelog"], f"{where} against dist/changelog")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
