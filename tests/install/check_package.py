#!/usr/bin/env python3
"""Makes the Debian package from a build and checks what it holds.

    check_package.py CPACK CPACK_CONFIG OUTPUT_DIR SOURCE_DIR

Runs `cpack -G DEB` on the build's CPackConfig.cmake into OUTPUT_DIR (the folder the
installed-package test takes the package from), then checks the control fields (the
libraries' packages from shlibdeps, the fonts), the file list, the program (stripped, no
RUNPATH), the desktop entry, the manual page and changelog, and runs lintian, which
must find neither error nor warning.
"""

import gzip
import re
import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

sys.dont_write_bytecode = True  # importing the install checks leaves the source tree as it was
from check_install import desktop_entry, exec_program, run_checks  # noqa: E402

CPACK = CONFIG = OUT = SOURCE = None

EXPECTED_FILES = {
    "usr/games/matfeud": 0o755,
    "usr/share/applications/matfeud.desktop": 0o644,
    "usr/share/icons/hicolor/256x256/apps/matfeud.png": 0o644,
    "usr/share/metainfo/org.example.matfeud.metainfo.xml": 0o644,
    "usr/share/man/man6/matfeud.6.gz": 0o644,
    "usr/share/doc/matfeud/copyright": 0o644,
    "usr/share/doc/matfeud/changelog.gz": 0o644,
}


def run(*args, **kwargs):
    return subprocess.run(args, capture_output=True, text=True, timeout=600, **kwargs)


def changelog_version(text):
    """The version of a Debian changelog's newest entry."""
    match = re.match(r"matfeud \(([^)]+)\) ", text)
    return match.group(1) if match else None


def depends_names(field):
    """Package names of a Depends field, alternatives included."""
    names = set()
    for item in field.split(","):
        for alternative in item.split("|"):
            names.add(alternative.strip().split(" ", 1)[0].split(":", 1)[0])
    return names


def make_package():
    """Builds the package once and returns its path."""
    shutil.rmtree(OUT, ignore_errors=True)
    made = run(CPACK, "-G", "DEB", "--config", str(CONFIG), "-B", str(OUT))
    if made.returncode != 0:
        sys.exit(f"cpack failed:\n{made.stdout}{made.stderr}")
    debs = sorted(OUT.glob("*.deb"))
    if len(debs) != 1:
        sys.exit(f"cpack made {[d.name for d in debs]}, not one package")
    return debs[0]


class Package(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.deb = make_package()
        cls.tmp = tempfile.TemporaryDirectory()
        cls.root = Path(cls.tmp.name)
        extracted = run("dpkg-deb", "-x", str(cls.deb), str(cls.root))
        assert extracted.returncode == 0, extracted.stderr
        cls.fields = {}
        info = run("dpkg-deb", "-f", str(cls.deb))
        for line in info.stdout.splitlines():
            if line and not line[0].isspace() and ":" in line:
                key, value = line.split(":", 1)
                cls.fields[key] = value.strip()

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def test_name_and_control_fields(self):
        version = changelog_version((SOURCE / "dist" / "changelog").read_text(encoding="utf-8"))
        arch = run("dpkg", "--print-architecture").stdout.strip()
        self.assertEqual(self.deb.name, f"matfeud_{version}_{arch}.deb", "the changelog's newest version is packaged")
        self.assertEqual(self.fields["Package"], "matfeud")
        self.assertEqual(self.fields["Version"], version)
        self.assertEqual(self.fields["Architecture"], arch)
        self.assertEqual(self.fields["Section"], "games")
        self.assertRegex(self.fields["Maintainer"], r"^[^<>@]+ <[^<>@]+@example\.org>$")

    def test_depends_on_the_linked_libraries_and_the_fonts(self):
        names = depends_names(self.fields.get("Depends", ""))
        # From shlibdeps: the C and C++ runtimes and Qt's three libraries the program links.
        for needed in ("libc6", "libstdc++6", "libqt6core6", "libqt6gui6", "libqt6widgets6",
                       "fonts-liberation", "fonts-comic-neue"):
            self.assertIn(needed, names)
        self.assertNotIn("qt6-base-dev", names, "only what runs the game, nothing to build it")

    def test_recommends_the_wayland_platform(self):
        # A native start on a Wayland desktop needs Qt's Wayland plugin; the game still runs
        # without it, through Xwayland.
        self.assertIn("qt6-wayland", depends_names(self.fields.get("Recommends", "")))
        self.assertNotIn("qt6-wayland", depends_names(self.fields.get("Depends", "")))

    def test_file_list(self):
        listing = run("dpkg-deb", "-c", str(self.deb)).stdout.splitlines()
        files, owners = {}, set()
        for line in listing:
            mode, owner, _size, _day, _time, path = line.split(None, 5)
            owners.add(owner)
            path = path.removeprefix("./")
            if mode.startswith("d"):
                self.assertEqual(mode, "drwxr-xr-x", path)
            else:
                files[path] = mode
        self.assertEqual(owners, {"root/root"})
        expected = {path: "-" + "".join("rwx"[i % 3] if mode & (0o400 >> i) else "-" for i in range(9))
                    for path, mode in EXPECTED_FILES.items()}
        self.assertEqual(files, expected)

    def test_program_is_stripped_and_has_no_runpath(self):
        program = self.root / "usr/games/matfeud"
        dynamic = run("readelf", "-d", str(program)).stdout
        self.assertIn("(NEEDED)", dynamic)
        self.assertNotRegex(dynamic, r"\((RPATH|RUNPATH)\)")
        sections = run("readelf", "-S", "-W", str(program)).stdout
        self.assertNotRegex(sections, r"\.symtab|\.debug_")

    def test_desktop_entry_starts_the_packaged_program(self):
        entry = desktop_entry(self.root / "usr/share/applications/matfeud.desktop")
        self.assertEqual(exec_program(entry["Exec"]), "/usr/games/matfeud")

    def test_manual_page_and_changelog(self):
        page = gzip.decompress((self.root / "usr/share/man/man6/matfeud.6.gz").read_bytes()).decode()
        self.assertTrue(page.startswith(".TH MATFEUD 6 "), page[:40])
        self.assertIn(self.fields["Version"], page.splitlines()[0], "the page names the packaged version")
        changelog = gzip.decompress((self.root / "usr/share/doc/matfeud/changelog.gz").read_bytes()).decode()
        self.assertEqual(changelog_version(changelog), self.fields["Version"])
        self.assertIn("example", (self.root / "usr/share/doc/matfeud/copyright").read_text())

    def test_lintian(self):
        checked = run("lintian", "--allow-root", "--display-level", ">=warning", "--tag-display-limit", "0",
                      str(self.deb))
        print(f"\nlintian:\n{checked.stdout}{checked.stderr}", file=sys.stderr)
        tags = re.findall(r"^([EW]): matfeud[^:]*: (\S+)", checked.stdout, re.MULTILINE)
        self.assertEqual(tags, [], "lintian finds neither error nor warning")
        self.assertEqual(checked.returncode, 0, "lintian ran to the end")


def main():
    global CPACK, CONFIG, OUT, SOURCE
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    CPACK = sys.argv[1]
    CONFIG, OUT, SOURCE = (Path(a).resolve() for a in sys.argv[2:])
    return run_checks(Package, ("dpkg-deb", "dpkg-shlibdeps", "readelf", "lintian"))


if __name__ == "__main__":
    sys.exit(main())
