// Where windows stand and what keeps them there, under any X window manager or Wayland
// compositor: a screen's size and place at the current zoom (ScreenWindow's placeWindow,
// defined in placement.cpp); the one size and the state of the windows that are not
// screens (the name dialog, the message boxes); which window a dialog, a message box or
// the help belongs to; and how the name dialog stays in front of the screens.
#pragma once

#include <QObject>
#include <QSize>

#include <functional>

class QWidget;

namespace mf {

class ScreenWindow;

// Whether the game runs as a native Wayland client: the compositor, not the game, places
// its windows, stacks them and decides their size when they are maximized, and nothing
// brings a window forward but showing it anew.
bool onWayland();

// The game's window in front: the active one, else the one shown last that still shows;
// none when no window shows. What a message box or a dialog is shown over.
QWidget* frontWindow();

// Makes a top-level window a transient of owner's window: window managers and compositors
// keep it above owner and place it over owner. Does nothing without an owner.
void setOwner(QWidget* window, QWidget* owner);

// Keeps a window that is not a screen at its one size, whatever a window manager or a
// compositor does to it. A child of the window, watching it for as long as it lives.
//
// A manager may give a window of one size (its smallest and largest the same) another size
// all the same, with no state to say so: weston's, for X programs, maximizes one on a
// double click on its title bar. Such a window then asks for its own size back, once each
// time (a manager that insists is not fought); a maximized or full-screen window is left
// to its state. That is all a message box needs, whose size Qt fixes.
class DialogKeeper : public QObject {
public:
    explicit DialogKeeper(QWidget* window);
    // The name dialog, whose size the game gives it (`design`, its size at the current
    // zoom). Besides the above, it goes back from maximized or full screen, and comes back
    // from minimized with its screen.
    DialogKeeper(QWidget* window, std::function<QSize()> design);

    // Gives the dialog its size at the current zoom.
    void fit();
    // Readies the dialog to be shown, or shown again: out of the task bar and over its
    // owner when it is shown anew; on Wayland, hidden first when it is to take the keyboard
    // (activate) but lies buried, so that the show brings it forward.
    void beforeShow(bool activate, QWidget* owner);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void resized(QSize to);
    void stateChanged();

    QWidget* window_;
    std::function<QSize()> design_;  // none for a window whose size Qt fixes
    bool asked_ = false;             // the size was asked back once since the manager last changed it
};

// Shows the screen `w` while the name dialog shows: the dialog stays in front with the
// keyboard, over the window owner() names once `w` shows.
void showUnderDialog(ScreenWindow& w, ScreenWindow& dialog, const std::function<QWidget*()>& owner);

}  // namespace mf
