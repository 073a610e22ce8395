"""The few Xlib calls the journeys need, through ctypes: which top-level windows exist,
their role, title, position and whether they are mapped, their window manager state and
icon, and the message a window manager sends when the player presses a window's close box.

Under a window manager the game's windows sit inside the manager's frames: a top level
here is the game's own window, found inside its frame, in the frames' stacking order.

Input (pointer and keys) goes through xdotool, as a player's would go through the
server; this module only looks, plus the one close request.
"""

import ctypes
import ctypes.util
from dataclasses import dataclass

_lib = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")

Window = ctypes.c_ulong
Atom = ctypes.c_ulong
_IS_VIEWABLE = 2
_CLIENT_MESSAGE = 33


class _WindowAttributes(ctypes.Structure):
    _fields_ = [
        ("x", ctypes.c_int), ("y", ctypes.c_int),
        ("width", ctypes.c_int), ("height", ctypes.c_int),
        ("border_width", ctypes.c_int), ("depth", ctypes.c_int),
        ("visual", ctypes.c_void_p), ("root", Window),
        ("class_", ctypes.c_int), ("bit_gravity", ctypes.c_int), ("win_gravity", ctypes.c_int),
        ("backing_store", ctypes.c_int), ("backing_planes", ctypes.c_ulong),
        ("backing_pixel", ctypes.c_ulong), ("save_under", ctypes.c_int),
        ("colormap", ctypes.c_ulong), ("map_installed", ctypes.c_int), ("map_state", ctypes.c_int),
        ("all_event_masks", ctypes.c_long), ("your_event_mask", ctypes.c_long),
        ("do_not_propagate_mask", ctypes.c_long), ("override_redirect", ctypes.c_int),
        ("screen", ctypes.c_void_p),
    ]


class _ClientMessage(ctypes.Structure):
    _fields_ = [
        ("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
        ("display", ctypes.c_void_p), ("window", Window), ("message_type", Atom),
        ("format", ctypes.c_int), ("data", ctypes.c_long * 5),
    ]


class _Event(ctypes.Union):
    _fields_ = [("xclient", _ClientMessage), ("pad", ctypes.c_long * 24)]


_lib.XOpenDisplay.restype = ctypes.c_void_p
_lib.XOpenDisplay.argtypes = [ctypes.c_char_p]
_lib.XCloseDisplay.argtypes = [ctypes.c_void_p]
_lib.XDefaultRootWindow.restype = Window
_lib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
_lib.XInternAtom.restype = Atom
_lib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
_lib.XQueryTree.argtypes = [ctypes.c_void_p, Window, ctypes.POINTER(Window), ctypes.POINTER(Window),
                            ctypes.POINTER(ctypes.POINTER(Window)), ctypes.POINTER(ctypes.c_uint)]
_lib.XGetWindowAttributes.argtypes = [ctypes.c_void_p, Window, ctypes.POINTER(_WindowAttributes)]
_lib.XGetWindowProperty.argtypes = [
    ctypes.c_void_p, Window, Atom, ctypes.c_long, ctypes.c_long, ctypes.c_int, Atom,
    ctypes.POINTER(Atom), ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_ulong),
    ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_void_p)]
_lib.XFree.argtypes = [ctypes.c_void_p]
_lib.XSendEvent.argtypes = [ctypes.c_void_p, Window, ctypes.c_int, ctypes.c_long, ctypes.POINTER(_Event)]
_lib.XFlush.argtypes = [ctypes.c_void_p]
_lib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
_lib.XGetAtomName.restype = ctypes.c_void_p
_lib.XGetAtomName.argtypes = [ctypes.c_void_p, Atom]
_lib.XQueryPointer.argtypes = [ctypes.c_void_p, Window, ctypes.POINTER(Window), ctypes.POINTER(Window),
                               *[ctypes.POINTER(ctypes.c_int)] * 4, ctypes.POINTER(ctypes.c_uint)]
_lib.XTranslateCoordinates.argtypes = [ctypes.c_void_p, Window, Window, ctypes.c_int, ctypes.c_int,
                                       ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int),
                                       ctypes.POINTER(Window)]

# A window can vanish between listing and asking about it (a message box closing, the
# game ending). Xlib's default handler would end this process; ignore such errors and
# let the caller see the missing answer instead.
_ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(lambda d, e: 0)
_lib.XSetErrorHandler(_ERROR_HANDLER)


@dataclass(frozen=True)
class TopLevel:
    id: int
    pid: int       # _NET_WM_PID: which program made the window
    role: str      # WM_WINDOW_ROLE: the game sets it to the screen's name
    title: str
    mapped: bool
    x: int         # client area, in root coordinates, inside any frame
    y: int
    width: int
    height: int


