"""The Wayland compositors of the desktops players run, nested in the session's X server
as weston is: sway (wlroots' desktops), mutter (GNOME's) and kwin (KDE Plasma's).

Each runs on its X11 backend in a window of the X server, taking the X pointer and keys
as its seat's, so xdotool drives it as a player would; none starts an Xwayland of its own,
since the game is their Wayland client here.

What each shows is read from outside in its own way: sway answers its IPC (swaymsg
get_tree) with every window, its title, program, place and whether it floats. mutter and
kwin answer no such question without a whole desktop shell, so there the game's windows
are found in a screenshot of the X server: the maximized screens fill the output, and a
dialog or message box under the game's own title bar is where that bar's colours are.

A compositor that cannot start here raises Unavailable, with why: the journeys on it are
then skipped, never counted as passed.
"""

import json
import os
import pwd
import shutil
import subprocess
import tempfile
from dataclasses import dataclass
from pathlib import Path

import x_session
from x_session import wait_until


class Unavailable(Exception):
    """The compositor cannot run on this machine; the message says why."""


@dataclass
class Window:
    title: str
    app_id: str
    pid: int
    x: int  # the window's own surface: what the game draws, its own title bar included
    y: int
    width: int
    height: int
    floating: bool = False
    focused: bool = False


DIALOG_WIDTH = 4620 // 15 + 2  # the name dialog, its inside and the game's frame at 100%
UNPRIVILEGED = "nobody"  # sway refuses to run as root


def _as_user():
    """The argument prefix that runs a command as the unprivileged user, and that user's ids;
    nothing when this process is not root."""
    if os.geteuid() != 0:
        return [], None
    user = pwd.getpwnam(UNPRIVILEGED)
    return ["setpriv", f"--reuid={user.pw_uid}", f"--regid={user.pw_gid}", "--clear-groups", "--"], user


class Desktop:
    """One compositor in the session's X server. env is what the game runs with there."""

    NAME = ""
    FRAME = (0, 0)  # where a screen's inside starts within its surface

    def __init__(self, session):
        self.session = session
        self.root = Path(tempfile.mkdtemp(prefix=f"{self.NAME}-", dir=session.root))
        self.runtime = self.root / "runtime"
        self.runtime.mkdir(mode=0o700)
        self.prefix, self.user = [], None
        self.log = self.root / "compositor.log"
        self.proc = None
        self.env = dict(session.env)
        self.env["XDG_RUNTIME_DIR"] = str(self.runtime)
        self.env.pop("WAYLAND_DISPLAY", None)

    def give_to_user(self, path):
        """Hands the compositor's own folder to its user."""
        if self.user is None:
            return
        for folder, dirs, files in os.walk(path):
            os.chown(folder, self.user.pw_uid, self.user.pw_gid)
            for f in files:
                os.chown(os.path.join(folder, f), self.user.pw_uid, self.user.pw_gid)

    def _spawn(self, command, env):
        with open(self.log, "ab") as log:
            self.proc = x_session.spawn([*self.prefix, *command], env=env, stdin=subprocess.DEVNULL,
                                        stdout=log, stderr=subprocess.STDOUT)

    def _wait_socket(self, what, name="wayland-*"):
        def socket():
            if self.proc.poll() is not None:
                raise Unavailable(f"{self.NAME} ended at its start with {self.proc.returncode}: {self.tail()}")
            found = sorted(p.name for p in self.runtime.glob(name) if not p.name.endswith(".lock"))
            return found[0] if found else None
        try:
            # By its whole path: the game keeps the session's runtime folder, which may not
            # be the compositor's user's.
            self.env["WAYLAND_DISPLAY"] = str(self.runtime / wait_until(what, socket, timeout=30))
        except AssertionError:
            raise Unavailable(f"{self.NAME} opened no Wayland socket within 30 s: {self.tail()}") from None

    def tail(self):
        try:
            return self.log.read_text(errors="replace")[-1500:]
        except OSError:
            return ""

    def close(self):
        x_session.stop(self.proc)

    def windows(self, pid):
        """The game's windows, topmost first."""
        raise NotImplementedError


