#!/usr/bin/env python3
"""Writes LICENCES.txt for the Windows zip: the game's own terms, then those of what is
linked into matfeud.exe: Qt (from Debian's qt6-base source) with the libraries it bundles,
and the MinGW-w64 runtime. Lines end in CR LF, for Notepad.

    licences.py GAME_COPYRIGHT QT_SOURCE_FOLDER OUTPUT
"""
import json
import pathlib
import sys

# The parts of Qt's source linked into the game (QtCore, QtGui, QtWidgets, the Windows
# platform plug-in and the JPEG plug-in), as the build configures them.
BUNDLED = ["zlib", "pcre2", "libpng", "libjpeg", "freetype", "harfbuzz-ng", "md4c", "double-conversion",
           "tinycbor", "sha3", "rfc6234", "easing", "icc", "xxhash", "blake2"]
RUNTIME_COPYRIGHTS = ["/usr/share/doc/mingw-w64-x86-64-dev/copyright",
                      "/usr/share/doc/gcc-mingw-w64-base/copyright"]
RULE = "\n" + "=" * 78 + "\n"


def read(path):
    return pathlib.Path(path).read_text(encoding="utf-8", errors="replace").strip() + "\n"


def main(argv):
    if len(argv) != 4:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    game, qt, output = argv[1], pathlib.Path(argv[2]), argv[3]
    parts = [read(game)]
    parts.append("Matfeud for Windows has Qt 6 linked into matfeud.exe: Debian's qt6-base source\n"
                 "package, unchanged, built as a static library. Qt is used under the GNU Lesser\n"
                 "General Public License, version 3, whose text follows, with the GNU General\n"
                 "Public License, version 3, on which it builds. Qt's source is that of the\n"
                 "Debian package qt6-base (https://sources.debian.org/src/qt6-base/).\n"
                 + RULE + read(qt / "LICENSES/LGPL-3.0-only.txt") + RULE + read(qt / "LICENSES/GPL-3.0-only.txt"))
    for name in BUNDLED:
        folder = qt / "src/3rdparty" / name
        attribution = folder / "qt_attribution.json"
        if not attribution.exists():
            continue
        entries = json.loads(attribution.read_text(encoding="utf-8"), strict=False)
        for entry in entries if isinstance(entries, list) else [entries]:
            text = f"{entry.get('Name', name)} {entry.get('Version', '')}".strip() + ", in Qt\n"
            text += f"Licence: {entry.get('License', '')}\n"
            if entry.get("Copyright"):
                text += entry["Copyright"].strip() + "\n"
            files = entry.get("LicenseFiles") or ([entry["LicenseFile"]] if entry.get("LicenseFile") else [])
            for f in files:
                if (folder / f).exists():
                    text += "\n" + read(folder / f)
            parts.append(text)
    for path in RUNTIME_COPYRIGHTS:
        if pathlib.Path(path).exists():
            parts.append("The MinGW-w64 runtime and GCC's support libraries, linked in:\n\n" + read(path))
    text = RULE.join(parts)
    with open(output, "w", encoding="utf-8", newline="\r\n") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
