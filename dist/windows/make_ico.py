#!/usr/bin/env python3
"""Packs square PNG pictures into one Windows icon file, each picture stored as PNG.

    make_ico.py OUTPUT.ico ICON-16.png ICON-32.png ... ICON-256.png
"""
import struct
import sys


def png_size(data):
    if data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
        raise ValueError("not a PNG picture")
    return struct.unpack(">II", data[16:24])


def main(argv):
    if len(argv) < 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    pictures = []
    for path in argv[2:]:
        with open(path, "rb") as f:
            data = f.read()
        width, height = png_size(data)
        if width != height or width > 256:
            print(f"make_ico.py: {path} is {width}x{height}, not a square of 256 or less", file=sys.stderr)
            return 1
        pictures.append((width, data))
    pictures.sort()
    out = struct.pack("<HHH", 0, 1, len(pictures))
    offset = 6 + 16 * len(pictures)
    for side, data in pictures:
        # A side of 256 is written as 0.
        out += struct.pack("<BBBBHHII", side % 256, side % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    for _, data in pictures:
        out += data
    with open(argv[1], "wb") as f:
        f.write(out)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
