#!/usr/bin/env python3
"""Takes screenshots of the real game for the README: the game runs under a private Xvfb,
is played to each screen with real clicks and keys, and each window is captured as the X
server shows it.

    take_screenshots.py PATH/TO/matfeud [OUTPUT_DIR]    (default: docs/screenshots)

Needs what the journeys need (see run_journeys.py) and ImageMagick's import.
"""

import shutil
import subprocess
import sys
import time
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.dont_write_bytecode = True  # leave the source tree as it was
sys.path.insert(0, str(HERE))
import harness  # noqa: E402

SETTLE = 0.8  # let a newly shown window finish painting before it is captured
# A small display that every screen's controls fit on: a maximized screen fills it.
DISPLAY_SIZE = (824, 600)


def capture(run, screen, path):
    """Maximizes the screen's window as a window manager would, then captures it."""
    window = run.window(screen)
    width, height = DISPLAY_SIZE
    subprocess.run(["xdotool", "windowmove", str(window.id), "0", "0", "windowsize", str(window.id),
                    str(width), str(height)], env=run.session.env, check=True, timeout=20)
    harness.wait_until(f"{screen} to fill the display",
                       lambda: (run.window(screen).width, run.window(screen).height) == DISPLAY_SIZE)
    window = run.window(screen)
    time.sleep(SETTLE)
    subprocess.run(["import", "-display", run.session.display, "-window", str(window.id), "-strip", str(path)],
                   check=True, timeout=30, stdout=subprocess.DEVNULL)
    print(f"{path}: {screen}, {window.width}x{window.height}")


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    executable = Path(sys.argv[1]).resolve()
    out = Path(sys.argv[2]) if len(sys.argv) == 3 else HERE.parent.parent / "docs" / "screenshots"
    if not shutil.which("import"):
        sys.exit("take_screenshots: ImageMagick's import is missing (scripts/setup-deps installs it)")
    out.mkdir(parents=True, exist_ok=True)

    harness.ensure_pyatspi()
    session = harness.Session(size=DISPLAY_SIZE)
    try:
        folder = harness.GameFolder(session, executable)
        with folder.start() as run:
            run.wait_first_shown("Form1", timeout=15)
            run.wait_shown("Form1")
            capture(run, "Form1", out / "title.png")

            run.click("Form1", "Label3")  # "New Game"
            run.wait_shown("Form1", "frmLogin")
            run.point_at("frmLogin", "txtUserName")
            run.type("Mara Quillfeather")
            run.key("Return")
            run.wait_shown("Form2")
            capture(run, "Form2", out / "brand-choice.png")

            run.click("Form2", "Picture1")  # the Raw logo
            run.wait_shown("Form3")
            run.click("Form3", "Label3")  # "Save Game" shows the slot menu
            run.caption("Form3", "Label13")
            capture(run, "Form3", out / "raw-hub.png")

            run.click("Form3", "Label1")  # "Raw Brand Roster"
            run.wait_shown("Form10")
            capture(run, "Form10", out / "raw-roster.png")
    finally:
        session.close()


if __name__ == "__main__":
    main()
