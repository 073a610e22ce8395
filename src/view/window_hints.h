// What the game tells a window manager that Qt has no flag for, and whether one is there.
#pragma once

#include <functional>
#include <memory>

class QAbstractNativeEventFilter;
class QObject;
class QWidget;
class QWindow;

namespace mf {

// Keeps the window out of the task bar (under X11, _NET_WM_STATE_SKIP_TASKBAR). Call it
// before each show: a window manager clears a window's state when the window is hidden.
// Does nothing on other platforms.
void keepOutOfTaskBar(QWidget* w);

// Whether something other than the game maximizes its windows. Under X only a window
// manager does; other platforms (Wayland, offscreen) size a maximized window themselves.
// Asked once: a session does not change its manager while the game runs.
bool windowManagerMaximizes();

// Whether the game runs as a native Wayland client: the compositor, not the game, places
// its windows, stacks them and decides their size when they are maximized, and nothing
// brings a window forward but showing it anew.
bool onWayland();

// A window manager may give a window of one size (its smallest and largest the same)
// another size all the same, with no state to say so: weston's, for X programs, maximizes
// one on a double click on its title bar. Such a window then asks for its own size back,
// once each time (a manager that insists is not fought). On every platform, for as long
// as the window lives; a maximized or full-screen window is left to its state.
void keepFixedSize(QWidget* window);

// Qt drops a close box clicked on a window that a modal message box blocks; the player's
// click would be lost. This hands such a click to `closed` instead, under X11 (WM_DELETE_
// WINDOW from the window manager); elsewhere, and on no X connection, it does nothing.
// Watches for as long as the returned filter lives.
std::unique_ptr<QAbstractNativeEventFilter> watchBlockedCloses(std::function<void(QWindow*)> closed);

}  // namespace mf
