"""Weston, the reference Wayland compositor, nested in the session's X server, and what
it tells of the windows it shows.

Weston's X11 backend draws its one output into an X window at the X server's origin, and
takes the server's pointer and keys as its own seat's: xdotool and an X screenshot see
and drive the Wayland desktop as a player would. A Wayland program cannot be asked from
outside where its windows are; weston's debug scene graph (weston-debug, with weston
started with --debug) lists every shown surface with its title, program and place, in
stacking order.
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


def command(size, config):
    return ["weston", "--backend=x11-backend.so", "--use-pixman", f"--width={size[0]}", f"--height={size[1]}",
            f"--socket={SOCKET}", f"--config={config}", "--debug", "--idle-time=0"]


@dataclass
class Toplevel:
    title: str
    app_id: str
    pid: int
    x: int  # the surface, title bar and border included (Qt draws its own)
    y: int
    width: int
    height: int


_VIEW = re.compile(r"role xdg_toplevel, PID (\d+), .*?top-level window '(.*)' of (\S*), 0x[0-9a-f]+\):")
_POSITION = re.compile(r"position: \((-?\d+), (-?\d+)\) -> \((-?\d+), (-?\d+)\)")


def toplevels(env):
    """The shown top-level windows, topmost first."""
    out = subprocess.run(["weston-debug", "scene-graph"], env=env, capture_output=True, text=True, timeout=20).stdout
    found, pending = [], None
    for line in out.splitlines():
        view = _VIEW.search(line)
        if view:
            pending = (int(view.group(1)), view.group(2), view.group(3))
            continue
        place = _POSITION.search(line)
        if place and pending:
            x0, y0, x1, y1 = map(int, place.groups())
            found.append(Toplevel(pending[1], pending[2], pending[0], x0, y0, x1 - x0, y1 - y0))
            pending = None
    return found
