#include "view/warm_up.h"

#include "core/game.h"
#include "view/controls.h"
#include "view/metrics.h"
#include "view/wrap.h"
#include "view/zoom.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QTimer>

namespace mf {

WarmUp::WarmUp(std::span<const ScreenDef* const> screens) : screens_(screens) {
    QCoreApplication::instance()->installEventFilter(this);
    connect(&Zoom::instance(), &Zoom::changed, this, [this] {
        if (firstFramePainted_) restart();  // new sizes: go again from the first screen
    });
}

// The first paint event comes while the first frame is being drawn; the zero timer it
// schedules runs once that frame has gone to the screen.
bool WarmUp::eventFilter(QObject*, QEvent* e) {
    if (e->type() == QEvent::Paint && !firstFramePainted_) {
        firstFramePainted_ = true;
        QCoreApplication::instance()->removeEventFilter(this);
        restart();
    }
    return false;
}

void WarmUp::restart() {
    next_ = 0;
    if (!scheduled_) {
        scheduled_ = true;
        QTimer::singleShot(0, this, &WarmUp::step);
    }
}

// One screen per turn of the event loop, so a click or a key is never kept waiting for
// more than one screen's worth.
void WarmUp::step() {
    scheduled_ = false;
    if (done()) return;
    const QScreen* screen = QGuiApplication::primaryScreen();
    ready(*screens_[next_++], screen ? screen->devicePixelRatio() : 1.0);
    if (!done()) {
        scheduled_ = true;
        QTimer::singleShot(0, this, &WarmUp::step);
    }
}

void WarmUp::ready(const ScreenDef& screen, qreal devicePixelRatio) {
    const qreal zoom = zoomFactor();
    // Lettering is drawn as the controls draw it: their 100% face under the zoom's scale,
    // so the faces and glyphs made here are the ones their first frame asks for.
    QImage scratch(QSize(256, 64) * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
    scratch.setDevicePixelRatio(devicePixelRatio);
    QPainter p(&scratch);
    if (zoom != 1.0) p.scale(zoom, zoom);
    for (const ControlDef& c : screen.controls) {
        switch (c.kind) {
            case ControlKind::Label:
            case ControlKind::Button: {
                if (c.text.empty()) break;
                const QFont font = qtFont(c.font);
                p.setFont(font);
                const QFontMetricsF fm(font);
                for (const QString& line : wrapCaption(qstr(c.text), px(c.width), [&fm](const QString& s) {
                         return fm.horizontalAdvance(s);
                     }))
                    p.drawText(QPointF(0, fm.ascent()), line);
                break;
            }
            // Text boxes are left to their own first frame: their faces at 150% and over
            // take Qt's font cache past the size at which it starts a clean-up timer, which
            // would then wake an idle game every ten seconds.
            case ControlKind::Picture:
                pictureImage(c.image);
                if (zoom * devicePixelRatio >= 1.5) pictureImage(c.image, 2);
                break;
            default: break;
        }
    }
}

}  // namespace mf
