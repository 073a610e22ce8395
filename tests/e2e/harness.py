"""Runs the real matfeud executable the way a player meets it, and watches it from outside.

A Session is the private X session of tests/support/x_session.py (Xvfb, a D-Bus session
with the accessibility bus, and when asked for, the openbox window manager); or, with
wayland, weston nested in its X server, and the game on Qt's Wayland platform (see
WaylandRun); or, with xwayland, that weston with its own X server, and the game as an X
client of it (see XwaylandRun). A GameFolder is a throw-away installation: a copy of the
executable (slot 1 lies beside it), a home and a data folder. A Run is one start of the
game in a folder; it finds screens by their X11 window role (the screen's name), clicks
with real pointer events at the centre of a control computed from its definition
geometry, types with real key events, and reads captions and text boxes through AT-SPI.

Every wait polls against a deadline. Everything started here is started through
x_session.spawn, so it is stopped again, by process group, whatever happens to the test.
"""

import contextlib
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "support"))

import desktops  # noqa: E402
import weston  # noqa: E402
import x11  # noqa: E402
import x_session  # noqa: E402
from screens import TWIPS_PER_PIXEL, geometry  # noqa: E402
from x_session import DEFAULT_TIMEOUT, wait_until  # noqa: E402

SYSTEM_PYTHON = "/usr/bin/python3"


def ensure_pyatspi():
    """pyatspi comes from the distribution: run under its interpreter if this one lacks it."""
    try:
        import pyatspi  # a probe only: the harness imports it once its bus is up
        del pyatspi
        return
    except ImportError:
        pass
    if os.path.realpath(sys.executable) != os.path.realpath(SYSTEM_PYTHON) and os.path.exists(SYSTEM_PYTHON):
        script = os.path.abspath(sys.argv[0])
        os.execv(SYSTEM_PYTHON, [SYSTEM_PYTHON, script, *sys.argv[1:]])
    sys.exit("pyatspi is missing (Debian package python3-pyatspi; scripts/setup-deps installs it)")


def _press(accessible, what):
    """Runs an object's Press action, as a screen reader's user does."""
    action = accessible.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    assert "Press" in names, f"{what} cannot be pressed: {names}"
    action.doAction(names.index("Press"))


