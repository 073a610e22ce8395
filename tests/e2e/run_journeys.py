#!/usr/bin/env python3
"""Runs the end-to-end journeys against a built matfeud executable.

    run_journeys.py PATH/TO/matfeud [--artifacts DIR] [Journey ...]

Journeys are the test classes of journeys.py (StartUp, NewGameSavedAndLoaded,
WeeklyTriggers, Contenders, Ending, SlotErrors), or Class.test_name; all of them when
none is named. Needs Xvfb, xdotool, dbus-daemon, the AT-SPI bus and Debian's
python3-pyatspi (scripts/setup-deps installs them); no display of its own. On a failure
a screenshot of the X server goes to the artifacts folder, when one is given.
"""

import argparse
import os
import shutil
import sys
import unittest
from pathlib import Path

HERE = Path(__file__).resolve().parent


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("executable")
    parser.add_argument("--artifacts", help="folder for screenshots of failed journeys")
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

    session = harness.Session(args.artifacts)
    try:
        journeys.SESSION = session
        journeys.EXECUTABLE = executable
        loader = unittest.TestLoader()
        if args.journeys:
            suite = loader.loadTestsFromNames(args.journeys, journeys)
        else:
            suite = loader.loadTestsFromModule(journeys)
        result = unittest.TextTestRunner(verbosity=2, stream=sys.stdout).run(suite)
    finally:
        session.close()
    return 0 if result.wasSuccessful() and result.testsRun > 0 else 1


if __name__ == "__main__":
    sys.exit(main())
