#include "view/warm_up.h"

#include "core/game.h"
#include "view/controls.h"
#include "view/first_frame.h"
#include "view/metrics.h"
#include "view/zoom.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <memory>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace mf {

WarmUp::WarmUp(std::span<const ScreenDef* const> screens) : screens_(screens) {
    if (!firstFrameWork()) return;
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

namespace {
// The warm-up's throw-away widgets and images leave free memory inside the heap, which
// the C library keeps for later unless asked: after a screen's back buffer is freed it
// keeps even blocks of megabytes there.
void giveBackFreeMemory() {
    if (!firstFrameWork()) return;
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}
}  // namespace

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
    } else {
        giveBackFreeMemory();
    }
}

void WarmUp::ready(const ScreenDef& screen, qreal devicePixelRatio) {
    // The screen's controls are built as the screen builds them, on a stand-in for the
    // screen in its colour, and drawn by their own code into a throw-away image. Their
    // lettering then lands on the same fractions of a pixel as on the screen: glyphs are
    // rendered once for each such fraction, and a glyph drawn elsewhere would be of no use.
    QWidget stage;
    setScreenColour(&stage, screen.back);
    QImage scratch;
    for (const ControlDef& c : screen.controls) {
        // Text boxes are left to their own first frame: their faces at 150% and over take
        // Qt's font cache past the size at which it starts a clean-up timer, which would
        // then wake an idle game every ten seconds.
        // Pictures are drawn from the program's own pixels, with nothing to decode: drawing
        // them here would ready nothing and only bring their pages into memory.
        if (c.kind == ControlKind::TextBox || c.kind == ControlKind::Picture) continue;
        const std::unique_ptr<QWidget> control(createControl(c, qstr(c.text), &stage));
        if (!control) continue;  // a timer
        if (auto* button = qobject_cast<ButtonWidget*>(control.get())) button->readyActivePanel(devicePixelRatio);
        const QSize pixels = control->size() * devicePixelRatio;
        if (pixels.isEmpty()) continue;
        if (scratch.width() < pixels.width() || scratch.height() < pixels.height()) {
            scratch = QImage(pixels.expandedTo(scratch.size()), QImage::Format_RGB32);
            scratch.setDevicePixelRatio(devicePixelRatio);
        }
        control->render(&scratch, QPoint(), QRegion(), QWidget::DrawChildren);
    }
}

}  // namespace mf
