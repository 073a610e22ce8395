#!/usr/bin/python3
"""Measures the game from outside, on a private Xvfb, against the minimal Qt programs.

Everything is seen the way a player's X server sees it: a window counts as shown when the
server reports it mapped (MapNotify on the root window, matched by its WM_WINDOW_ROLE),
and as painted when the drawing the DAMAGE extension reports into it since it was mapped
covers the whole window (Qt sends its first frame as one image of the window).
"Event loop free" is the answer to a _NET_WM_PING sent once the frame arrived: the program
answers it only after every event queued before it, the expose and paint included.

With --wm an openbox window manager runs on the server, as on a player's desktop: it
reparents each window into a frame and maximizes it, so the windows are watched through
their own structure events as well as the root window's.

Clicks are synthetic pointer events through XTEST. The pointer is moved onto the control
and pressed first; the clock starts when the release, which is what makes a click, is
sent.

Prints nothing but a JSON document of raw samples on standard output (or --json FILE);
bench/report.py turns it into the table.
"""

import argparse
import json
import os
import select
import signal
import subprocess
import sys
import time

from Xlib import X, XK, Xatom, display
from Xlib.ext import damage
from Xlib.protocol import event as xevent

sys.dont_write_bytecode = True  # leave the source tree as it was
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "support"))
import x_session  # noqa: E402

now = time.perf_counter


class ProbeError(RuntimeError):
    pass


# ---- The private X session ---------------------------------------------------------------

def start_session(args):
    """The plain session every program runs in (tests/support/x_session.py: Xvfb, a D-Bus
    session bus, and openbox with --wm), with no desktop and no settings of whoever runs
    the bench; with --zoom (--high-contrast), the game finds that zoom (high contrast)
    stored. Returns the session and the programs' environment.

    A desktop session always has a session bus, and a Qt program asks for it before its
    first frame. Without one, libdbus starts a bus of its own through dbus-launch on every
    launch, which costs any Qt program 10-30 ms that no player pays."""
    width, height, depth = (int(v) for v in args.screen.split("x"))
    if depth != 24:
        raise ProbeError(f"--screen {args.screen}: the session's X server is 24 bits deep")
    session = x_session.XSession((width, height), window_manager=args.wm, prefix="matfeud-bench-")
    if args.zoom != 100 or args.high_contrast:
        config = session.home / ".config" / "matfeud"
        config.mkdir(parents=True)
        (config / "matfeud.conf").write_text(
            f"[view]\nzoomPercent={args.zoom}\nhighContrast={'true' if args.high_contrast else 'false'}\n")
    env = dict(session.env, PATH="/usr/bin:/bin", QT_QPA_PLATFORM="xcb")
    return session, env


# ---- What the server tells about top-level windows ---------------------------------------

class Win:
    def __init__(self, wid):
        self.id = wid
        self.role = None
        self.size = (0, 0)
        self.mapped_at = []    # every MapNotify, in probe time
        self.damaged = []      # every DamageNotify: (time, x, y, width, height)
        self.framed = False    # reparented into a window manager's frame


