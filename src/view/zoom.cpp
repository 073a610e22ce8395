#include "view/zoom.h"

#include "view/controls.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace mf {

Zoom& Zoom::instance() {
    static Zoom zoom;
    return zoom;
}

namespace {
// To the nearest whole step within kMin and max.
int toStep(int percent, int max) {
    return (std::clamp(percent, Zoom::kMin, max) + Zoom::kStep / 2) / Zoom::kStep * Zoom::kStep;
}
}  // namespace

void Zoom::setPercent(int percent) {
    // Zooming in at the limit changes nothing: a larger stored choice stays for a larger display.
    const int step = toStep(percent, limit_);
    if (step == this->percent()) return;
    chosen_ = step;
    kept_.store(chosen_);
    emit changed();
}

void Zoom::setLimit(int percent) {
    const int limit = std::max(kMin, std::min(percent, kMax) / kStep * kStep);
    if (limit == limit_) return;
    const int before = this->percent();
    limit_ = limit;
    if (this->percent() != before) emit changed();
}

int Zoom::largestFitting(QSize extent, QSize available) {
    for (int percent = kMax; percent > kMin; percent -= kStep) {
        const auto at = [percent](int v) { return static_cast<int>(std::lround(v * (percent / 100.0))); };
        if (at(extent.width()) <= available.width() && at(extent.height()) <= available.height()) return percent;
    }
    return kMin;
}

void Zoom::keepIn(const QString& settingsFile) {
    kept_.keepIn(settingsFile, [this](const QVariant& stored) {
        bool ok = false;
        const int percent = stored.toInt(&ok);
        if (!ok) return;
        // Kept as stored even where the limit draws it smaller.
        const int before = this->percent();
        chosen_ = toStep(percent, kMax);
        if (this->percent() != before) emit changed();
    });
}

bool Zoom::handleKey(const QKeyEvent& e) {
    if (!(e.modifiers() & Qt::ControlModifier) || (e.modifiers() & (Qt::AltModifier | Qt::MetaModifier))) return false;
    // Shift and the keypad do not matter: Ctrl with the "+" of either keyboard zooms in.
    switch (e.key()) {
        case Qt::Key_Plus:
        case Qt::Key_Equal: setPercent(percent() + kStep); return true;
        case Qt::Key_Minus:
        case Qt::Key_Underscore: setPercent(percent() - kStep); return true;
        case Qt::Key_0:
        case Qt::Key_ParenRight: setPercent(kMin); return true;
        default: return false;
    }
}

int zoomed(int pixels) {
    const int percent = Zoom::instance().percent();
    return percent == Zoom::kMin ? pixels : static_cast<int>(std::lround(pixels * (percent / 100.0)));
}

QRect zoomed(const QRect& r) {
    if (Zoom::instance().percent() == Zoom::kMin) return r;
    return QRect(QPoint(zoomed(r.left()), zoomed(r.top())),
                 QPoint(zoomed(r.left() + r.width()) - 1, zoomed(r.top() + r.height()) - 1));
}

ZoomFit::ZoomFit(std::span<const ScreenDef* const> screens) {
    for (const ScreenDef* s : screens) extent_ = extent_.expandedTo(designExtent(*s));
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* w) {
        if (w) follow(w);
    });
    fit();
}

void ZoomFit::follow(QWindow* window) {
    if (window != window_) {
        for (const auto& c : {movedScreen_, resized_, stateChanged_}) disconnect(c);
        window_ = window;
        movedScreen_ = connect(window, &QWindow::screenChanged, this, &ZoomFit::fit);
        // The size a maximized window is given comes after its state, a round trip later.
        resized_ = connect(window, &QWindow::heightChanged, this, &ZoomFit::fit);
        stateChanged_ = connect(window, &QWindow::windowStateChanged, this, &ZoomFit::fit);
    }
    fit();  // its frame may be known by now
}

void ZoomFit::fit() {
    QScreen* screen = window_ ? window_->screen() : QGuiApplication::primaryScreen();
    if (screen != screen_) {
        disconnect(areaChanged_);
        screen_ = screen;
        maximized_ = QSize();
        if (screen)
            areaChanged_ = connect(screen, &QScreen::availableGeometryChanged, this, [this] {
                maximized_ = QSize();  // given anew when next maximized
                fit();
            });
    }
    if (!screen) return;
    // A maximized screen gets the free area less its window frame; where it has been given
    // less than that, as a Wayland compositor's panel takes, what it was given.
    QSize available = screen->availableGeometry().size();
    if (window_) {
        const QMargins frame = window_->frameMargins();
        available -= QSize(frame.left() + frame.right(), frame.top() + frame.bottom());
        if (window_->isVisible() && (window_->windowStates() & Qt::WindowMaximized)) maximized_ = window_->size();
    }
    if (maximized_.isValid()) available = available.boundedTo(maximized_);
    Zoom::instance().setLimit(Zoom::largestFitting(extent_, available));
}

ZoomKeys::ZoomKeys(QObject* parent) : QObject(parent) {
    if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
}

bool ZoomKeys::eventFilter(QObject* watched, QEvent* e) {
    // The window hands each key on to its focus widget: act there, once, and keep the key
    // from the widget when it zooms.
    if (e->type() == QEvent::KeyPress && watched->isWidgetType())
        return Zoom::instance().handleKey(*static_cast<QKeyEvent*>(e));
    return false;
}

}  // namespace mf
