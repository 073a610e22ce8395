#!/usr/bin/env python3
"""The Windows game under Wine, on Xvfb with openbox, played from outside as a player would.

    wine_journey.py MATFEUD-WINDOWS.zip

In a fresh Wine prefix, matfeud.exe is started from the folder the zip unpacks to: New
Game, a name, Raw, Save Game and Save 1; a contender typed in, then Save 2. save1.txt must
lie beside matfeud.exe and c:\\matfeud\\save2.txt hold 11 lines ended by CR LF. The hub's
close box asks before quitting, and Enter quits. Two more starts load Save 1 and Save 2
and save each to slot 3, which must then hold what was loaded. The title's picture and
the brand logos must show (stored as pixels and built into the game), and
every window must carry the game's icon.

Wine gives no accessibility bridge: windows are told apart by their titles and sizes,
and what a load put on the screens is read back through the next save.
"""

import shutil
import subprocess
import sys
import tempfile
import time
import zipfile
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / "support"))
sys.path.insert(0, str(HERE.parent / "e2e"))

import x_session  # noqa: E402
from screens import CONTROLS, TWIPS_PER_PIXEL  # noqa: E402
from x_session import spawn, stop, wait_until  # noqa: E402

FIRST_START = 240.0  # a new prefix is made on the first start: about 25 s on a quiet machine
START = 120.0
STEP = 30.0
CONTENDER = "Corvin Ashgrove"
RAW_UNDISPUTED = 3  # the slot line of Form7's Text1, where the contender is typed
TITLE_PICTURE = (3480, 1680, 5250, 5250)  # Form1's Image1, in twips
PICTURE_COLOURS = 50  # flat colour and text give far fewer
# The Raw hub's "Save 3", which the Linux journeys do not click, as its table places it.
SAVE_3 = (0, 5520, 3735, 375)


def geometry(screen, control):
    return SAVE_3 if (screen, control) == ("Form3", "Label8") else CONTROLS[screen][control]


class Failure(AssertionError):
    pass