class Watcher:
    def __init__(self, name):
        self.d = display.Display(name)
        self.d.set_error_handler(self._ignore_error)
        if not self.d.has_extension("DAMAGE") or not self.d.has_extension("XTEST"):
            raise ProbeError("the X server lacks DAMAGE or XTEST")
        self.d.damage_query_version()
        self.root = self.d.screen().root
        self.root.change_attributes(event_mask=X.SubstructureNotifyMask | X.StructureNotifyMask)
        self.role_atom = self.d.intern_atom("WM_WINDOW_ROLE")
        self.protocols = self.d.intern_atom("WM_PROTOCOLS")
        self.ping_atom = self.d.intern_atom("_NET_WM_PING")
        self.damage_event = self.d.extension_event.DamageNotify
        self.patience = 1.0    # times every timeout: programs under valgrind are slow
        self.wins = {}
        self.frames = {}       # a window manager's frame -> the window inside it
        self.maps = []         # (time, Win) in order
        self.pongs = {}        # ping serial -> time
        self.next_ping = 1
        self.d.sync()

    @staticmethod
    def _ignore_error(err, request):
        # Windows come and go while we watch them (Qt's hidden helper windows are input-only
        # and refuse DAMAGE): errors about them mean nothing here.
        pass

    def _win(self, wid):
        w = self.wins.get(wid)
        if w is None:
            w = self.wins[wid] = Win(wid)
        return w

    def _handle(self, ev, t):
        if ev.type == X.CreateNotify and ev.parent == self.root:
            # Watch drawing from the very start, before the program can map and paint. A new
            # window may reuse the number of one gone inside a frame, unseen from the root.
            w = self.wins[ev.window.id] = Win(ev.window.id)
            w.size = (ev.width, ev.height)
            ev.window.damage_create(damage.DamageReportRawRectangles)
            # A window manager takes the window into its frame: follow it there.
            ev.window.change_attributes(event_mask=X.StructureNotifyMask)
            self.d.flush()
        elif ev.type == X.ReparentNotify and ev.event == self.root and ev.window.id in self.wins:
            w = self.wins[ev.window.id]
            w.framed = ev.parent != self.root
            if w.framed:
                self.frames[ev.parent.id] = w
        elif ev.type == X.MapNotify and ev.event == self.root:
            # A framed window counts as shown when its frame is: the manager maps the frame
            # once the window inside is mapped and sized.
            w = self.frames.get(ev.window.id)
            if w is not None:
                g = self.d.create_resource_object("window", w.id).get_geometry()
                w.size = (g.width, g.height)
            else:
                w = self._win(ev.window.id)
            if w.role is None:
                prop = self.d.create_resource_object("window", w.id).get_full_property(self.role_atom, Xatom.STRING)
                w.role = prop.value.decode("latin-1") if prop else ""
            w.mapped_at.append(t)
            self.maps.append((t, w))
        elif ev.type == X.ConfigureNotify and self._top_level(ev):
            self._win(ev.window.id).size = (ev.width, ev.height)
        elif ev.type == X.DestroyNotify and ev.event == self.root:
            self.wins.pop(ev.window.id, None)
        elif ev.type == self.damage_event:
            a = ev.area
            self._win(ev.drawable.id).damaged.append((t, a.x, a.y, a.width, a.height))
        elif ev.type == X.ClientMessage and ev.client_type == self.protocols:
            fmt, data = ev.data
            if fmt == 32 and data[0] == self.ping_atom:
                self.pongs[data[1]] = t

    def _top_level(self, ev):
        """Whether a ConfigureNotify is about a top-level window, told once: by the root
        window while the window is its child, by the window itself once it is framed."""
        w = self.wins.get(ev.window.id)
        if ev.event == self.root:
            return not (w and w.framed)
        return ev.event.id == ev.window.id and w is not None and w.framed

    def pump(self, until, deadline):
        """Handles events until until() holds; returns its value. Raises after deadline."""
        while True:
            while self.d.pending_events():
                ev = self.d.next_event()
                self._handle(ev, now())
            value = until()
            if value:
                return value
            left = deadline - now()
            if left <= 0:
                raise ProbeError("timed out")
            select.select([self.d], [], [], left)

    def settle(self, seconds):
        end = now() + seconds
        try:
            self.pump(lambda: False, end)
        except ProbeError:
            pass

    def mark(self):
        return len(self.maps)

    def wait_mapped(self, role, since, timeout=20.0):
        def found():
            for t, w in self.maps[since:]:
                if w.role == role:
                    return (t, w)
            return None
        try:
            return self.pump(found, now() + timeout * self.patience)
        except ProbeError:
            seen = ", ".join(w.role or "?" for _, w in self.maps[since:])
            raise ProbeError(f"window {role} was not mapped within {timeout} s (mapped: {seen})")

    def wait_painted(self, win, after, timeout=10.0):
        """Time at which the drawing into win since after first covered all of it."""
        def painted():
            left = top = 1 << 30
            right = bottom = -1
            for t, x, y, w, h in win.damaged:
                if t < after:
                    continue
                left, top = min(left, x), min(top, y)
                right, bottom = max(right, x + w), max(bottom, y + h)
                if left <= 0 and top <= 0 and right >= win.size[0] and bottom >= win.size[1]:
                    return t
            return None
        try:
            return self.pump(painted, now() + timeout * self.patience)
        except ProbeError:
            raise ProbeError(f"window {win.role} was not painted within {timeout} s")

    def ping(self, win, timeout=10.0):
        """Time at which the program answered a ping sent now to win."""
        serial = self.next_ping
        self.next_ping += 1
        target = self.d.create_resource_object("window", win.id)
        msg = xevent.ClientMessage(window=target, client_type=self.protocols,
                                   data=(32, [self.ping_atom, serial, win.id, 0, 0]))
        target.send_event(msg, event_mask=0)
        self.d.flush()
        try:
            return self.pump(lambda: self.pongs.get(serial), now() + timeout * self.patience)
        except ProbeError:
            raise ProbeError(f"window {win.role} did not answer a ping within {timeout} s")

    def origin(self, win):
        target = self.d.create_resource_object("window", win.id)
        pos = self.root.translate_coords(target, 0, 0)
        return pos.x, pos.y

    def size(self, win):
        g = self.d.create_resource_object("window", win.id).get_geometry()
        return g.width, g.height

    def key(self, kind, name):
        self.d.xtest_fake_input(kind, self.d.keysym_to_keycode(XK.string_to_keysym(name)))

    def pointer(self, kind, x=0, y=0, button=0):
        if kind == X.MotionNotify:
            self.d.xtest_fake_input(X.MotionNotify, x=x, y=y)
        else:
            self.d.xtest_fake_input(kind, button)