class Display:
    def __init__(self, name):
        self._d = _lib.XOpenDisplay(name.encode())
        if not self._d:
            raise RuntimeError(f"cannot open X display {name}")
        self._root = _lib.XDefaultRootWindow(self._d)
        self._atoms = {}

    def close(self):
        if self._d:
            _lib.XCloseDisplay(self._d)
            self._d = None

    def _atom(self, name):
        if name not in self._atoms:
            self._atoms[name] = _lib.XInternAtom(self._d, name.encode(), 0)
        return self._atoms[name]

    def _property(self, window, name):
        actual_type, actual_format = Atom(), ctypes.c_int()
        count, after, data = ctypes.c_ulong(), ctypes.c_ulong(), ctypes.c_void_p()
        status = _lib.XGetWindowProperty(self._d, window, self._atom(name), 0, 4096, 0, 0,
                                         ctypes.byref(actual_type), ctypes.byref(actual_format),
                                         ctypes.byref(count), ctypes.byref(after), ctypes.byref(data))
        if status != 0 or not data.value:
            return None
        try:
            if actual_format.value != 8:
                return None
            return ctypes.string_at(data.value, count.value).decode("utf-8", "replace")
        finally:
            _lib.XFree(data)

    def _items(self, window, name, most=1 << 20):
        """A property of 32-bit items (cardinals, atoms, windows) as a list of ints."""
        actual_type, actual_format = Atom(), ctypes.c_int()
        count, after, data = ctypes.c_ulong(), ctypes.c_ulong(), ctypes.c_void_p()
        status = _lib.XGetWindowProperty(self._d, window, self._atom(name), 0, most, 0, 0,
                                         ctypes.byref(actual_type), ctypes.byref(actual_format),
                                         ctypes.byref(count), ctypes.byref(after), ctypes.byref(data))
        if status != 0 or not data.value:
            return []
        try:
            if actual_format.value != 32:
                return []
            # Xlib hands 32-bit items back as C longs.
            return list(ctypes.cast(data, ctypes.POINTER(ctypes.c_long))[:count.value])
        finally:
            _lib.XFree(data)

    def _cardinal(self, window, name):
        items = self._items(window, name, 1)
        return items[0] if items else None

    def _atom_name(self, atom):
        name = _lib.XGetAtomName(self._d, atom)
        if not name:
            return ""
        try:
            return ctypes.string_at(name).decode()
        finally:
            _lib.XFree(name)

    def _children(self, window):
        """The window's children, bottom to top."""
        root, parent = Window(), Window()
        children, count = ctypes.POINTER(Window)(), ctypes.c_uint()
        if not _lib.XQueryTree(self._d, window, ctypes.byref(root), ctypes.byref(parent),
                               ctypes.byref(children), ctypes.byref(count)):
            return []
        ids = [children[i] for i in range(count.value)]
        if children:
            _lib.XFree(children)
        return ids

    def _client(self, window, depth=3):
        """The program's own window at or inside a child of the root: a frame holds one."""
        if self._cardinal(window, "_NET_WM_PID") is not None:
            return window
        if depth > 0:
            for child in reversed(self._children(window)):
                found = self._client(child, depth - 1)
                if found:
                    return found
        return None

    def top_levels(self):
        """Every top-level window that still exists, topmost first."""
        found = []
        for frame in reversed(self._children(self._root)):  # XQueryTree lists bottom to top
            wid = self._client(frame) or frame
            attrs = _WindowAttributes()
            if not _lib.XGetWindowAttributes(self._d, wid, ctypes.byref(attrs)):
                continue
            x, y, child = ctypes.c_int(), ctypes.c_int(), Window()
            if not _lib.XTranslateCoordinates(self._d, wid, self._root, 0, 0, ctypes.byref(x), ctypes.byref(y),
                                              ctypes.byref(child)):
                continue
            title = self._property(wid, "_NET_WM_NAME")
            if title is None:
                title = self._property(wid, "WM_NAME") or ""
            found.append(TopLevel(wid, self._cardinal(wid, "_NET_WM_PID"),
                                  self._property(wid, "WM_WINDOW_ROLE") or "", title,
                                  attrs.map_state == _IS_VIEWABLE,
                                  x.value, y.value, attrs.width, attrs.height))
        return found

    def window_manager(self):
        """The name of the EWMH window manager running on this display, or None."""
        check = self._cardinal(self._root, "_NET_SUPPORTING_WM_CHECK")
        if not check:
            return None
        return self._property(check, "_NET_WM_NAME")

    def pointer(self):
        """Where this X server has its pointer, on its root window."""
        root, child, mask = Window(), Window(), ctypes.c_uint()
        x, y, wx, wy = (ctypes.c_int() for _ in range(4))
        _lib.XQueryPointer(self._d, self._root, ctypes.byref(root), ctypes.byref(child), ctypes.byref(x),
                           ctypes.byref(y), ctypes.byref(wx), ctypes.byref(wy), ctypes.byref(mask))
        return x.value, y.value

    def frame_extents(self, window):
        """Left, right, top and bottom of the frame a window manager draws around the window."""
        extents = self._items(window, "_NET_FRAME_EXTENTS", 4)
        return tuple(extents) if len(extents) == 4 else (0, 0, 0, 0)

    def net_wm_state(self, window):
        """The names of the window's _NET_WM_STATE atoms."""
        return {self._atom_name(a) for a in self._items(window, "_NET_WM_STATE")}

    def allowed_actions(self, window):
        """The names of the actions the window manager offers for the window (_NET_WM_ALLOWED_ACTIONS)."""
        return {self._atom_name(a) for a in self._items(window, "_NET_WM_ALLOWED_ACTIONS")}

    def net_wm_icon(self, window):
        """The window's icons as {(width, height): [0xAARRGGBB, ...]}."""
        data = self._items(window, "_NET_WM_ICON")
        icons = {}
        while len(data) >= 2:
            width, height = data[0], data[1]
            pixels = data[2:2 + width * height]
            if width <= 0 or height <= 0 or len(pixels) < width * height:
                break
            icons[(width, height)] = [p & 0xFFFFFFFF for p in pixels]
            data = data[2 + width * height:]
        return icons

    def request_close(self, window):
        """What a window manager does for the close box: WM_DELETE_WINDOW to the client."""
        event = _Event()
        event.xclient.type = _CLIENT_MESSAGE
        event.xclient.window = window
        event.xclient.message_type = self._atom("WM_PROTOCOLS")
        event.xclient.format = 32
        event.xclient.data[0] = self._atom("WM_DELETE_WINDOW")
        event.xclient.data[1] = 0  # CurrentTime
        _lib.XSendEvent(self._d, window, 0, 0, ctypes.byref(event))
        _lib.XSync(self._d, 0)
