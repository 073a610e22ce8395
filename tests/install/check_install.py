#!/usr/bin/env python3
"""Installs a build into throw-away folders and checks what a desktop would find there.

    check_install.py CMAKE BUILD_DIR

For each way of installing (a plain prefix, a prefix whose path needs quoting in a desktop
entry, and a staged install for a package) it runs `cmake --install`, then checks the
executable, the desktop entry (desktop-file-validate), the icon drawn from the title
picture, and the AppStream metadata (appstreamcli validate --no-net).
"""

import os
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET
import zlib
from pathlib import Path

CMAKE = BUILD = None


def run(*args, env=None):
    return subprocess.run(args, capture_output=True, text=True, timeout=120, env=env)


def desktop_entry(path):
    entry, group = {}, None
    for line in path.read_text(encoding="utf-8").splitlines():
        if line.startswith("["):
            group = line.strip("[]")
        elif "=" in line and group == "Desktop Entry":
            key, value = line.split("=", 1)
            entry[key] = value
    return entry


def exec_program(value):
    """The program of an Exec value: the string escapes undone, then the first argument unquoted."""
    unescaped, i = "", 0
    while i < len(value):
        if value[i] == "\\" and i + 1 < len(value):
            unescaped += {"s": " ", "n": "\n", "t": "\t", "r": "\r", "\\": "\\"}.get(value[i + 1], "\\" + value[i + 1])
            i += 2
        else:
            unescaped += value[i]
            i += 1
    unescaped = unescaped.replace("%%", "%")
    if not unescaped.startswith('"'):
        return unescaped.split(" ", 1)[0]
    program, i = "", 1
    while unescaped[i] != '"':
        if unescaped[i] == "\\":
            i += 1
        program += unescaped[i]
        i += 1
    return program


def png_pixels(path):
    """Width, height and RGB rows of an 8-bit RGB or RGBA, non-interlaced PNG."""
    data = path.read_bytes()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    pos, chunks = 8, {}
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        chunks.setdefault(kind, []).append(data[pos + 8:pos + 8 + length])
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", chunks[b"IHDR"][0])
    assert depth == 8 and colour in (2, 6) and interlace == 0, "unexpected PNG layout"
    bpp = 3 if colour == 2 else 4
    raw = zlib.decompress(b"".join(chunks[b"IDAT"]))
    stride, rows, previous = width * bpp, [], bytearray(width * bpp)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            a = line[x - bpp] if x >= bpp else 0
            b = previous[x]
            c = previous[x - bpp] if x >= bpp else 0
            if kind == 1:
                line[x] = (line[x] + a) & 255
            elif kind == 2:
                line[x] = (line[x] + b) & 255
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[x:x + 3]) for x in range(0, stride, bpp)])
        previous = line
    return width, height, rows


class Installed(unittest.TestCase):
    # name, prefix below the temporary folder, DESTDIR below it (a package's staging), or None
    LAYOUTS = [
        ("plain prefix", "prefix", None),
        ("prefix that needs quoting", "My $Games 100%", None),
        ("staged for a package", "usr", "stage"),
    ]

    def install(self, prefix, destdir):
        env = None
        if destdir:
            env = {**os.environ, "DESTDIR": str(destdir)}
        done = run(CMAKE, "--install", BUILD, "--prefix", str(prefix), env=env)
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
        return Path(str(destdir) + str(prefix)) if destdir else prefix

    def test_layouts(self):
        for name, prefix_name, destdir_name in self.LAYOUTS:
            with self.subTest(name), tempfile.TemporaryDirectory() as tmp:
                tmp = Path(tmp)
                prefix = Path("/usr") if destdir_name else tmp / prefix_name
                if destdir_name:
                    # Never touch the real /usr: everything lands below DESTDIR.
                    root = self.install(prefix, tmp / destdir_name)
                else:
                    root = self.install(prefix, None)
                self.check(root, prefix)

    def check(self, root, prefix):
        # Under /usr the program is a game in games/, as Debian keeps them; elsewhere in bin/.
        bindir = "games" if str(prefix) in ("/usr", "/usr/local") else "bin"
        exe = root / bindir / "matfeud"
        self.assertEqual([p.parent.name for p in root.glob("*/matfeud")], [bindir], "the program is installed once")
        self.assertTrue(exe.is_file() and exe.stat().st_mode & 0o111, "the executable is installed")

        entry_path = root / "share" / "applications" / "matfeud.desktop"
        # Whatever the mode of the template in the checkout (0664 under a umask of 002).
        self.assertEqual(entry_path.stat().st_mode & 0o7777, 0o644, "the desktop entry is rw-r--r--")
        validated = run("desktop-file-validate", str(entry_path))
        self.assertEqual(validated.returncode, 0, validated.stdout + validated.stderr)
        self.assertNotRegex(validated.stdout + validated.stderr, r"(?i)\b(error|warning)\b")
        entry = desktop_entry(entry_path)
        self.assertEqual(entry["Type"], "Application")
        self.assertEqual(entry["Name"], "Matfeud")
        self.assertEqual(entry["Categories"], "Game;StrategyGame;")
        self.assertEqual(entry["Icon"], "matfeud")
        # The program the menu starts is the installed one, where the player will run it.
        self.assertEqual(exec_program(entry["Exec"]), str(prefix / bindir / "matfeud"))

        icon = root / "share" / "icons" / "hicolor" / "256x256" / "apps" / (entry["Icon"] + ".png")
        width, height, rows = png_pixels(icon)
        self.assertEqual((width, height), (256, 256))
        # The title emblem: black ground, orange-red lettering.
        self.assertLess(max(rows[2][2]), 40, "the corner is the emblem's black")
        orange = sum(1 for row in rows for r, g, b in row if r > 200 and 60 < g < 190 and b < 90)
        self.assertGreater(orange, 256 * 256 // 50, "the emblem's orange lettering shows")

        metainfo = root / "share" / "metainfo" / "org.example.matfeud.metainfo.xml"
        validated = run("appstreamcli", "validate", "--no-net", str(metainfo))
        self.assertEqual(validated.returncode, 0, validated.stdout + validated.stderr)
        component = ET.parse(metainfo).getroot()
        self.assertEqual(component.get("type"), "desktop-application")
        launchable = component.find("launchable[@type='desktop-id']").text
        self.assertTrue((root / "share" / "applications" / launchable).is_file(),
                        "the metadata's launchable is the installed desktop entry")
        self.assertEqual(component.find("provides/binary").text, exe.name)


def run_checks(case, tools):
    """Runs a test case's checks once the tools they call are all there; the exit code."""
    missing = [t for t in tools if not shutil.which(t)]
    if missing:
        sys.exit(f"{Path(sys.argv[0]).name}: missing {', '.join(missing)} (scripts/setup-deps installs them)")
    suite = unittest.TestLoader().loadTestsFromTestCase(case)
    result = unittest.TextTestRunner(verbosity=2).run(suite)
    return 0 if result.wasSuccessful() else 1


def main():
    global CMAKE, BUILD
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    CMAKE, BUILD = sys.argv[1], sys.argv[2]
    return run_checks(Installed, ("desktop-file-validate", "appstreamcli"))


if __name__ == "__main__":
    sys.exit(main())
