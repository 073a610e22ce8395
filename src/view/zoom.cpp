#include "view/zoom.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include <algorithm>
#include <cmath>

namespace mf {

namespace {
const QString kKey = QStringLiteral("view/zoomPercent");
}

Zoom& Zoom::instance() {
    static Zoom zoom;
    return zoom;
}

void Zoom::setPercent(int percent) {
    const int step = (std::clamp(percent, kMin, kMax) + kStep / 2) / kStep * kStep;
    if (step == percent_) return;
    percent_ = step;
    settings_.setValue(kKey, percent_);  // at once: a crash later must not lose the player's choice
    emit changed();
}

void Zoom::keepIn(const QString& settingsFile) {
    settings_ = SettingsFile();  // what is read back is not written again
    SettingsFile stored(settingsFile);
    bool ok = false;
    const int percent = stored.value(kKey).toInt(&ok);
    if (ok) setPercent(percent);
    settings_ = std::move(stored);
}

bool Zoom::handleKey(const QKeyEvent& e) {
    if (!(e.modifiers() & Qt::ControlModifier) || (e.modifiers() & (Qt::AltModifier | Qt::MetaModifier)))
        return false;
    // Shift and the keypad do not matter: Ctrl with the "+" of either keyboard zooms in.
    switch (e.key()) {
        case Qt::Key_Plus:
        case Qt::Key_Equal: setPercent(percent_ + kStep); return true;
        case Qt::Key_Minus:
        case Qt::Key_Underscore: setPercent(percent_ - kStep); return true;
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
