// What the game tells an X window manager that Qt has no flag for, whether one is there,
// and what it hears from one that Qt drops. Elsewhere each does nothing.
#pragma once

#include <functional>
#include <memory>

class QAbstractNativeEventFilter;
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

// Qt drops a close box clicked on a window that a modal message box blocks; the player's
// click would be lost. This hands such a click to `closed` instead, under X11 (WM_DELETE_
// WINDOW from the window manager); elsewhere, and on no X connection, it does nothing.
// Watches for as long as the returned filter lives.
std::unique_ptr<QAbstractNativeEventFilter> watchBlockedCloses(std::function<void(QWindow*)> closed);

}  // namespace mf
