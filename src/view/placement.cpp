#include "view/placement.h"

#include "view/metrics.h"
#include "view/screen_window.h"
#include "view/title_bar.h"
#include "view/window_hints.h"
#include "view/zoom.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>
#include <QWindow>

namespace mf {

QSize ScreenWindow::designSize() const {
    // The design's inside, and the window's own title bar and frame round it where it draws them.
    return zoomed(QRect(0, 0, px(def_.width), px(def_.height))).size().grownBy(contentsMargins());
}

void ScreenWindow::placeWindow() {
    if (titleBar_) titleBar_->fit();
    const QSize design = designSize();
    // A maximized (or full-screen) window's place and size are its manager's: moving or
    // sizing it would take it out of that state, and on Wayland break the protocol. A screen
    // meant to be maximized is left alone too while it shows in whatever state: a tiling
    // compositor gives it a tile and reports it as a normal window, and sized to the design
    // it would shrink inside its tile.
    if (isVisible() && (def_.maximized || (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))) return;
    if (def_.dialog && onWayland()) {
        // A compositor may configure any window maximized or full screen, and the window
        // must then take the size it is given: with a fixed size, the connection would end.
        // There the dialog only keeps its size as its smallest, and goes straight back to
        // it from either state (see changeEvent).
        setMinimumSize(design);
        resize(design);
    } else if (def_.dialog) {
        setFixedSize(design);
    }
    // The normal size: where nothing maximizes, the whole design still shows.
    else
        resize(design);
    if (def_.start == StartPosition::Design) move(zoomed(px(def_.left)), zoomed(px(def_.top)));
    if (def_.start == StartPosition::CentreScreen)
        if (const QScreen* s = QGuiApplication::primaryScreen())
            move(s->availableGeometry().center() - QPoint(design.width() / 2, design.height() / 2));
}

namespace {
constexpr Qt::WindowStates kSizedByOthers = Qt::WindowMaximized | Qt::WindowFullScreen;
}

void ScreenWindow::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() != QEvent::WindowStateChange || !def_.dialog) return;
    // A window manager may minimize the dialog whatever its hints say, and its screen with
    // it: the player would be left with nothing to click. Both come back at once.
    if (windowState() & Qt::WindowMinimized) {
        QTimer::singleShot(0, this, [this] {
            if (!isVisible() || !(windowState() & Qt::WindowMinimized)) return;
            if (QWindow* owner = windowHandle() ? windowHandle()->transientParent() : nullptr)
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (w->windowHandle() == owner && (w->windowState() & Qt::WindowMinimized))
                        w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
            setWindowState(windowState() & ~Qt::WindowMinimized);
            raise();
            activateWindow();
        });
        return;
    }
    // The dialog has one size. Asked to be maximized or full screen (by a title-bar button,
    // a shortcut or the compositor), it has answered with that state, as it must, and now
    // asks to be as it was. The size comes back with the state: on Wayland, sizing the
    // window before the compositor has agreed would break the protocol. Once it has, the
    // dialog takes its own size again: after one state straight after the other, Qt
    // would keep the first one's size as the dialog's own.
    if (windowState() & kSizedByOthers)
        QTimer::singleShot(0, this, [this] {
            if (QWindow* w = windowHandle(); w && (w->windowStates() & kSizedByOthers))
                w->setWindowStates(w->windowStates() & ~kSizedByOthers);
        });
    else if (onWayland())
        QTimer::singleShot(0, this, [this] {
            if (!(windowState() & kSizedByOthers) && size() != designSize()) resize(designSize());
        });
}

QWidget* frontWindow() {
    if (QWidget* active = QApplication::activeWindow(); active && active->isVisible()) return active;
    ScreenWindow* front = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* s = qobject_cast<ScreenWindow*>(w); s && s->isVisible() && (!front || s->shownAt_ > front->shownAt_))
            front = s;
    return front;
}

void setOwner(QWidget* window, QWidget* owner) {
    if (!owner || owner == window || !owner->isWindow()) return;
    window->createWinId();
    owner->createWinId();
    if (QWindow* handle = window->windowHandle()) handle->setTransientParent(owner->windowHandle());
}

}  // namespace mf
