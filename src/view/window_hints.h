// What a window manager is told that Qt has no flag for.
#pragma once

class QWidget;

namespace mf {

// Keeps the window out of the task bar (under X11, _NET_WM_STATE_SKIP_TASKBAR). Call it
// before each show: a window manager clears a window's state when the window is hidden.
// Does nothing on other platforms.
void keepOutOfTaskBar(QWidget* w);

}  // namespace mf
