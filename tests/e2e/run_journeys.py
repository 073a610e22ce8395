#!/usr/bin/env python3
"""Runs the end-to-end journeys against a built matfeud executable.

    run_journeys.py PATH/TO/matfeud [--artifacts DIR] [--window-manager] [Journey ...]

Journeys are the test classes of journeys.py (StartUp, NewGameSavedAndLoaded,
WeeklyTriggers, Contenders, Zoom, Help, Ending, SlotErrors, Installed, UnderAWindowManager,
OnWayland, ThroughXwayland, WithoutTheMouse, WithAScreenReader),
or Class.test_name; all of them when none is named. Needs Xvfb, xdotool, dbus-daemon, the
AT-SPI bus and Debian's python3-pyatspi (scripts/setup-deps installs them); no display of
its own. A journey class that sets WINDOW_MANAGER runs under openbox; --window-manager
runs every journey named under it. A class that sets WAYLAND runs in weston, on Qt's
Wayland platform (weston and qt6-wayland, which scripts/setup-deps installs); one that sets
XWAYLAND, in weston with its Xwayland, the game an X client there (xwayland). On a failure a
screenshot of the X server goes to the artifacts folder, when one is given.
"""

import argparse
import os
import shutil
import sys
import unittest
from pathlib import Path

HERE = Path(__file__).resolve().parent
SKIPPED = 77  # ctest's SKIP_RETURN_CODE for these


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("executable")
    parser.add_argument("--artifacts", help="folder for screenshots of failed journeys")
    parser.add_argument("--window-manager", action="store_true", help="run every journey under openbox")
    parser.add_argument("journeys", nargs="*")
    args = parser.parse_intermixed_args()

    missing = [tool for tool in ("Xvfb", "xdotool", "dbus-daemon") if not shutil.which(tool)]
    if missing:
        sys.exit(f"run_journeys: missing {', '.join(missing)} (scripts/setup-deps installs them)")
    executable = Path(args.executable).resolve()
    if not os.access(executable, os.X_OK):
        sys.exit(f"run_journeys: {executable} is not an executable")

    sys.dont_write_bytecode = True  # leave the source tree as it was
    sys.path.insert(0, str(HERE))
    import harness

    harness.ensure_pyatspi()
    import journeys

    loader = unittest.TestLoader()
    if args.journeys:
        suite = loader.loadTestsFromNames(args.journeys, journeys)
    else:
        suite = loader.loadTestsFromModule(journeys)
    # One session for the journeys without a window manager, one for those under it, one
    # for those in a Wayland compositor and one for those through its Xwayland.
    groups = {}
    for test in _flatten(suite):
        under = args.window_manager or getattr(type(test), "WINDOW_MANAGER", False)
        wayland = getattr(type(test), "WAYLAND", False)
        xwayland = getattr(type(test), "XWAYLAND", False)
        desktop = getattr(type(test), "DESKTOP", "")
        groups.setdefault((under and not (wayland or xwayland or desktop), wayland, xwayland, desktop),
                          unittest.TestSuite()).addTest(test)

    journeys.EXECUTABLE = executable
    ran, skipped, ok = 0, 0, True
    for (under, wayland, xwayland, desktop), tests in sorted(groups.items()):
        session = harness.Session(args.artifacts, window_manager=under, wayland=wayland, xwayland=xwayland,
                                  desktop=desktop or None)
        try:
            journeys.SESSION = session
            result = unittest.TextTestRunner(verbosity=2, stream=sys.stdout).run(tests)
        finally:
            session.close()
        ran += result.testsRun - len(result.skipped)
        skipped += len(result.skipped)
        ok = ok and result.wasSuccessful()
    if ok and ran == 0 and skipped:
        return SKIPPED  # every journey named was skipped, each saying why: nothing passed
    return 0 if ok and ran > 0 else 1


def _flatten(suite):
    for item in suite:
        if isinstance(item, unittest.TestSuite):
            yield from _flatten(item)
        else:
            yield item


if __name__ == "__main__":
    sys.exit(main())