class Game:
    """One run of matfeud.exe under Wine, and the session's windows."""

    def __init__(self, journey, timeout):
        self.j = journey
        self.log_path = journey.root / f"run-{len(journey.runs) + 1}.log"
        self.log = open(self.log_path, "wb")
        journey.runs.append(self)
        self.proc = spawn([journey.wine, str(journey.exe)], cwd=journey.exe.parent, env=journey.env,
                          stdin=subprocess.DEVNULL, stdout=self.log, stderr=subprocess.STDOUT)
        self.timeout = timeout

    # ---- windows ---------------------------------------------------------------------------

    def windows(self):
        """The game's shown windows, topmost first."""
        return [w for w in self.j.session.x.top_levels() if w.mapped and w.pid and w.title]

    def describe(self):
        lines = ["windows, topmost first:"]
        for w in self.windows():
            lines.append(f"  {w.title!r} at {w.x},{w.y} {w.width}x{w.height}")
        state = "running" if self.proc.poll() is None else f"ended with {self.proc.returncode}"
        self.log.flush()
        lines.append(f"game {state}; its output:\n{self.log_path.read_bytes()[-3000:].decode(errors='replace')}")
        return "\n".join(lines)

    def large(self, w):
        """A screen of the game: maximized, it fills most of the display. Message boxes do not."""
        return w.width > self.j.session.size[0] // 2 and w.height > self.j.session.size[1] // 2

    def wait_screen(self, title, timeout=None, other_than=()):
        """The shown screen with this title, in front of the game's other windows."""
        def probe():
            ws = self.windows()
            found = [w for w in ws if w.title == title and self.large(w) and w.id not in other_than]
            return found[0] if found and ws[0].id == found[0].id else None
        return wait_until(f"the screen {title!r} in front", probe, timeout or STEP, self.describe)

    def wait_gone(self, window, timeout=None):
        wait_until(f"{window.title!r} to go", lambda: all(w.id != window.id for w in self.windows()),
                   timeout or STEP, self.describe)

    def wait_dialog(self, title, timeout=None):
        """A small window in front: the name dialog, or a message or question box ("Matfeud")."""
        def probe():
            ws = self.windows()
            return ws[0] if ws and ws[0].title == title and not self.large(ws[0]) else None
        return wait_until(f"the box {title!r} in front", probe, timeout or STEP, self.describe)

    # ---- input -----------------------------------------------------------------------------

    def xdotool(self, *args):
        subprocess.run(["xdotool", *args], env=self.j.env, check=True, timeout=30, stdout=subprocess.DEVNULL)

    def click(self, window, screen, control):
        left, top, width, height = (v / TWIPS_PER_PIXEL for v in geometry(screen, control))
        x = round(max(left, 0) + min(width, window.width - max(left, 0)) / 2)
        y = round(max(top, 0) + min(height, window.height - max(top, 0)) / 2)
        self.xdotool("mousemove", "--window", str(window.id), str(x), str(y), "click", "1")

    def key_in(self, window, *keys):
        """Pointer over the window (the keyboard follows it, as on the Linux journeys), then keys."""
        self.xdotool("mousemove", "--window", str(window.id), str(window.width // 2), str(window.height // 3))
        time.sleep(0.2)
        self.xdotool("key", "--clearmodifiers", *keys)

    def answer(self, key="Return"):
        """Closes the message or question box in front with a key: Enter is its default button."""
        box = self.wait_dialog("Matfeud")
        self.key_in(box, key)
        self.wait_gone(box)

    def close_by_frame(self, window):
        self.j.session.x.request_close(window.id)

    def wait_exit(self, timeout=None):
        try:
            return self.proc.wait(timeout or STEP)
        except subprocess.TimeoutExpired:
            raise Failure(f"the game did not end\n{self.describe()}")

    def stop(self):
        stop(self.proc)
        self.log.close()

    # ---- the game's steps -------------------------------------------------------------------

    def title(self):
        # The splash comes first, a screen of the same caption; the title follows it and is
        # told from it by its picture. So a title whose picture never shows is never found.
        def probe():
            ws = self.windows()
            front = ws[0] if ws else None
            if front and front.title == "Matfeud" and self.large(front):
                if self.j.picture_colours(front, "Form1", TITLE_PICTURE) >= PICTURE_COLOURS:
                    return front
            return None
        return wait_until("the title screen with its picture", probe, self.timeout, self.describe)

    def raw_hub_from_a_new_game(self, name):
        title = self.title()
        self.j.check_icon(title)
        self.click(title, "Form1", "Label3")  # New Game
        login = self.wait_dialog("Please Enter Your Name")
        self.j.check_icon(login)
        self.click(login, "frmLogin", "txtUserName")
        self.xdotool("type", "--delay", "40", "--", name)
        self.key_in(login, "Return")
        self.wait_gone(login)
        brands = self.wait_screen("Matfeud", other_than={title.id})
        self.j.check_picture(brands, "Form2", (720, 720, 4575, 3255), "the Raw logo")
        self.click(brands, "Form2", "Picture1")  # Raw
        hub = self.wait_screen("Raw")
        self.j.check_picture(hub, "Form3", (7920, 3240, 4095, 3015), "the Raw logo on the hub")
        return hub

    def save(self, hub, entry):
        self.click(hub, "Form3", "Label3")  # Save Game: shows the slot entries

        # A click on an entry the game has not shown yet lands on nothing, so the entry is
        # clicked until "Game Saved!" answers; once it is up, it holds every click off the hub.
        def saved():
            ws = self.windows()
            if ws and ws[0].title == "Matfeud" and not self.large(ws[0]):
                return ws[0]
            self.click(hub, "Form3", entry)
            return None
        wait_until(f"{entry} to save", saved, STEP, self.describe)
        self.answer()  # "Game Saved!"

    def load(self, label):
        title = self.title()
        self.click(title, "Form1", "Label4")  # Load Saved Game
        saved = self.wait_screen("Saved Games")
        self.click(saved, "Form9", label)
        self.answer()  # "Load Successful!"
        return self.wait_screen("Raw")

    def quit_by_the_close_box(self, hub):
        self.close_by_frame(hub)
        self.answer("Return")  # "Quit Matfeud? Anything not saved will be lost.": Quit
        code = self.wait_exit()
        if code != 0:
            raise Failure(f"the game ended with {code}\n{self.describe()}")


class Journey:
    def __init__(self, archive):
        self.archive = Path(archive).resolve()
        self.wine = shutil.which("wine") or shutil.which("wine64")
        if not self.wine:
            raise RuntimeError("wine is missing (scripts/package-windows installs it)")
        self.runs = []
        self.session = x_session.XSession(window_manager=True, prefix="matfeud-wine-")
        self.root = self.session.root
        self.prefix = self.root / "wineprefix"
        self.env = dict(self.session.env)
        self.env.update({
            "WINEPREFIX": str(self.prefix),
            "WINEARCH": "win64",
            "WINEDEBUG": "-all",
            # No offer to install Mono or Gecko into the new prefix: the game needs neither.
            "WINEDLLOVERRIDES": "mscoree=;mshtml=",
        })
        with zipfile.ZipFile(self.archive) as z:
            names = z.namelist()
            folders = {n.split("/", 1)[0] for n in names}
            if len(folders) != 1:
                raise Failure(f"the zip must hold one folder, not {sorted(folders)}")
            z.extractall(self.root / "unzipped")
        self.folder = self.root / "unzipped" / folders.pop()
        self.exe = self.folder / "matfeud.exe"
        for needed in ("matfeud.exe", "README.txt", "LICENCES.txt"):
            if not (self.folder / needed).is_file():
                raise Failure(f"the zip's folder has no {needed}")
        dlls = [n for n in names if n.lower().endswith(".dll")]
        if dlls:
            raise Failure(f"the zip holds DLLs: {dlls}")
        self.exe.chmod(0o755)
        self.drive_c = self.prefix / "drive_c"

    def close(self):
        for run in self.runs:
            run.stop()
        # The prefix's wineserver ends with its last program; make sure before removing it.
        subprocess.run(["wineserver", "-k"], env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       timeout=60, check=False)
        self.session.close()

    # ---- what the player sees -----------------------------------------------------------------

    def picture_colours(self, window, screen, rect):
        """How many colours the window shows where a picture lies: a few for flat colour."""
        left, top, width, height = (round(v / TWIPS_PER_PIXEL) for v in rect)
        shot = self.root / f"{screen}.png"
        subprocess.run(["import", "-display", self.env["DISPLAY"], "-window", str(window.id), str(shot)],
                       check=True, timeout=60, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return int(subprocess.run(["convert", str(shot), "-crop", f"{width}x{height}+{max(left, 0)}+{max(top, 0)}",
                                   "+repage", "-format", "%k", "info:"],
                                  check=True, capture_output=True, text=True, timeout=60).stdout.strip())

    def check_picture(self, window, screen, rect, what):
        """The picture's place in the window comes to hold a picture, not one flat colour. A
        window just mapped may still show what lay there before it drew itself."""
        seen = []

        def shows():
            seen.append(self.picture_colours(window, screen, rect))
            return seen[-1] >= PICTURE_COLOURS
        try:
            wait_until(what, shows, STEP)
        except AssertionError:
            raise Failure(f"{what} does not show: {seen[-1]} colours where it lies on {screen} "
                          f"(see {self.root / (screen + '.png')})") from None

    def check_icon(self, window):
        icons = self.session.x.net_wm_icon(window.id)
        if not icons:
            raise Failure(f"the window {window.title!r} carries no icon")

    # ---- the journey ---------------------------------------------------------------------------

    def slot_lines(self, path):
        data = path.read_bytes()
        if not data.endswith(b"\r\n") or data.count(b"\r\n") != data.count(b"\n"):
            raise Failure(f"{path} is not CR LF throughout: {data!r}")
        return data.split(b"\r\n")[:-1]

    def run(self):
        slot1 = self.folder / "save1.txt"
        slot2 = self.drive_c / "matfeud" / "save2.txt"
        slot3 = self.drive_c / "matfeud" / "save3.txt"

        print("wine journey: first start in a new prefix, a new game saved to slots 1 and 2", flush=True)
        game = Game(self, FIRST_START)
        hub = game.raw_hub_from_a_new_game("Mara Quillfeather")
        game.save(hub, "Label13")  # Save 1
        if not slot1.is_file():
            raise Failure(f"save1.txt is not beside matfeud.exe in {self.folder}")
        game.click(hub, "Form3", "Label6")  # No.1 Contenders
        contenders = game.wait_screen("Raw No.1 Contenders")
        game.click(contenders, "Form7", "Text1")
        game.xdotool("type", "--delay", "40", "--", CONTENDER)
        game.click(contenders, "Form7", "Label8")  # Back
        hub = game.wait_screen("Raw")
        game.save(hub, "Label11")  # Save 2
        if not slot2.is_file():
            raise Failure(f"no save2.txt in c:\\matfeud ({slot2})")
        one, two = self.slot_lines(slot1), self.slot_lines(slot2)
        if len(one) != 11 or len(two) != 11:
            raise Failure(f"slots 1 and 2 must hold 11 lines: {len(one)} and {len(two)}")
        if one[RAW_UNDISPUTED] != b"" or two[RAW_UNDISPUTED] != CONTENDER.encode():
            raise Failure(f"the contender typed between the saves: {one[RAW_UNDISPUTED]!r} "
                          f"then {two[RAW_UNDISPUTED]!r}")
        if one[7] != b"$40000000" or one[9] != two[9]:
            raise Failure(f"slot 1 holds {one!r}")
        print("wine journey: quit by the hub's close box, through the question", flush=True)
        game.quit_by_the_close_box(hub)

        for label, slot, contender in (("Label3", slot1, b""), ("Label6", slot2, CONTENDER.encode())):
            print(f"wine journey: a new start loads {slot.name} and saves it to slot 3", flush=True)
            game = Game(self, START)
            hub = game.load(label)
            game.save(hub, "Label8")  # Save 3
            three = self.slot_lines(slot3)
            if len(three) != 13 or three[:11] != self.slot_lines(slot):
                raise Failure(f"slot 3 does not hold what {slot.name} loaded:\n{three!r}\n{self.slot_lines(slot)!r}")
            if three[RAW_UNDISPUTED] != contender:
                raise Failure(f"the loaded contender is {three[RAW_UNDISPUTED]!r}")
            game.quit_by_the_close_box(hub)
        leftovers = [p.name for p in (self.drive_c / "matfeud").iterdir() if "matfeud-saving" in p.name]
        if leftovers:
            raise Failure(f"temporary files left in c:\\matfeud: {leftovers}")
        print("wine journey: passed", flush=True)


def main(argv):
    if len(argv) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    journey = Journey(argv[1])
    try:
        journey.run()
    except (Failure, AssertionError) as e:
        print(f"wine journey: FAILED: {e}", file=sys.stderr)
        keep = Path(tempfile.mkdtemp(prefix="matfeud-wine-failure-"))
        for shot in journey.root.glob("*.png"):
            shutil.copy2(shot, keep)
        for log in journey.root.glob("run-*.log"):
            shutil.copy2(log, keep)
        print(f"wine journey: screenshots and logs kept in {keep}", file=sys.stderr)
        return 1
    finally:
        journey.close()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
