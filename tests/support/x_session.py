"""A private desktop session for the journeys and the benchmarks: an X server (Xvfb), a
D-Bus session bus (which starts the accessibility bus on demand, as a desktop's does) and,
when asked for, a window manager (openbox) that frames, stacks, maximizes and focuses the
windows as a desktop would.

A program started in it with the session's env sees nothing of whoever runs it: its own
home, runtime folder and buses. Every helper runs in a process group of its own and is
stopped with everything it started, whatever happens to the process that started it.
Every wait polls against a deadline.

Both tests/e2e and bench import it; each puts this folder on sys.path first.
"""

import atexit
import ctypes
import os
import select
import shutil
import signal
import subprocess
import tempfile
import time
from pathlib import Path

import x11

DEFAULT_TIMEOUT = 10.0
POLL = 0.02

_started = []  # every helper process, so an interrupted run still stops them all


def _die_with_parent():
    # If the process that started the helper is killed outright, the kernel stops it too.
    libc = ctypes.CDLL(None, use_errno=True)
    PR_SET_PDEATHSIG = 1
    libc.prctl(PR_SET_PDEATHSIG, signal.SIGKILL)


def spawn(args, **kwargs):
    """A helper in a process group of its own, so that it and anything it starts stop together."""
    proc = subprocess.Popen(args, start_new_session=True, preexec_fn=_die_with_parent, **kwargs)
    _started.append(proc)
    return proc


def stop(proc, grace=3.0):
    if proc is None:
        return
    if proc.poll() is None:
        try:
            os.killpg(proc.pid, signal.SIGTERM)
        except ProcessLookupError:
            pass
        try:
            proc.wait(grace)
        except subprocess.TimeoutExpired:
            pass
    try:
        os.killpg(proc.pid, signal.SIGKILL)  # also whatever the helper started in its group
    except (ProcessLookupError, PermissionError):
        pass
    try:
        proc.wait(grace)
    except subprocess.TimeoutExpired:
        pass
    if proc in _started:
        _started.remove(proc)


def _stop_everything():
    for proc in reversed(list(_started)):
        stop(proc, grace=1.0)


atexit.register(_stop_everything)


def _exit_on_signal(signum, _frame):
    raise SystemExit(128 + signum)  # unwinds through every finally and then atexit


for _sig in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
    signal.signal(_sig, _exit_on_signal)


def wait_until(what, probe, timeout=DEFAULT_TIMEOUT, describe=None):
    """Polls probe() until it returns something truthy and returns that; fails at the deadline."""
    deadline = time.monotonic() + timeout
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() >= deadline:
            detail = f"\n{describe()}" if describe else ""
            raise AssertionError(f"timed out after {timeout:.1f} s waiting for {what}{detail}")
        time.sleep(POLL)


def read_line(pipe, timeout, what):
    """The first line a helper writes to a pipe, such as the address it listens on."""
    deadline = time.monotonic() + timeout
    data = b""
    while b"\n" not in data:
        remaining = deadline - time.monotonic()
        if remaining <= 0 or not select.select([pipe], [], [], remaining)[0]:
            raise RuntimeError(f"timed out waiting for {what}")
        chunk = os.read(pipe.fileno(), 4096)
        if not chunk:
            raise RuntimeError(f"{what}: the helper ended before answering")
        data += chunk
    return data.split(b"\n", 1)[0].decode().strip()


class XSession:
    """Xvfb, a session bus and, with window_manager, openbox, in a throw-away folder (root)
    that close() removes. env is what a program in the session runs with; x is a
    connection to the X server for looking at its windows."""

    def __init__(self, size=(1280, 1024), window_manager=False, prefix="matfeud-session-"):
        self.size = size
        self.window_manager = window_manager
        self.root = Path(tempfile.mkdtemp(prefix=prefix))
        self.runtime = self.root / "runtime"
        self.home = self.root / "home"
        self._xvfb = self._dbus = self._wm = None
        self.display = None
        self.x = None
        try:
            self._start()
        except BaseException:
            self.close()
            raise

    def _start(self):
        self.runtime.mkdir(mode=0o700)
        self.home.mkdir()
        self._xvfb = spawn(["Xvfb", "-displayfd", "1", "-screen", "0", f"{self.size[0]}x{self.size[1]}x24",
                            "-dpi", "96", "-nolisten", "tcp", "-noreset"],
                           stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        self.display = ":" + read_line(self._xvfb.stdout, 15, "Xvfb to report its display")
        self.env = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "DISPLAY": self.display,
            "XDG_RUNTIME_DIR": str(self.runtime),
            "HOME": str(self.home),
            "LANG": "C.UTF-8",
            "LC_ALL": "C.UTF-8",
        }
        # A desktop session always has a session bus, and a Qt program asks for it before
        # its first frame (the accessibility bridge looks there for a screen reader).
        # The accessibility bus launcher is started on demand by this bus, with its
        # environment: a private home and runtime folder, nothing of the real user's.
        self._dbus = spawn(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                           stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=self.env)
        self.env["DBUS_SESSION_BUS_ADDRESS"] = read_line(self._dbus.stdout, 15, "dbus-daemon's address")
        self.x = x11.Display(self.display)
        if self.window_manager:
            self._start_window_manager()

    def _start_window_manager(self):
        if not shutil.which("openbox"):
            raise RuntimeError("openbox is missing (scripts/setup-deps installs it)")
        self._wm = spawn(["openbox", "--sm-disable"], env=self.env,
                         stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # Ready once it has claimed the screen and announced itself on the root window.
        wait_until("the window manager to start", self.x.window_manager, timeout=15)

    def close(self):
        if self.x:
            self.x.close()
            self.x = None
        stop(self._wm)
        stop(self._dbus)
        stop(self._xvfb)
        shutil.rmtree(self.root, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()