# ---- Process figures from /proc ----------------------------------------------------------

def memory(pid):
    out = {}
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            key, _, value = line.partition(":")
            if key in ("VmRSS", "RssAnon", "RssFile", "RssShmem"):
                out[key] = int(value.split()[0])  # kB
    return out


def cpu(pid):
    """CPU time of every thread in ns (scheduler accounting), the tick-based utime+stime in
    ms, and voluntary and involuntary context switches summed over the threads."""
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    ticks = int(fields[11]) + int(fields[12])  # utime, stime
    hz = os.sysconf("SC_CLK_TCK")
    ns = 0
    voluntary = involuntary = 0
    threads = 0
    for tid in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{tid}/schedstat") as f:
                ns += int(f.read().split()[0])
            with open(f"/proc/{pid}/task/{tid}/status") as f:
                for line in f:
                    if line.startswith("voluntary_ctxt_switches"):
                        voluntary += int(line.split()[1])
                    elif line.startswith("nonvoluntary_ctxt_switches"):
                        involuntary += int(line.split()[1])
            threads += 1
        except OSError:
            pass  # a thread that ended while we looked
    return {"ns": ns, "tick_ms": ticks * 1000.0 / hz, "voluntary": voluntary,
            "involuntary": involuntary, "threads": threads}


# ---- The runs ----------------------------------------------------------------------------

# The way from the title screen through the Raw side: (screen, control clicked, screen it
# opens, what the table calls the step). Every screen on it is created on its first show,
# except the hub when it comes back.
JOURNEY = [
    ("Form1", "Label3", "frmLogin", 'title "New Game" -> login dialog (`frmLogin`)'),
    ("frmLogin", "cmdOK", "Form2", "login OK -> brand choice (`Form2`)"),
    ("Form2", "Picture1", "Form3", "**hub**: Raw logo -> Raw hub (`Form3`)"),
    ("Form3", "Label1", "Form10", '**roster page**: "Raw Brand Roster" -> page 1 (`Form10`)'),
    ("Form10", "Label29", "Form11", '"Next Page" -> roster page 2 (`Form11`)'),
    ("Form11", "Label42", "Form14", '"Next Page" -> roster page 3 (`Form14`)'),
    ("Form14", "Label28", "Form3", '"Back" -> the Raw hub again (`Form3`, shown before)'),
    ("Form3", "Label5", "Form16", "hub -> champions (`Form16`)"),
    ("Form16", "Label8", "Form3", '"Back" -> the Raw hub again'),
    ("Form3", "Label6", "Form7", "hub -> No.1 contenders, text boxes (`Form7`)"),
]

# The same way by keyboard alone: (screen, keys that only move the focus, the key that
# opens the next screen, the screen it opens, what the table calls the step).
KEY_JOURNEY = [
    ("Form1", [], "Return", "frmLogin", 'Enter on "New Game" -> login dialog (`frmLogin`)'),
    ("frmLogin", [], "KP_Enter", "Form2", "keypad Enter in the login dialog -> brand choice (`Form2`)"),
    ("Form2", [], "space", "Form3", "**hub**: Space on the Raw logo -> Raw hub (`Form3`)"),
    ("Form3", ["Up", "Up", "Left"], "Return", "Form10",
     '**roster page**: arrows to "Raw Brand Roster", Enter -> page 1 (`Form10`)'),
    ("Form10", ["Right", "Right"], "Return", "Form11", 'arrows to "Next Page", Enter -> page 2 (`Form11`)'),
]


