#!/usr/bin/env python3
"""Every screen as the Windows build draws it, against the Linux build's: the same window
sizes, and each caption in its box, on as many lines as on Linux.

    compare_renders.py LINUX_FOLDER LINUX_REPORT WINDOWS_FOLDER WINDOWS_REPORT

The folders hold matfeud-screens' PNGs, the reports what its --fit-report wrote.
"""
import struct
import sys
from pathlib import Path


def png_size(path):
    data = path.read_bytes()[:24]
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path} is not a PNG picture")
    return struct.unpack(">II", data[16:24])


def read_report(path):
    windows, captions = {}, {}
    for line in Path(path).read_text(encoding="utf-8").splitlines():
        parts = line.split()
        if len(parts) == 3 and parts[1] == "window":
            windows[parts[0]] = parts[2]
        elif len(parts) == 5 and parts[2] == "lines":
            captions[(parts[0], parts[1])] = (int(parts[3]), parts[4])
    return windows, captions


def main(argv):
    if len(argv) != 5:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    linux, windows = Path(argv[1]), Path(argv[3])
    linux_windows, linux_captions = read_report(argv[2])
    windows_windows, windows_captions = read_report(argv[4])
    problems = []
    pictures = sorted(p.name for p in linux.glob("*.png"))
    if len(pictures) != 24:
        problems.append(f"the Linux build drew {len(pictures)} screens, not 24")
    for name in pictures:
        other = windows / name
        if not other.exists():
            problems.append(f"{name}: not drawn by the Windows build")
        elif png_size(linux / name) != png_size(other):
            problems.append(f"{name}: {png_size(other)} on Windows, {png_size(linux / name)} on Linux")
    if linux_windows != windows_windows:
        for screen in sorted(set(linux_windows) | set(windows_windows)):
            if linux_windows.get(screen) != windows_windows.get(screen):
                problems.append(f"{screen}: window {windows_windows.get(screen)} on Windows, "
                                f"{linux_windows.get(screen)} on Linux")
    for key, (lines, fit) in sorted(linux_captions.items()):
        got = windows_captions.get(key)
        where = f"{key[0]}.{key[1]}"
        if got is None:
            problems.append(f"{where}: no caption on Windows")
        elif got[1] != "fits" and fit == "fits":
            problems.append(f"{where}: overflows its box on Windows ({got[0]} lines), fits on Linux ({lines})")
        elif got[0] != lines:
            problems.append(f"{where}: {got[0]} lines on Windows, {lines} on Linux")
    for key in sorted(set(windows_captions) - set(linux_captions)):
        problems.append(f"{key[0]}.{key[1]}: a caption on Windows only")
    fitting = sum(1 for v in windows_captions.values() if v[1] == "fits")
    print(f"compare renders: {len(pictures)} screens, {len(windows_captions)} captions, "
          f"{fitting} in their boxes on Windows", flush=True)
    for p in problems:
        print(f"compare renders: {p}", file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