class Sway(Desktop):
    NAME = "sway"

    CONFIG = """\
output * mode {w}x{h} position 0 0
default_border normal
focus_follows_mouse no
xwayland disable
"""

    def __init__(self, session):
        super().__init__(session)
        if not shutil.which("sway"):
            raise Unavailable("sway is missing (scripts/setup-deps installs it)")
        self.prefix, self.user = _as_user()
        config = self.root / "config"
        config.write_text(self.CONFIG.format(w=session.size[0], h=session.size[1]))
        self.give_to_user(self.root)
        os.chmod(session.root, 0o711)
        env = dict(self.env, WLR_BACKENDS="x11", WLR_RENDERER="pixman", WLR_LIBINPUT_NO_DEVICES="1")
        self._spawn(["sway", "--config", str(config)], env)
        self._wait_socket("sway's Wayland socket")
        try:
            self.ipc = wait_until("sway's IPC socket", lambda: next(iter(self.runtime.glob("sway-ipc.*.sock")), None),
                                  timeout=15)
        except AssertionError:
            raise Unavailable(f"sway opened no IPC socket: {self.tail()}") from None
        self.env["SWAYSOCK"] = str(self.ipc)

    def message(self, *args):
        done = subprocess.run(["swaymsg", "-s", str(self.ipc), *args], capture_output=True, text=True, timeout=20)
        return done.stdout

    def windows(self, pid):
        tree = json.loads(self.message("-r", "-t", "get_tree") or "{}")
        tiled, floating = [], []

        def walk(node, floats):
            if node.get("pid") == pid and node.get("visible", True):
                # The window's inside: a tile's or a float's, within sway's border.
                rect, inside = node["rect"], node["window_rect"]
                (floating if floats else tiled).append(Window(
                    node.get("name") or "", node.get("app_id") or "", pid, rect["x"] + inside["x"],
                    rect["y"] + inside["y"], inside["width"], inside["height"], floats, node.get("focused", False)))
            for child in node.get("nodes", []):
                walk(child, floats)
            for child in node.get("floating_nodes", []):
                walk(child, True)

        walk(tree, False)
        return floating[::-1] + tiled  # floating windows lie above the tiles, the last floated on top

    def click(self, x, y, clicks=1):
        """Left clicks at a point, with sway's own pointer: sway's X11 backend may miss the
        first moves of the X pointer, and the click would land where sway last saw it."""
        self.message("seat", "seat0", "cursor", "set", str(x + 1), str(y))
        self.message("seat", "seat0", "cursor", "set", str(x), str(y))
        for _ in range(clicks):
            self.message("seat", "seat0", "cursor", "press", "button1")
            self.message("seat", "seat0", "cursor", "release", "button1")

    def close_window(self, title):
        """What the player's close key does (Mod+Shift+Q): asks the window to close."""
        self.message(f'[title="^{title}$"]', "kill")