class Bench:
    def __init__(self, args, watcher, env):
        self.args = args
        self.x = watcher
        self.env = env
        self.game = os.path.join(args.build, "matfeud")
        self.minimal = os.path.join(args.build, "bench", "matfeud-bench-minimal")
        self.new_window = os.path.join(args.build, "bench", "matfeud-bench-new-window")
        self.rects = self._rects()
        self.log = open(os.path.join(args.workdir, "programs.log"), "ab")
        self.wrapper = lambda exe: []  # a command to run each program under, such as valgrind

    def _rects(self):
        where = os.path.join(self.args.build, "bench", "matfeud-bench-where")
        names = [f"{src}.{ctl}" for src, ctl, _, _ in JOURNEY]
        out = subprocess.run([where, *names], check=True, capture_output=True, text=True).stdout
        rects = {}
        for line in out.splitlines():
            screen, control, x, y, w, h = line.split()
            # Zoomed, a control's edges are its design edges times the zoom.
            z = self.args.zoom / 100
            x0, y0, x1, y1 = (round(v * z) for v in (int(x), int(y), int(x) + int(w), int(y) + int(h)))
            rects[(screen, control)] = (x0, y0, x1 - x0, y1 - y0)
        return rects

    def launch(self, exe):
        t0 = now()
        proc = subprocess.Popen([*self.wrapper(exe), exe], env=self.env, cwd=self.args.workdir,
                                stdout=self.log, stderr=self.log)
        return t0, proc

    @staticmethod
    def stop(proc):
        if proc.poll() is None:
            proc.send_signal(signal.SIGTERM)
            try:
                proc.wait(5)
            except subprocess.TimeoutExpired:
                proc.kill()
                proc.wait()

    def click(self, screen_win, screen, control, opens):
        # A window manager may still be moving or resizing a window that has just been
        # painted: aim again until the window stands still under the pointer.
        where = None
        while True:
            if control is None:  # anywhere: the middle of the window
                rw, rh = self.x.size(screen_win)
                rx = ry = 0
            else:
                rx, ry, rw, rh = self.rects[(screen, control)]
            ox, oy = self.x.origin(screen_win)
            if (ox, oy, rw, rh) == where:
                break
            where = (ox, oy, rw, rh)
            self.x.pointer(X.MotionNotify, ox + rx + rw // 2, oy + ry + rh // 2)
            self.x.d.sync()
            self.x.settle(0.05)
            self.x.ping(screen_win)        # hover handled
        self.x.pointer(X.ButtonPress, button=1)
        self.x.d.sync()
        self.x.ping(screen_win)            # press handled
        since = self.x.mark()
        t0 = now()
        self.x.pointer(X.ButtonRelease, button=1)
        self.x.d.flush()
        return self.next_screen(opens, since, t0)

    def next_screen(self, opens, since, t0):
        """The window `opens` mapped, painted and its program free again, timed from t0."""
        t_map, win = self.x.wait_mapped(opens, since)
        t_paint = self.x.wait_painted(win, t_map)
        t_free = self.x.ping(win)
        return win, {"mapped_ms": (t_map - t0) * 1e3, "painted_ms": (t_paint - t0) * 1e3,
                     "free_ms": (t_free - t0) * 1e3}

    def tap(self, win, name):
        """A key pressed and released, and handled."""
        self.x.key(X.KeyPress, name)
        self.x.key(X.KeyRelease, name)
        self.x.d.sync()
        self.x.ping(win)

    def press_key(self, screen_win, moves, key, opens):
        """The pointer rests on the window and never clicks; the clock starts at the key press,
        which is what clicks the focused control."""
        ox, oy = self.x.origin(screen_win)
        w, h = self.x.size(screen_win)
        self.x.pointer(X.MotionNotify, ox + w // 2, oy + h // 2)
        self.x.d.sync()
        self.x.settle(0.05)
        self.x.ping(screen_win)
        for name in moves:
            self.tap(screen_win, name)
        since = self.x.mark()
        t0 = now()
        self.x.key(X.KeyPress, key)
        self.x.d.flush()
        win, figures = self.next_screen(opens, since, t0)
        self.x.key(X.KeyRelease, key)
        self.x.d.sync()
        return win, figures

    def keyboard_runs(self):
        samples = []
        for i in range(self.args.runs + 1):  # the first warms the caches and is dropped
            _, proc, win = self.run_game([])
            try:
                keys = []
                for screen, moves, key, opens, label in KEY_JOURNEY:
                    win, figures = self.press_key(win, moves, key, opens)
                    keys.append(dict(figures, step=label))
            finally:
                self.stop(proc)
            if i > 0:
                samples.append({"keys": keys})
        return samples

    def run_game(self, journey=JOURNEY):
        """Launches the game and takes it along journey; returns the figures, the process
        and the window last opened."""
        since = self.x.mark()
        t0, proc = self.launch(self.game)
        try:
            t_splash, splash = self.x.wait_mapped("Form21", since)
            t_splash_painted = self.x.wait_painted(splash, t_splash)
            t_title, title = self.x.wait_mapped("Form1", since)
            self.x.wait_painted(title, t_title)
            self.x.ping(title)
            sample = {"startup_ms": (t_splash - t0) * 1e3, "startup_painted_ms": (t_splash_painted - t0) * 1e3,
                      "memory": memory(proc.pid),
                      "window": self.x.size(title), "clicks": []}
            win = title
            for screen, control, opens, label in journey:
                win, figures = self.click(win, screen, control, opens)
                sample["clicks"].append(dict(figures, step=label))
            # Each hidden screen should have given its back buffer back by now.
            sample["memory_after"] = memory(proc.pid)
            return sample, proc, win
        except Exception:
            self.stop(proc)
            raise

    def run_minimal(self):
        since = self.x.mark()
        t0, proc = self.launch(self.minimal)
        try:
            t_map, win = self.x.wait_mapped("minimal", since)
            t_painted = self.x.wait_painted(win, t_map)
            self.x.ping(win)
            return {"startup_ms": (t_map - t0) * 1e3, "startup_painted_ms": (t_painted - t0) * 1e3,
                    "memory": memory(proc.pid),
                    "window": self.x.size(win)}, proc
        except Exception:
            self.stop(proc)
            raise

    def run_new_window(self, clicks=3):
        """The floor of a click: each click opens one new maximized window."""
        since = self.x.mark()
        _, proc = self.launch(self.new_window)
        try:
            t_map, win = self.x.wait_mapped("floor", since)
            self.x.wait_painted(win, t_map)
            self.x.ping(win)
            figures = []
            for _ in range(clicks):
                win, f = self.click(win, "floor", None, "floor-next")
                figures.append(f)
            return figures, proc
        except Exception:
            self.stop(proc)
            raise

    def side_by_side(self):
        game, minimal, floor = [], [], []
        retries = 3
        i = 0
        while i <= self.args.runs:  # the first round warms the caches and is dropped
            try:
                g, proc, _ = self.run_game()
                self.stop(proc)
                m, proc = self.run_minimal()
                self.stop(proc)
                f, proc = self.run_new_window()
                self.stop(proc)
            except ProbeError as e:
                # A loaded machine can starve a run past a timeout: take the round again,
                # a few times at most, and say so.
                if retries == 0:
                    raise
                retries -= 1
                self.retried = getattr(self, "retried", 0) + 1
                print(f"  run {i}/{self.args.runs} taken again: {e}", file=sys.stderr)
                continue
            if i > 0:
                game.append(g)
                minimal.append(m)
                floor.extend(f)
            print(f"  run {i}/{self.args.runs}: game {g['startup_ms']:.1f} ms, "
                  f"minimal {m['startup_ms']:.1f} ms, new window {f[0]['painted_ms']:.1f} ms", file=sys.stderr)
            i += 1
        return game, minimal, floor

    def idle(self, pid, seconds):
        before = cpu(pid)
        time.sleep(seconds)
        after = cpu(pid)
        delta = {k: after[k] - before[k] for k in ("ns", "tick_ms", "voluntary", "involuntary")}
        delta["cpu_ms"] = delta.pop("ns") / 1e6
        delta["threads"] = after["threads"]
        delta["seconds"] = seconds
        return delta

    def traced_idle(self, pid, seconds):
        """Every system call the program makes while idle, counted by strace."""
        out = os.path.join(self.args.workdir, f"strace-{pid}.txt")
        tracer = subprocess.Popen(["strace", "-f", "-c", "-q", "-o", out, "-p", str(pid)],
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(seconds)
        tracer.send_signal(signal.SIGTERM)  # strace detaches and writes its counts
        tracer.wait(10)
        calls = {}
        with open(out) as f:
            for line in f:
                parts = line.split()
                if len(parts) >= 5 and parts[-1] not in ("syscall", "total") and parts[3].isdigit():
                    calls[parts[-1]] = int(parts[3])
        return {"seconds": seconds, "calls": calls}

    def idle_runs(self):
        seconds = self.args.idle_seconds
        _, proc, hub_win = self.run_game(JOURNEY[:3])
        try:
            if hub_win.role != "Form3":
                raise ProbeError(f"the journey to the hub ended on {hub_win.role}")
            self.x.settle(1.0)
            # Leave the pointer where it is: nothing moves while the player is away.
            hub = {"cpu": self.idle(proc.pid, seconds), "strace": self.traced_idle(proc.pid, seconds)}
            # Tab from the first menu button to "Continue", a label: focused, with its ring.
            self.tap(hub_win, "Tab")
            self.x.settle(1.0)
            label = {"cpu": self.idle(proc.pid, seconds), "strace": self.traced_idle(proc.pid, seconds)}
            # A screen with a text box holds the keyboard focus in it, and its caret blinks.
            screen, control, opens, _ = next(step for step in JOURNEY if step[2] == "Form7")
            self.click(hub_win, screen, control, opens)
            self.x.settle(1.0)
            caret = {"cpu": self.idle(proc.pid, seconds), "strace": self.traced_idle(proc.pid, seconds)}
        finally:
            self.stop(proc)
        m, proc = self.run_minimal()
        try:
            self.x.settle(1.0)
            base = {"cpu": self.idle(proc.pid, seconds), "strace": self.traced_idle(proc.pid, seconds)}
        finally:
            self.stop(proc)
        return {"game_on_hub": hub, "game_on_hub_label_focused": label, "game_on_contenders": caret,
                "minimal": base}


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--build", required=True, help="build folder holding matfeud and bench/")
    ap.add_argument("--runs", type=int, default=15)
    ap.add_argument("--idle-seconds", type=float, default=10.0)
    ap.add_argument("--screen", default="1280x1024x24")
    ap.add_argument("--wm", action="store_true", help="run the openbox window manager on the server")
    ap.add_argument("--zoom", type=int, default=100, help="the zoom the game finds stored, in percent")
    ap.add_argument("--no-idle", action="store_true", help="skip the idle figures")
    ap.add_argument("--high-contrast", action="store_true", help="the game finds high contrast stored")
    ap.add_argument("--json", help="write the samples here instead of standard output")
    ap.add_argument("--first-frame-work", choices=("on", "off"), default="on",
                    help="off runs the game with its first-frame work off (src/view/first_frame.h)")
    args = ap.parse_args()
    args.build = os.path.abspath(args.build)

    session, env = start_session(args)
    args.workdir = str(session.root)
    if args.first_frame_work == "off":
        env["MATFEUD_FIRST_FRAME_WORK"] = "off"  # the floor programs do not read it
    name = env["DISPLAY"]
    try:
        watcher = Watcher(name)
        bench = Bench(args, watcher, env)
        print(f"side by side, {args.runs} runs each on {name}", file=sys.stderr)
        game, minimal, floor = bench.side_by_side()
        print(f"by keyboard, {args.runs} runs", file=sys.stderr)
        keyboard = bench.keyboard_runs()
        idle = None
        if not args.no_idle:
            print(f"idle, {args.idle_seconds:.0f} s each, then as long again under strace", file=sys.stderr)
            idle = bench.idle_runs()
    except Exception:
        # What the programs said is the first thing to read when a run goes wrong.
        log = os.path.join(args.workdir, "programs.log")
        if os.path.exists(log):
            with open(log, errors="replace") as f:
                sys.stderr.write("".join(f.readlines()[-20:]))
        raise
    finally:
        session.close()

    doc = {"journey": [label for _, _, _, label in JOURNEY], "runs": args.runs, "screen": args.screen,
           "wm": args.wm, "zoom": args.zoom, "high_contrast": args.high_contrast,
           "first_frame_work": args.first_frame_work, "retried": getattr(bench, "retried", 0), "game": game,
           "minimal": minimal, "new_window": floor, "idle": idle,
           "key_journey": [step[-1] for step in KEY_JOURNEY], "keyboard": keyboard}
    text = json.dumps(doc, indent=1)
    if args.json:
        with open(args.json, "w") as f:
            f.write(text + "\n")
    else:
        print(text)


if __name__ == "__main__":
    try:
        main()
    except ProbeError as e:
        print(f"probe: {e}", file=sys.stderr)
        sys.exit(1)