class Session(x_session.XSession):
    """The shared X session (x_session.XSession), or with wayland weston nested in it, plus
    the accessibility bus as this test process reads it."""

    def __init__(self, artifacts=None, size=(1280, 1024), window_manager=False, wayland=False, xwayland=False,
                 desktop=None):
        self.desktop_name = desktop  # a compositor of desktops.py rather than weston
        self.desktop = None
        self.unavailable = None  # why that compositor could not start here
        wayland = wayland or (bool(desktop) and not xwayland)
        self.wayland = wayland
        self.xwayland = xwayland
        self.platform = "wayland" if wayland else "xcb"
        self._weston = None
        self.xwayland_display = self.xw = None  # weston's X server, and this process's connection to it
        self.artifacts = Path(artifacts) if artifacts else None
        self._atspi = None
        super().__init__(size, window_manager, prefix="matfeud-e2e-")

    def _start(self):
        super()._start()
        if self.desktop_name:
            try:
                self.desktop = desktops.start(self.desktop_name, self, desktops.DIALOG_WIDTH, self.xwayland)
                self.env["WAYLAND_DISPLAY"] = self.desktop.env["WAYLAND_DISPLAY"]
                if self.xwayland:
                    self.xwayland_display = self.desktop.xdisplay
                    if self.desktop.xauthority:
                        # For this process's connection and the game's; the session's own X
                        # server asks for no key.
                        self.env["XAUTHORITY"] = os.environ["XAUTHORITY"] = self.desktop.xauthority
                    self.xw = wait_until(f"{self.desktop_name}'s Xwayland to answer", self._connect_xwayland,
                                         timeout=30)
                    wait_until(f"{self.desktop_name}'s X window manager", self.xw.window_manager, timeout=30)
            except desktops.Unavailable as e:
                self.unavailable = str(e)
        elif self.wayland or self.xwayland:
            self._start_compositor(self.runtime)
        # pyatspi connects to the session bus named in this process's environment, and to a
        # desktop's own accessibility bus if one is named there: never that one.
        os.environ.update({k: self.env[k] for k in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR")})
        os.environ.pop("AT_SPI_BUS_ADDRESS", None)

    def _connect_xwayland(self):
        try:
            return x11.Display(self.xwayland_display)
        except Exception:  # not listening yet
            return None

    def _start_compositor(self, runtime):
        if not shutil.which("weston"):
            raise RuntimeError("weston is missing (scripts/setup-deps installs it)")
        if self.xwayland and not shutil.which("Xwayland"):
            raise RuntimeError("Xwayland is missing (Debian package xwayland; scripts/setup-deps installs it)")
        config = self.root / "weston.ini"
        config.write_text(weston.CONFIG)
        self.weston_log = self.root / "weston.log"
        with open(self.weston_log, "wb") as log:
            self._weston = x_session.spawn(weston.command(self.size, config, self.xwayland), env=self.env,
                                           stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT)
        socket = runtime / weston.SOCKET
        wait_until("weston to open its socket", socket.exists, timeout=15)
        self.env["WAYLAND_DISPLAY"] = weston.SOCKET
        # Ready once its shell answers: the scene graph lists the desktop's background.
        wait_until("weston's desktop", lambda: "background" in weston.scene_graph(self.env), timeout=15)
        self._give_weston_the_pointer()
        if self.xwayland:
            self.xwayland_display = wait_until("weston to open its X display",
                                               lambda: weston.xwayland_display(self.weston_log), timeout=15)
            # Weston starts Xwayland at the first connection, and this one waits for it.
            self.xw = x11.Display(self.xwayland_display)
            wait_until("weston's X window manager", self.xw.window_manager, timeout=15)

    def _give_weston_the_pointer(self):
        """Brings weston's pointer to where the X server's is, and waits until weston shows it there.

        Weston's X11 backend moves its pointer by the X pointer's moves. Xvfb starts with
        the pointer in the middle, under weston's window as it maps; when weston misses
        that, on a busy machine, its pointer stays at the desktop's corner and every later
        click lands that far up and left, on nothing. Moved to the corner, the X pointer
        takes weston's with it, and from there both agree; weston's cursor in its scene
        graph tells when it has followed.
        """
        wait_until("weston's window on the X server", lambda: any(
            w.mapped and (w.width, w.height) == self.size for w in self.x.top_levels()), timeout=15)
        centre = (self.size[0] // 2, self.size[1] // 2)

        def at_centre():
            shown = weston.cursor(self.env)
            return shown is not None and shown[0] <= centre[0] < shown[2] and shown[1] <= centre[1] < shown[3]

        deadline = time.monotonic() + 30
        while True:
            for point in ((0, 0), centre):
                subprocess.run(["xdotool", "mousemove", *map(str, point)], env=self.env, check=True, timeout=20,
                               stdout=subprocess.DEVNULL)
            try:
                wait_until("weston's cursor where the pointer is", at_centre, timeout=2)
                return
            except AssertionError:
                if time.monotonic() >= deadline:
                    raise AssertionError(f"weston's pointer never followed the X server's; weston's cursor is at "
                                         f"{weston.cursor(self.env)}") from None

    @contextlib.contextmanager
    def weston_protocol(self):
        """Within the block, a function that returns weston's dump of the Wayland protocol,
        every client's requests and weston's events, from the start of the block on."""
        out = self.root / f"protocol-{time.monotonic_ns()}.txt"
        with open(out, "wb") as sink:
            spy = x_session.spawn(["weston-debug", "proto"], env=self.env, stdin=subprocess.DEVNULL, stdout=sink,
                                  stderr=subprocess.STDOUT)
        try:
            def dump():
                return out.read_text(errors="replace")
            # Listening once it dumps anything: the scene graph asked for here is traffic of its own.
            wait_until("weston's protocol dump", lambda: weston.scene_graph(self.env) and dump(), timeout=15)
            yield dump
        finally:
            x_session.stop(spy)

    def toplevels(self):
        """The Wayland windows shown, topmost first (a Wayland session only)."""
        return weston.toplevels(self.env)

    def weston_pid(self):
        return self._weston.pid if self._weston else None

    @property
    def atspi(self):
        if self._atspi is None:
            import pyatspi  # only now: it binds to the bus of os.environ at import
            self._atspi = pyatspi
        return self._atspi

    def pump(self):
        """Lets the accessibility client library take in the signals that keep its view current."""
        if self._atspi is None:
            return
        from gi.repository import GLib
        context = GLib.MainContext.default()
        while context.pending():
            context.iteration(False)

    def screenshot(self, name):
        if not self.artifacts or not shutil.which("import"):
            return None
        self.artifacts.mkdir(parents=True, exist_ok=True)
        path = self.artifacts / f"{name}.png"
        try:
            subprocess.run(["import", "-display", self.display, "-window", "root", str(path)],
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60)
        except subprocess.TimeoutExpired:
            return None  # the failure's own message matters more than its picture
        return path

    def pixel(self, x, y):
        """The colour the X server shows at a point, as "#rrggbb"."""
        try:
            done = subprocess.run(["import", "-display", self.display, "-window", "root", "-crop", f"1x1+{x}+{y}",
                                   "-depth", "8", "txt:-"], capture_output=True, text=True, timeout=20)
        except subprocess.TimeoutExpired:
            return None  # not seen this time: a wait on it looks again until its own deadline
        found = re.search(r"#([0-9A-Fa-f]{6})", done.stdout)
        return "#" + found.group(1).lower() if found else None

    def close(self):
        if self.xw:
            self.xw.close()
            self.xw = None
        x_session.stop(self._weston)
        if self.desktop:
            self.desktop.close()
        super().close()


class WindowReports:
    """The windows the game reports activated and deactivated through AT-SPI, as they come."""

    KINDS = ("window:activate", "window:deactivate")

    def __init__(self, session):
        self.session = session
        self.events = []  # (kind, the window's name): ("activate", "Raw"), ...
        session.atspi.Registry.registerEventListener(self._heard, *self.KINDS)

    def _heard(self, event):
        try:
            name = event.source.name
        except Exception:  # gone before it could be read
            name = None
        self.events.append((event.type.split(":")[1], name))

    def stop(self):
        self.session.atspi.Registry.deregisterEventListener(self._heard, *self.KINDS)

    def mark(self, run):
        """Where the reports of what comes next start: every report the game sent before this
        call has arrived by its answer, which comes after them on the same connection."""
        a = self.session.atspi
        for frame in run._frames():
            with contextlib.suppress(Exception):  # a frame that went away meanwhile
                frame.queryComponent().getExtents(a.DESKTOP_COORDS)
                break
        self.session.pump()
        return len(self.events)

    def announced(self, since, active):
        """The windows a screen reader announces from events[since:], with `active` the window
        it holds for active then: it announces a window reported activated unless that is the
        one it holds for active, and forgets that one when it is reported deactivated."""
        out = []
        for kind, name in self.events[since:]:
            if kind == "activate" and name != active:
                out.append(name)
                active = name
            elif kind == "deactivate" and name == active:
                active = None
        return out

    def wait_activated(self, name, since):
        def heard():
            self.session.pump()
            return ("activate", name) in self.events[since:]
        wait_until(f"{name!r} reported activated", heard)


class GameFolder:
    """A throw-away installation: the executable's copy, a home and a data folder.

    With installed=True the executable is run where it lies, as a package installs it in
    a folder the player cannot write; the home and data folder are still throw-away ones.
    """

    def __init__(self, session, executable, installed=False):
        self.session = session
        self.installed = installed
        self.root = Path(tempfile.mkdtemp(prefix="game-", dir=session.root))
        self.bin = Path(executable).parent if installed else self.root / "bin"
        self.home = self.root / "home"
        self.data = self.home / "data"
        for d in (self.home, self.data) if installed else (self.bin, self.home, self.data):
            d.mkdir()
        self.executable = self.bin / "matfeud"
        if not installed:
            shutil.copy2(executable, self.executable)

    def slot(self, number):
        """Slot 1 lies beside a copied executable, else with slots 2 and 3 in the data folder's matfeud folder."""
        if number == 1 and not self.installed:
            return self.bin / "save1.txt"
        return self.data / "matfeud" / f"save{number}.txt"

    def write_slot(self, number, lines):
        path = self.slot(number)
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(b"".join(line.encode() + b"\r\n" for line in lines))

    def env(self):
        env = dict(self.session.env)
        env.update({
            "HOME": str(self.home),
            "XDG_DATA_HOME": str(self.data),
            "XDG_CONFIG_HOME": str(self.home / ".config"),
            "XDG_CACHE_HOME": str(self.home / ".cache"),
            "QT_QPA_PLATFORM": self.session.platform,
            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
        })
        if os.environ.get("WAYLAND_DEBUG"):
            env["WAYLAND_DEBUG"] = os.environ["WAYLAND_DEBUG"]  # the protocol, into the game's output
        if self.session.desktop and not self.session.xwayland and not hasattr(self.session.desktop, "click"):
            env["WAYLAND_DEBUG"] = "client"  # what the compositor tells the game: DesktopRun.hover reads it
        if self.session.xwayland:
            # As a Wayland desktop runs an X program: on its Xwayland, with no Wayland display named.
            env["DISPLAY"] = self.session.xwayland_display
            env.pop("WAYLAND_DISPLAY", None)
        return env

    def start(self):
        if self.session.desktop:
            return DesktopXwaylandRun(self) if self.session.xwayland else DesktopRun(self)
        if self.session.xwayland:
            return XwaylandRun(self)
        return WaylandRun(self) if self.session.wayland else Run(self)


def date_text(d):
    """The game's date text: month/day/four-digit year, no leading zeros."""
    return f"{d.month}/{d.day}/{d.year}"


WEEKDAYS = ["Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"]


class Run:
    """One start of the game, watched and driven from outside."""

    _failures = 0
    _probe_error = None  # the last error met while reading the accessibility tree

    def __init__(self, folder):
        self.folder = folder
        self.session = folder.session
        self.x = self.session.x
        self._log = open(folder.root / "game.log", "ab")
        self.started = time.monotonic()
        self.zoom = 1.0  # the game's zoom as the journey set it: controls stand at their place times this
        self.proc = x_session.spawn([str(folder.executable)], cwd=str(folder.root), env=folder.env(),
                                    stdin=subprocess.DEVNULL, stdout=self._log, stderr=subprocess.STDOUT)

    # ---- lifecycle --------------------------------------------------------------------

    def running(self):
        return self.proc.poll() is None

    def wait_exit(self, timeout=DEFAULT_TIMEOUT):
        try:
            return self.proc.wait(timeout)
        except subprocess.TimeoutExpired:
            raise AssertionError(f"the game did not end within {timeout:.1f} s\n{self.describe()}") from None

    def stop(self):
        x_session.stop(self.proc)
        self._log.close()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.stop()

    def log(self):
        try:
            return (self.folder.root / "game.log").read_text(errors="replace")
        except OSError:
            return ""

    def describe(self):
        """What the player would see, for a failure's message; with a screenshot when asked for."""
        Run._failures += 1
        shot = self.session.screenshot(f"failure-{os.getpid()}-{Run._failures}")
        lines = [f"screenshot: {shot}"] if shot else []
        lines.append("windows, topmost first:")
        for w in self._own_windows():
            if w.role or w.title == "Matfeud":
                lines.append(f"  {w.role or '(no role)':10} {'shown ' if w.mapped else 'hidden'} "
                             f"{w.title!r} at {w.x},{w.y} {w.width}x{w.height}")
        if self._probe_error is not None:
            lines.append(f"last error reading through AT-SPI: {self._probe_error!r}")
        state = "running" if self.running() else f"ended with {self.proc.returncode}"
        lines.append(f"game {state}; its output:\n{self.log()[-3000:]}")
        return "\n".join(lines)

    # ---- windows ----------------------------------------------------------------------

    def _own_windows(self):
        """This run's top-level windows, topmost first; an earlier run's are not the player's now."""
        return [w for w in self.x.top_levels() if w.pid == self.proc.pid]

    def windows(self):
        return [w for w in self._own_windows() if w.role]

    def window(self, screen):
        """The screen's window, the shown one when an unloaded window of it lingers."""
        found = [w for w in self.windows() if w.role == screen]
        shown = [w for w in found if w.mapped]
        return (shown or found or [None])[0]

    def shown(self):
        return {w.role for w in self.windows() if w.mapped}

    def wait_shown(self, *screens, timeout=DEFAULT_TIMEOUT, settle=0.3):
        """Waits until exactly these screens are shown, and they stay so for a moment."""
        expected = set(screens)
        deadline = time.monotonic() + timeout
        while True:
            wait_until(f"exactly {sorted(expected)} shown", lambda: self.shown() == expected,
                       max(deadline - time.monotonic(), 0.0), self.describe)
            time.sleep(settle)
            if self.shown() == expected:
                return
            if time.monotonic() >= deadline:
                raise AssertionError(f"{sorted(expected)} were shown only for a moment\n{self.describe()}")

    def stacking(self):
        """The shown screens, topmost first."""
        return [w.role for w in self.windows() if w.mapped]

    def wait_in_front(self, screen, timeout=DEFAULT_TIMEOUT, settle=0.3):
        """Waits until the screen is the topmost of the game's windows, and stays so for a moment."""
        for _ in range(2):
            wait_until(f"{screen} in front of the game's other windows",
                       lambda: self.stacking()[:1] == [screen], timeout, self.describe)
            time.sleep(settle)
        if self.stacking()[:1] != [screen]:
            raise AssertionError(f"{screen} was in front only for a moment\n{self.describe()}")

    def wait_first_shown(self, screen, timeout=DEFAULT_TIMEOUT):
        """Waits for a screen to be shown and returns how long after start that was, in seconds."""
        wait_until(f"{screen} shown", lambda: screen in self.shown(), timeout, self.describe)
        return time.monotonic() - self.started

    # ---- input ------------------------------------------------------------------------

    def _point(self, window, screen, control):
        """The point of the control, at the run's zoom, nearest its centre that the player can see.

        A control that reaches past its window is clicked in the part the player can
        see. The game's windows stacked above this one, with their frames, hide what lies
        under them: the login dialog in front of the maximized title screen covers the
        middle of "Load Saved Game", so a player clicks the part beside it.
        """
        left, top, width, height = (v * self.zoom / TWIPS_PER_PIXEL for v in geometry(screen, control))
        x0, y0 = max(left, 0), max(top, 0)
        x1, y1 = min(left + width, window.width), min(top + height, window.height)
        if x1 - x0 < 1 or y1 - y0 < 1:
            raise AssertionError(f"{screen}.{control} lies outside its {window.width}x{window.height} window")
        above = []
        for w in self._own_windows():
            if w.id == window.id:
                break
            if w.mapped:
                fl, fr, ft, fb = self.x.frame_extents(w.id)
                above.append((w.x - window.x - fl, w.y - window.y - ft,
                              w.x - window.x + w.width + fr, w.y - window.y + w.height + fb))
        centre = ((x0 + x1) / 2, (y0 + y1) / 2)
        seen = [(x, y) for y in range(round(y0), round(y1), 2) for x in range(round(x0), round(x1), 2)
                if not any(a <= x < c and b <= y < d for a, b, c, d in above)]
        if not seen:
            raise AssertionError(f"{screen}.{control} is hidden under other windows\n{self.describe()}")
        return min(seen, key=lambda p: (p[0] - centre[0]) ** 2 + (p[1] - centre[1]) ** 2)

    @contextlib.contextmanager
    def x_state_changes(self, window):
        """Within the block, a function that returns every WM_STATE the window manager has
        given the X window, from its state at the start on: a state held only for a moment
        is seen too."""
        out = self.folder.root / f"wm-state-{window}.txt"
        with open(out, "wb") as sink:
            spy = x_session.spawn(["xprop", "-spy", "-id", str(window), "WM_STATE"], env=self.session.env,
                                  stdin=subprocess.DEVNULL, stdout=sink, stderr=subprocess.STDOUT)
        try:
            def changes():
                return out.read_text(errors="replace")
            wait_until("xprop watching the window's state", lambda: "window state" in changes(), describe=self.describe)
            yield changes
        finally:
            x_session.stop(spy)

    def _xdotool(self, *args):
        subprocess.run(["xdotool", *args], env=self.session.env, check=True, timeout=20,
                       stdout=subprocess.DEVNULL)

    def click(self, screen, control):
        """A real left click at the centre of the control, as the definition places it."""
        w = wait_until(f"{screen} shown to click {control}",
                       lambda: (lambda w: w if w and w.mapped else None)(self.window(screen)),
                       describe=self.describe)
        x, y = self._point(w, screen, control)
        self._pointer_to(w, x, y, "click", "1")

    def point_at(self, screen, control=None):
        """Moves the pointer over a screen (or one of its controls): the keyboard follows the pointer."""
        w = wait_until(f"{screen} shown", lambda: (lambda w: w if w and w.mapped else None)(self.window(screen)),
                       describe=self.describe)
        x, y = self._point(w, screen, control) if control else (w.width // 2, w.height // 2)
        self._pointer_to(w, x, y)

    def _pointer_to(self, window, x, y, *then):
        """Moves the pointer to a point of one of the game's windows, then does the rest of xdotool's steps."""
        self._xdotool("mousemove", "--window", str(window.id), str(x), str(y), *then)

    def type(self, text):
        self._xdotool("type", "--delay", "20", "--", text)

    def key(self, *keys):
        self._xdotool("key", "--clearmodifiers", *keys)

    def type_into(self, screen, control, text):
        self.click(screen, control)
        self.type(text)

    def close_by_frame(self, screen):
        w = self.window(screen)
        assert w is not None, f"{screen} has no window\n{self.describe()}"
        self.x.request_close(w.id)

    # ---- the information message --------------------------------------------------------

    def _message_window(self):
        for w in self._own_windows():
            if w.mapped and not w.role and w.title == "Matfeud":
                return w
        return None

    def message(self, timeout=DEFAULT_TIMEOUT):
        """Waits for the information message and returns its text, read through AT-SPI."""
        wait_until("the information message", self._message_window, timeout, self.describe)
        return wait_until("the message's text through AT-SPI", self._message_text, timeout, self.describe)

    def _message_text(self):
        a = self.session.atspi
        try:
            for frame in self._frames():
                if frame.getRole() == a.ROLE_ALERT and frame.name == "Matfeud":
                    texts = [c.name for c in frame if c.getRole() == a.ROLE_LABEL and c.name]
                    if texts:
                        return "\n".join(texts)
        except Exception as e:  # the tree changed while being read: ask again
            self._probe_error = e
            return None
        return None

    def close_message(self, key="Return", then=None):
        """Closes the message (or question) box as a player would: pointer over it, then a key.

        Enter chooses the box's default button, Esc its cancel button. With `then`, the text
        of another box expected at once in its place, waits for that box instead.
        """
        w = wait_until("the information message", self._message_window, describe=self.describe)
        self._pointer_to(w, w.width // 2, w.height // 3)
        self.key(key)
        if then is not None:
            wait_until(f"the message {then!r}", lambda: self._message_text() == then, describe=self.describe)
            return
        wait_until("the information message to close", lambda: self._message_window() is None,
                   describe=self.describe)

    # ---- reading through assistive technology -------------------------------------------

    def _app(self):
        self.session.pump()
        desktop = self.session.atspi.Registry.getDesktop(0)
        for app in desktop:
            try:
                if app is not None and app.get_process_id() == self.proc.pid:
                    return app
            except Exception:  # an application that went away while being listed
                continue
        return None

    def _frames(self):
        app = self._app()
        if app is None:
            return []
        a = self.session.atspi
        frames = []
        for frame in app:
            try:
                if frame is not None and frame.getState().contains(a.STATE_SHOWING):
                    frames.append(frame)
            except Exception:
                continue
        return frames

    @staticmethod
    def _near(extents, expected):
        return all(abs(a - b) <= 1 for a, b in zip(extents, expected))

    def _frame_origin(self, extents, window):
        """Where assistive technology puts the window's top-left, when these are its frame's extents; else None."""
        if self._near((extents.x, extents.y, extents.width, extents.height),
                      (window.x, window.y, window.width, window.height)):
            return window.x, window.y
        return None

    def _accessible(self, screen, control):
        """The accessible object of a control: the child of the screen's frame at its place."""
        try:
            return self._find_accessible(screen, control)
        except Exception as e:  # the tree changed while being read: ask again
            self._probe_error = e
            return None

    def _find_accessible(self, screen, control):
        a = self.session.atspi
        w = self.window(screen)
        if w is None or not w.mapped:
            return None
        left, top, width, height = (round(v * self.zoom / TWIPS_PER_PIXEL) for v in geometry(screen, control))
        for frame in self._frames():
            origin = self._frame_origin(frame.queryComponent().getExtents(a.DESKTOP_COORDS), w)
            if origin is None:
                continue
            want = (origin[0] + left, origin[1] + top, width, height)
            for child in frame:
                e = child.queryComponent().getExtents(a.DESKTOP_COORDS)
                if self._near((e.x, e.y, e.width, e.height), want):
                    return child
        return None

    def exposed(self, screen, control, timeout=DEFAULT_TIMEOUT):
        """Whether assistive technology is shown the control at all, once its screen is read."""
        wait_until(f"{screen} through AT-SPI", lambda: self._screen_frame(screen), timeout, self.describe)
        return self._accessible(screen, control) is not None

    def _screen_frame(self, screen):
        w = self.window(screen)
        if w is None or not w.mapped:
            return None
        try:
            a = self.session.atspi
            for frame in self._frames():
                if self._frame_origin(frame.queryComponent().getExtents(a.DESKTOP_COORDS), w) is not None:
                    return frame
        except Exception as e:  # the tree changed while being read: ask again
            self._probe_error = e
        return None

    def caption(self, screen, control, timeout=DEFAULT_TIMEOUT):
        """A label's caption as assistive technology reads it."""
        acc = wait_until(f"{screen}.{control} through AT-SPI",
                         lambda: self._accessible(screen, control), timeout, self.describe)
        return acc.name

    def text(self, screen, control, timeout=DEFAULT_TIMEOUT):
        """A text box's text as assistive technology reads it."""
        acc = wait_until(f"{screen}.{control} through AT-SPI",
                         lambda: self._accessible(screen, control), timeout, self.describe)
        return acc.queryText().getText(0, -1)

    def wait_caption(self, screen, control, expected, timeout=DEFAULT_TIMEOUT):
        seen = []

        def probe():
            acc = self._accessible(screen, control)
            seen[:] = [acc.name if acc else None]
            return acc is not None and acc.name == expected

        try:
            wait_until(f"{screen}.{control} to read {expected!r}", probe, timeout)
        except AssertionError as e:
            raise AssertionError(f"{e}; it reads {seen[0]!r}\n{self.describe()}") from None

    # ---- the keyboard and assistive technology alone -----------------------------------
    # A screen is found here as a screen reader finds it: the shown frame with its
    # description ("Raw hub", "Raw roster, page 1", ...), and its objects by name.

    def park_pointer(self):
        """Puts the pointer in the middle of the display and leaves it there, never clicking."""
        width, height = self.session.size
        self._xdotool("mousemove", str(width // 2), str(height // 2))

    def _described_frame(self, description):
        try:
            for frame in self._frames():
                # A screen's description may go on with what it says of itself ("Raw hub. Balance ...");
                # a screen whose title is only a placeholder is named by what it is instead.
                if (frame.description == description or frame.description.startswith(description + ". ")
                        or frame.name == description):
                    return frame
        except Exception as e:  # the tree changed while being read: ask again
            self._probe_error = e
        return None

    def _named(self, description, name):
        frame = self._described_frame(description)
        if frame is None:
            return None
        try:
            for child in frame:
                if child is not None and child.name == name:
                    return child
        except Exception as e:
            self._probe_error = e
        return None

    def find(self, description, name, timeout=DEFAULT_TIMEOUT):
        """The object named so on the screen described so, as a screen reader meets it."""
        return wait_until(f"{name!r} on {description!r} through AT-SPI",
                          lambda: self._named(description, name), timeout, self.describe)

    def objects(self, description, timeout=DEFAULT_TIMEOUT):
        """(role, name, description) of every object of the screen, in the order they are read."""
        frame = wait_until(f"{description!r} through AT-SPI", lambda: self._described_frame(description),
                           timeout, self.describe)
        return [(c.getRoleName(), c.name, c.description) for c in frame]

    def _focused_name(self, description):
        a = self.session.atspi
        frame = self._described_frame(description)
        try:
            for child in frame or []:
                if child.getState().contains(a.STATE_FOCUSED):
                    return child.name
        except Exception as e:
            self._probe_error = e
        return None

    def wait_focus(self, description, name, timeout=DEFAULT_TIMEOUT):
        """Waits until the object named so has the keyboard focus on the screen described so."""
        seen = []

        def probe():
            seen[:] = [self._focused_name(description)]
            return seen[0] == name

        try:
            wait_until(f"the focus on {name!r} of {description!r}", probe, timeout)
        except AssertionError as e:
            raise AssertionError(f"{e}; it is on {seen[0]!r}\n{self.describe()}") from None

    def press(self, description, name):
        """The Press action of a push button, found by name: no pointer, no key."""
        _press(self.find(description, name), f"{name!r} on {description!r}")

    def set_text(self, description, name, text):
        """Sets a text box's whole text through the editable-text interface, as dictation does."""
        self.find(description, name).queryEditableText().setTextContents(text)

    def press_message_ok(self):
        """Closes the information message with its OK button's Press action."""
        a = self.session.atspi

        def find_ok(parent, depth):
            for c in parent:
                if c.getRole() == a.ROLE_PUSH_BUTTON and c.name == "OK":
                    return c
                if depth > 0 and c.childCount:  # the buttons sit in a button box
                    found = find_ok(c, depth - 1)
                    if found:
                        return found
            return None

        def ok_button():
            try:
                for frame in self._frames():
                    if frame.getRole() == a.ROLE_ALERT:
                        return find_ok(frame, 2)
            except Exception as e:
                self._probe_error = e
            return None

        _press(wait_until("the message's OK through AT-SPI", ok_button, describe=self.describe), "the message's OK")
        wait_until("the information message to close", lambda: self._message_window() is None,
                   describe=self.describe)


class _InWeston:
    """What weston shows of a run's windows, topmost first, by title; its output on a failure."""

    def toplevels(self):
        raise NotImplementedError

    def titles(self):
        return [t.title for t in self.toplevels()]

    def wait_titles(self, *titles, timeout=DEFAULT_TIMEOUT):
        """Waits until the game's windows, topmost first, are exactly these."""
        wait_until(f"windows {list(titles)}, topmost first", lambda: self.titles() == list(titles), timeout,
                   self.describe)

    def describe(self):
        try:
            compositor = self.session.weston_log.read_text(errors="replace")[-2000:]
        except OSError:
            compositor = ""
        shown = [(t.title, t.x, t.y, t.width, t.height) for t in self.toplevels()]
        return f"Wayland windows, topmost first: {shown}\n{super().describe()}\nweston's output:\n{compositor}"

    def toplevel(self, title):
        return wait_until(f"a window titled {title!r}",
                          lambda: next((t for t in self.toplevels() if t.title == title), None), describe=self.describe)


class XwaylandRun(_InWeston, Run):
    """One start of the game as an X client of the session's weston, through its Xwayland.

    Its windows are found on Xwayland's X server, as under any window manager (weston's
    own frames them), and their places there are their places on weston's desktop. The
    pointer and keys go in through the X server weston sits in, and weston hands them on
    to Xwayland, as it does a player's.
    """

    CLOSE_BOX = (15, 14)  # the middle of the close box in weston's title bar: from the right, and above the window

    def __init__(self, folder):
        super().__init__(folder)
        self.x = self.session.xw

    def toplevels(self):
        # Weston shows every X window as one of its own window manager's.
        return [t for t in self.session.toplevels() if t.pid == self.session.weston_pid() and not t.app_id]

    def _pointer_to(self, window, x, y, *then):
        self.wait_drawn()
        self._xdotool("mousemove", str(window.x + x), str(window.y + y), *then)

    def wait_drawn(self, since=()):
        """Waits until weston shows the game's windows as the game's X server has them, topmost first.

        Weston draws an X window some time after Xwayland maps it, and takes a hidden one
        away some time after: until then the player sees, and clicks, what was there
        before. With since (surfaces weston showed before), the topmost must be a new one.
        """
        def drawn():
            views = self.toplevels()
            return ([t.title for t in views] == [w.title for w in self._own_windows() if w.mapped]
                    and (not since or views[0].surface not in since))

        wait_until("weston to show the game's windows as they are", drawn, describe=self.describe)

    def _frame_origin(self, extents, window):
        # Weston's window manager tells a program where its window lies inside weston's
        # frame, not on the desktop (the position of its synthetic ConfigureNotify), and Qt
        # takes that for the desktop place: the frame of the right size is the window's,
        # wherever it says it is, and its objects stand at their places from there.
        if self._near((extents.width, extents.height), (window.width, window.height)):
            return extents.x, extents.y
        return None

    def click_at(self, x, y, clicks=1):
        """Real left clicks at a point of weston's desktop, once weston shows what the game does."""
        self.wait_drawn()
        self._xdotool("mousemove", str(x), str(y), "click", "--repeat", str(clicks), "--delay", "80", "1")

    def click_close_box(self, screen):
        """A real click on the close box weston draws over the screen's window."""
        w = self.window(screen)
        assert w is not None and w.mapped, f"{screen} is not shown\n{self.describe()}"
        self.click_at(w.x + w.width - self.CLOSE_BOX[0], w.y - self.CLOSE_BOX[1])

    def double_click_title_bar(self, screen):
        """A double click on the title bar weston draws over the screen's window, beside its title's start."""
        w = self.window(screen)
        assert w is not None and w.mapped, f"{screen} is not shown\n{self.describe()}"
        self.click_at(w.x + 60, w.y - self.CLOSE_BOX[1], clicks=2)


class WaylandRun(_InWeston, Run):
    """One start of the game on Qt's Wayland platform, in the session's weston.

    Its windows are weston's views of the game's process, by title, topmost first; a
    screen's controls stand inside the title bar and border Qt draws for it. The pointer
    and keys go in through the X server weston sits in.
    """

    FRAME = (3, 30)  # Qt's own Wayland title bar and border: left and top, in pixels

    def _own_windows(self):
        return []  # nothing of the game's is an X window

    def toplevels(self):
        return [t for t in self.session.toplevels() if t.pid == self.proc.pid]

    def click_control(self, title, screen, control):
        """A real left click at the centre of a control of the window with this title."""
        t = self.toplevel(title)
        left, top, width, height = (v * self.zoom / TWIPS_PER_PIXEL for v in geometry(screen, control))
        self.click_at(t.x + self.FRAME[0] + round(left + width / 2), t.y + self.FRAME[1] + round(top + height / 2))

    def click_at(self, x, y):
        self._xdotool("mousemove", str(x), str(y), "click", "1")

    def double_click_at(self, x, y):
        self._xdotool("mousemove", str(x), str(y), "click", "--repeat", "2", "--delay", "80", "1")

    def drag_window(self, title, grip, by):
        """Presses at grip, a point of the window with this title, and moves the pointer by
        `by`. The window follows only once the game has asked the compositor to move it, which
        comes after the press at a time no one outside sees: the pointer creeps on until the
        window has started to follow. Weston moves the window with the pointer from where
        the button went down, so where it ends does not hang on when it started to follow."""
        start = self.toplevel(title)
        self._xdotool("mousemove", str(grip[0]), str(grip[1]), "mousedown", "1")
        try:
            def following(step=[0]):
                step[0] += 1
                self._xdotool("mousemove", str(grip[0] + step[0]), str(grip[1]))
                now = self.toplevel(title)
                return step[0] if (now.x, now.y) != (start.x, start.y) else None
            crept = wait_until(f"{title!r} following the pointer", following, describe=self.describe)
            self._xdotool("mousemove", str(grip[0] + crept + by[0]), str(grip[1] + by[1]))
            end = (start.x + crept + by[0], start.y + by[1])
            wait_until(f"{title!r} moved from {(start.x, start.y)} to {end}",
                       lambda: (lambda t: (t.x, t.y) == end)(self.toplevel(title)), describe=self.describe)
        finally:
            self._xdotool("mouseup", "1")


def _move_pointer(run, x, y):
    """Moves the pointer to a point, from beside it as a hand does. xdotool's mousemove warps
    the X pointer, which mutter's X11 backend follows with its cursor but hands to no window:
    the last step is a real relative motion."""
    run._xdotool("mousemove", str(x + 1), str(y))
    run._xdotool("mousemove_relative", "--", "-1", "0")


def _until_taken(run, move, taken, what):
    """Moves the pointer, and again while the compositor has not handed the move on
    (taken() says when it has), until run.WAIT runs out."""
    deadline = time.monotonic() + run.WAIT
    while True:
        move()
        try:
            wait_until(what, taken, timeout=2)
            return
        except AssertionError:
            if time.monotonic() >= deadline:
                raise AssertionError(f"timed out after {run.WAIT:.1f} s waiting for {what}\n{run.describe()}") from None


class DesktopRun(WaylandRun):
    """One start of the game on Qt's Wayland platform in one of desktops.py's compositors.

    Its windows are what that compositor says it shows of the game's process, topmost
    first; what they hold is read through AT-SPI, as elsewhere.
    """

    # A look at a compositor that answers no questions is a screenshot, which a busy machine
    # may take seconds over: waits on what it shows allow three times as long.
    WAIT = 3 * DEFAULT_TIMEOUT

    def __init__(self, folder):
        super().__init__(folder)
        self.desktop = self.session.desktop
        self.FRAME = self.desktop.FRAME

    def toplevels(self):
        return self.desktop.windows(self.proc.pid)

    # Where the compositor does not tell a screen's title (desktops.Seen), the window at the
    # bottom, which is always a screen, is taken for the one named. Everywhere the windows
    # must also be those the game shows assistive technology: the compositor may show a
    # window before the game has taken it in, and a click then would go unanswered.
    def wait_titles(self, *titles, timeout=WAIT):
        screen = getattr(self.desktop, "SCREEN", None)
        super().wait_titles(*titles[:-1], *([screen] if screen and titles else titles[-1:]), timeout=timeout)
        wait_until(f"windows {sorted(set(titles))} through AT-SPI", lambda: self._showing() == set(titles), timeout,
                   self.describe)

    def _showing(self):
        try:
            return {frame.name for frame in self._frames()}
        except Exception as e:  # the tree changed while being read: ask again
            self._probe_error = e
            return None

    def toplevel(self, title):
        if getattr(self.desktop, "SCREEN", None):
            return wait_until(f"a window titled {title!r}", lambda: next(
                (t for t in self.toplevels() if t.title in (title, self.desktop.SCREEN)), None), self.WAIT,
                self.describe)
        return super().toplevel(title)

    def click_at(self, x, y):
        if hasattr(self.desktop, "click"):
            self.desktop.click(x, y)
            return
        self.hover(x, y)
        mark = self._output_size()
        self._xdotool("click", "1")
        wait_until(f"the game to be told of the click at {x},{y}",  # the press and the release
                   lambda: sum(e == "button" for e, _ in self._pointer_events(mark)) >= 2, self.WAIT, self.describe)

    def hover(self, x, y):
        """Brings the pointer to a point and waits until the game has been told it is there.

        A compositor gives the pointer to the window under it only as it picks again after a
        move, and one that has not drawn a window's first frame yet picks what lay under it
        before (mutter has been seen to take a second or two on a busy machine): a click
        there goes to no window at all, and the player's first click on New Game shows
        nothing. The game's own Wayland protocol (WAYLAND_DEBUG) says when the compositor
        has told it the pointer is over the window at this point; until then the pointer
        comes again from beside the point, as a hand moves it.
        """
        target = next((w for w in self.toplevels()
                       if w.x <= x < w.x + w.width and w.y <= y < w.y + w.height), None)
        assert target is not None, f"no window of the game's at {x},{y}\n{self.describe()}"
        want = (x - target.x, y - target.y)

        def there(mark):
            place = None
            for event, args in self._pointer_events(mark):
                if event in ("enter", "motion"):
                    place = tuple(float(v) for v in args[-2:])
                elif event == "leave":
                    place = None
            return place is not None and abs(place[0] - want[0]) <= 2 and abs(place[1] - want[1]) <= 2

        marks = []

        def move():
            marks[:] = [self._output_size()]
            _move_pointer(self, x, y)

        _until_taken(self, move, lambda: there(marks[0]), f"the game told the pointer is at {want} in {target.title!r}")

    _POINTER = re.compile(r"\] wl_pointer@\d+\.(enter|leave|motion|button)\(([^)]*)\)")

    def _output_size(self):
        return (self.folder.root / "game.log").stat().st_size

    def _pointer_events(self, since):
        """The pointer events the game has taken since an offset of its output, as (name, arguments)."""
        with open(self.folder.root / "game.log", "rb") as f:
            f.seek(since)
            text = f.read().decode(errors="replace")
        return [(m.group(1), [a.strip() for a in m.group(2).split(",")]) for m in self._POINTER.finditer(text)]

    def describe(self):
        shown = [(t.title, t.x, t.y, t.width, t.height, "floating" if t.floating else "tiled")
                 for t in self.toplevels()]
        shot = self.session.screenshot(f"failure-{os.getpid()}-{Run._failures}")
        if shot:
            shot.with_suffix(".log").write_text(self.log())  # the game's whole output beside it
        Run._failures += 1
        state = "running" if self.running() else f"ended with {self.proc.returncode}"
        return (f"screenshot: {shot}\n{self.desktop.NAME}'s windows of the game, topmost first: {shown}\n"
                f"game {state}; its output:\n{self._said()[-3000:]}\n"
                f"{self.desktop.NAME}'s output:\n{self.desktop.tail()}")

    def _said(self):
        """The game's output without the Wayland protocol, which the .log beside a screenshot keeps."""
        return "".join(line for line in self.log().splitlines(keepends=True) if not line.startswith("["))


class DesktopXwaylandRun(Run):
    """One start of the game as an X client of the Xwayland of one of desktops.py's compositors.

    Its windows are found on that X server, whose places are the compositor's desktop
    places; the compositor frames them. The pointer and keys go in through the session's X
    server, as the compositor's seat.
    """

    WAIT = DesktopRun.WAIT  # a nested compositor and its Xwayland are as slow to answer

    def __init__(self, folder):
        super().__init__(folder)
        self.x = self.session.xw
        self.desktop = self.session.desktop

    def _point(self, window, screen, control):
        # The centre of the control: X's stacking order is not what every compositor draws
        # (sway floats a dialog over a screen that X still has on top).
        left, top, width, height = (v * self.zoom / TWIPS_PER_PIXEL for v in geometry(screen, control))
        return round(left + width / 2), round(top + height / 2)

    def _pointer_to(self, window, x, y, *then):
        """Brings the pointer to a point of one of the game's windows, waits until Xwayland has
        been told it is there (until then a click goes where the pointer was), then does the
        rest of xdotool's steps."""
        want = (window.x + x, window.y + y)
        _until_taken(self, lambda: _move_pointer(self, *want), lambda: self.x.pointer() == want,
                     f"Xwayland's pointer at {want}")
        if then:
            self._xdotool(*then)

    def describe(self):
        return f"{super().describe()}\n{self.desktop.NAME}'s output:\n{self.desktop.tail()}"
