"""Weston, the reference Wayland compositor, nested in the session's X server, and what
it tells of the windows it shows.

Weston's X11 backend draws its one output into an X window at the X server's origin, and
takes the server's pointer and keys as its own seat's: xdotool and an X screenshot see
and drive the Wayland desktop as a player would. A Wayland program cannot be asked from
outside where its windows are; weston's debug scene graph (weston-debug, with weston
started with --debug) lists every shown surface with its title, program and place, in
stacking order. With --xwayland, weston also runs an X server of its own (Xwayland) and
manages its windows: X programs show on the same desktop, in weston's own frames.
"""

import re
import subprocess
from dataclasses import dataclass

SOCKET = "matfeud-wayland"

# No panel, no lock screen, no animations: maximized windows fill the output at its
# origin, and a window shows at once, where it will stay.
CONFIG = """\
[core]
idle-time=0
[shell]
panel-position=none
locking=false
animation=none
close-animation=none
startup-animation=none
focus-animation=none
"""


def command(size, config, xwayland=False):
    return ["weston", "--backend=x11-backend.so", "--use-pixman", f"--width={size[0]}", f"--height={size[1]}",
            f"--socket={SOCKET}", f"--config={config}", "--debug", "--idle-time=0",
            *(["--xwayland"] if xwayland else [])]


_XWAYLAND = re.compile(r"xserver listening on display (:\d+)")


def xwayland_display(log):
    """The X display weston's Xwayland listens on, once weston has written it to its log."""
    try:
        found = _XWAYLAND.search(log.read_text(errors="replace"))
    except OSError:
        return None
    return found.group(1) if found else None


@dataclass
class Toplevel:
    title: str
    app_id: str
    pid: int
    x: int  # the surface, title bar and border included (Qt draws its own, weston's frames X windows)
    y: int
    width: int
    height: int
    surface: int  # weston's id of the window's surface: a window shown anew has a new one


# An X window through Xwayland has no role, and weston's own window manager as its
# program: no app id.
_VIEW = re.compile(r"role (?:xdg_toplevel|\(null\)), PID (\d+), surface ID (\d+), "
                   r"top-level window '(.*)'(?: of (\S*))?, 0x[0-9a-f]+\):")
_CURSOR = re.compile(r"role wl_pointer-cursor, ")
_POSITION = re.compile(r"position: \((-?\d+), (-?\d+)\) -> \((-?\d+), (-?\d+)\)")


def scene_graph(env):
    """Weston's scene graph as its debug tool prints it."""
    return subprocess.run(["weston-debug", "scene-graph"], env=env, capture_output=True, text=True, timeout=20).stdout


def toplevels(env):
    """The shown top-level windows, topmost first."""
    found, pending = [], None
    for line in scene_graph(env).splitlines():
        view = _VIEW.search(line)
        if view:
            pending = (int(view.group(1)), view.group(3), view.group(4) or "", int(view.group(2)))
            continue
        place = _POSITION.search(line)
        if place and pending:
            x0, y0, x1, y1 = map(int, place.groups())
            found.append(Toplevel(pending[1], pending[2], pending[0], x0, y0, x1 - x0, y1 - y0, pending[3]))
            pending = None
    return found


def cursor(env):
    """Where weston shows the pointer, as (x0, y0, x1, y1); None while no program has set one."""
    lines = scene_graph(env).splitlines()
    for i, line in enumerate(lines):
        if _CURSOR.search(line):
            for after in lines[i + 1:i + 3]:
                place = _POSITION.search(after)
                if place:
                    return tuple(map(int, place.groups()))
    return None


_UNSET_MAXIMIZED = re.compile(r"rq xdg_toplevel@\d+\.unset_maximized\(\)")
_SURFACE_CONFIGURE = re.compile(r"ev xdg_surface@(\d+)\.configure\((\d+)\)")


def maximized_and_back(protocol):
    """Whether weston's protocol dump shows a window that was maximized, asked to be so no
    longer, took weston's answer and drew itself again: the state round trip is over."""
    unset = _UNSET_MAXIMIZED.search(protocol)
    if not unset:
        return False
    answer = _SURFACE_CONFIGURE.search(protocol, unset.end())
    if not answer:
        return False
    taken = re.compile(rf"rq xdg_surface@{answer.group(1)}\.ack_configure\({answer.group(2)}\)").search(
        protocol, answer.end())
    return bool(taken and re.compile(r"rq wl_surface@\d+\.commit\(\)").search(protocol, taken.end()))