class Seen(Desktop):
    """A compositor whose windows are found in a screenshot of the X server it draws into.

    The game's screens are maximized and fill the output, under the frame FRAME says. A
    window under the game's own title bar (the name dialog, a message box) is edged in that
    bar's colours all round, and the help in yellow: each is the rectangle whose top row is
    one long run of those colours. The name dialog is told from a message box by its width;
    a screen's title cannot be read, and is SCREEN.
    """

    SCREEN = "*"
    BARS = ((0x1d, 0x5c, 0xb0), (0x60, 0x60, 0x60))  # the game's own bar, active and not
    HELP_EDGE = (0xff, 0xff, 0x00)
    RUN = 60  # the shortest run of one colour taken for a window's top edge

    def __init__(self, session, dialog_width):
        super().__init__(session)
        self.dialog_width = dialog_width

    def _shot(self):
        w, h = self.session.size
        raw = subprocess.run(["import", "-display", self.session.display, "-window", "root", "-depth", "8", "rgb:-"],
                             capture_output=True, timeout=30).stdout
        return raw if len(raw) == w * h * 3 else None

    def _rectangles(self, raw, colour, inside_ok):
        """The rectangles edged in colour whose top-left corner passes inside_ok(x, y)."""
        w, h = self.session.size
        pixel = bytes(colour)

        def at(x, y):
            return raw[(y * w + x) * 3:(y * w + x) * 3 + 3] if 0 <= x < w and 0 <= y < h else b""

        found, start = [], 0
        run = pixel * self.RUN
        while (i := raw.find(run, start)) >= 0:
            start = i + 1
            if i % 3:
                continue
            x, y = (i // 3) % w, (i // 3) // w
            if x + self.RUN > w or at(x - 1, y) == pixel or at(x, y - 1) == pixel:
                continue
            # An edge drawn two pixels wide, or smoothed, starts a second run beside the first.
            if any(fx - 3 <= x < fx + fw + 3 and fy - 3 <= y < fy + fh + 3 for fx, fy, fw, fh in found):
                continue
            right = x
            while at(right, y) == pixel:
                right += 1
            bottom = y
            while at(x, bottom) == pixel:
                bottom += 1
            if bottom - y > 20 and inside_ok(at, x, y):
                found.append((x, y, right - x, bottom - y))
            start = (y * w + right) * 3
        return found

    def windows(self, pid):
        raw = self._shot()
        if raw is None:
            return []
        shown = []
        for colour in self.BARS:
            for x, y, width, height in self._rectangles(raw, colour, lambda at, x, y: at(x + 2, y + 2) == bytes(colour)):
                title = "Please Enter Your Name" if width == self.dialog_width else "Matfeud"
                shown.append(Window(title, "matfeud", pid, x, y, width, height, True, colour == self.BARS[0]))
        black = bytes(3)
        for x, y, width, height in self._rectangles(raw, self.HELP_EDGE, lambda at, x, y: at(x + 4, y + 4) == black):
            shown.append(Window("Matfeud Help", "matfeud", pid, x, y, width, height, True, False))
        # What has the keyboard is in front; a screen lies below them all, filling the output.
        shown.sort(key=lambda win: not win.focused)
        w, h = self.session.size
        top = self._screen_top(raw)
        return [*shown, Window(self.SCREEN, "matfeud", pid, 0, top, w, h - top)]

    def _screen_top(self, raw):
        """Where a maximized screen's surface starts: at the top, where the program draws its frame."""
        return 0


class Mutter(Seen):
    NAME = "mutter"
    FRAME = (3, 30)  # Qt draws the screens' frames: mutter draws none for Wayland programs
    SOCKET = "matfeud-mutter"

    def __init__(self, session, dialog_width):
        super().__init__(session, dialog_width)
        for tool in ("mutter", "dbus-run-session"):
            if not shutil.which(tool):
                raise Unavailable(f"{tool} is missing (scripts/setup-deps installs it)")
        env = dict(self.env, MUTTER_DEBUG_DUMMY_MODE_SPECS="{}x{}".format(*session.size))
        # A session bus of its own, where it takes its names.
        self._spawn(["dbus-run-session", "--", "mutter", "--nested", "--wayland", "--no-x11",
                     f"--wayland-display={self.SOCKET}"], env)
        self._wait_socket("mutter's Wayland socket", self.SOCKET)

    def close_window(self, title):
        """A click on the close box Qt draws at the right of a maximized screen's bar."""
        w = self.session.size[0]
        subprocess.run(["xdotool", "mousemove", str(w - 3 - 8 - 9), "15", "click", "1"], env=self.session.env,
                       check=True, timeout=20)


class Kwin(Seen):
    NAME = "kwin"
    SOCKET = "matfeud-kwin"

    def __init__(self, session, dialog_width):
        super().__init__(session, dialog_width)
        installed = shutil.which("kwin_wayland")
        if not installed:
            raise Unavailable("kwin_wayland is missing (scripts/setup-deps installs it)")
        # The installed one carries a file capability that a container may not grant; a
        # plain copy runs. It must keep its name: kwin takes its own Qt platform only then.
        copy = self.root / "bin" / "kwin_wayland"
        copy.parent.mkdir()
        shutil.copy(installed, copy)
        env = dict(self.env, KWIN_COMPOSE="Q")  # drawn by the processor: the X server offers no OpenGL
        self._spawn([str(copy), "--x11-display", session.display, "--socket", self.SOCKET, "--no-lockscreen",
                     "--width", str(session.size[0]), "--height", str(session.size[1])], env)
        self._wait_socket("kwin's Wayland socket", self.SOCKET)

    def _screen_top(self, raw):
        # Below kwin's title bar, which runs in one colour down from the output's top edge
        # at three quarters of its width, clear of the title and the buttons.
        w, h = self.session.size
        x = w * 3 // 4

        def at(y):
            return raw[(y * w + x) * 3:(y * w + x) * 3 + 3]

        y = 1
        while y < h // 4 and at(y) == at(0):
            y += 1
        return y

    def close_window(self, title):
        """kwin's close key for the window with the keyboard (Alt+F4)."""
        subprocess.run(["xdotool", "key", "--clearmodifiers", "alt+F4"], env=self.session.env, check=True, timeout=20)


KINDS = {"sway": Sway, "mutter": Mutter, "kwin": Kwin}


def start(name, session, dialog_width):
    kind = KINDS[name]
    return kind(session, dialog_width) if issubclass(kind, Seen) else kind(session)
