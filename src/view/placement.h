// Where windows stand: a screen's size and place at the current zoom, a dialog that keeps
// its one size under any window manager or compositor, and which window a dialog or a
// message box belongs to.
#pragma once

class QWidget;

namespace mf {

// The game's window in front: the active one, else the one shown last that still shows;
// none when no window shows. What a message box or a dialog is shown over.
QWidget* frontWindow();

// Makes a top-level window a transient of owner's window: window managers and compositors
// keep it above owner and place it over owner. Does nothing without an owner.
void setOwner(QWidget* window, QWidget* owner);

}  // namespace mf
