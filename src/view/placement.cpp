#include "view/placement.h"

#include "view/metrics.h"
#include "view/screen_window.h"
#include "view/title_bar.h"
#include "view/window_hints.h"
#include "view/zoom.h"

#include <QApplication>
#include <QResizeEvent>
#include <QScreen>
#include <QTimer>
#include <QWindow>

namespace mf {

namespace {
// The states in which a window's size is its manager's or its compositor's, not its own.
constexpr Qt::WindowStates kSizedByOthers = Qt::WindowMaximized | Qt::WindowFullScreen;
}  // namespace

bool onWayland() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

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
    if (isVisible() && (def_.maximized || (windowState() & kSizedByOthers))) return;
    if (keeper_) keeper_->fit();
    else resize(design);  // the normal size: where nothing maximizes, the whole design still shows
    if (def_.start == StartPosition::Design) move(zoomed(px(def_.left)), zoomed(px(def_.top)));
    if (def_.start == StartPosition::CentreScreen)
        if (const QScreen* s = QGuiApplication::primaryScreen())
            move(s->availableGeometry().center() - QPoint(design.width() / 2, design.height() / 2));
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

DialogKeeper::DialogKeeper(QWidget* window) : DialogKeeper(window, nullptr) {}

DialogKeeper::DialogKeeper(QWidget* window, std::function<QSize()> design)
    : QObject(window), window_(window), design_(std::move(design)) {
    window->installEventFilter(this);
}

void DialogKeeper::fit() {
    if (!design_) return;
    const QSize design = design_();
    if (onWayland()) {
        // A compositor may configure any window maximized or full screen, and the window
        // must then take the size it is given: with a fixed size, the connection would end.
        // There the dialog only keeps its size as its smallest, and goes straight back to
        // it from either state (see stateChanged).
        window_->setMinimumSize(design);
        window_->resize(design);
    } else {
        window_->setFixedSize(design);
    }
}

void DialogKeeper::beforeShow(bool activate, QWidget* owner) {
    // A Wayland compositor raises a window only when it is shown anew: a dialog that is
    // buried, or minimized where nothing tells the game, is shown again.
    if (activate && onWayland() && window_->isVisible() && !window_->isActiveWindow()) window_->hide();
    if (!window_->isVisible()) {
        keepOutOfTaskBar(window_);
        setOwner(window_, owner);
    }
}

bool DialogKeeper::eventFilter(QObject* watched, QEvent* e) {
    // Everything below is done later, once the manager's change has gone through the window.
    if (watched == window_ && e->type() == QEvent::Resize) resized(static_cast<QResizeEvent*>(e)->size());
    if (watched == window_ && e->type() == QEvent::WindowStateChange && design_) stateChanged();
    return false;
}

void DialogKeeper::resized(QSize to) {
    const QSize fixed = window_->minimumSize();
    if (fixed != window_->maximumSize()) return;
    if (to == fixed) {
        asked_ = false;
        return;
    }
    if (asked_ || (window_->windowState() & kSizedByOthers)) return;
    asked_ = true;
    // Once the manager's size has gone through the window, as a request of its own.
    QTimer::singleShot(0, this, [w = window_, fixed] {
        if (w->minimumSize() == fixed && w->maximumSize() == fixed && w->size() != fixed) w->resize(fixed);
    });
}

void DialogKeeper::stateChanged() {
    QWidget* w = window_;
    // A window manager may minimize the dialog whatever its hints say, and its screen with
    // it: the player would be left with nothing to click. Both come back at once.
    if (w->windowState() & Qt::WindowMinimized) {
        QTimer::singleShot(0, this, [w] {
            if (!w->isVisible() || !(w->windowState() & Qt::WindowMinimized)) return;
            if (QWindow* owner = w->windowHandle() ? w->windowHandle()->transientParent() : nullptr)
                for (QWidget* other : QApplication::topLevelWidgets())
                    if (other->windowHandle() == owner && (other->windowState() & Qt::WindowMinimized))
                        other->setWindowState(other->windowState() & ~Qt::WindowMinimized);
            w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
            w->raise();
            w->activateWindow();
        });
        return;
    }
    // The dialog has one size. Asked to be maximized or full screen (by a title-bar button,
    // a shortcut or the compositor), it has answered with that state, as it must, and now
    // asks to be as it was. The size comes back with the state: on Wayland, sizing the
    // window before the compositor has agreed would break the protocol. Once it has, the
    // dialog takes its own size again: after one state straight after the other, Qt
    // would keep the first one's size as the dialog's own.
    if (w->windowState() & kSizedByOthers)
        QTimer::singleShot(0, this, [w] {
            if (QWindow* handle = w->windowHandle(); handle && (handle->windowStates() & kSizedByOthers))
                handle->setWindowStates(handle->windowStates() & ~kSizedByOthers);
        });
    else if (onWayland())
        QTimer::singleShot(0, this, [this] {
            if (!(window_->windowState() & kSizedByOthers) && window_->size() != design_()) window_->resize(design_());
        });
}

void showUnderDialog(ScreenWindow& w, ScreenWindow& dialog, const std::function<QWidget*()>& owner) {
    // The login dialog stays in front of the game's other windows while it is shown, and
    // keeps the keyboard: a screen shown behind it, such as the saved-games screen, must
    // not bury it. Activating the new screen would have the window manager raise it over
    // the dialog once it is mapped, so only the dialog is activated.
    // On Wayland the dialog is shown anew after the screen, which is how it comes in front.
    if (onWayland()) dialog.hide();
    w.present(false, w.isDialog() ? owner() : nullptr);
    dialog.present(true, owner());
}

}  // namespace mf
