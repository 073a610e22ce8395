#include "view/title_bar.h"

#include "view/contrast.h"
#include "view/window_hints.h"
#include "view/zoom.h"

#include <QAbstractButton>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

#include <algorithm>

namespace mf {

namespace {
constexpr int kPadding = 4;  // around the title, at 100%

TitleBar::Colours barColours(const QWidget& bar) { return TitleBar::colours(bar.isActiveWindow()); }

// A cross in the bar's text colour; lit while the pointer is over it.
class CloseBox : public QAbstractButton {
public:
    explicit CloseBox(QWidget* bar) : QAbstractButton(bar) {
        setAccessibleName(QStringLiteral("Close"));
        // The keyboard closes a dialog with Esc; the box is for the pointer only.
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_Hover);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const bool lit = underMouse() || isDown();
        QPainter p(this);
        if (lit) p.fillRect(rect(), QColor(196, 43, 28));  // the usual warning red, white on it at 5.6:1
        p.setRenderHint(QPainter::Antialiasing);
        const QColor cross = lit ? QColor(Qt::white) : barColours(*parentWidget()).text;
        p.setPen(QPen(cross, std::max(1.0, 1.5 * zoomFactor()), Qt::SolidLine, Qt::RoundCap));
        const qreal arm = height() * 0.2;
        const QPointF mid = QRectF(rect()).center();
        p.drawLine(mid + QPointF(-arm, -arm), mid + QPointF(arm, arm));
        p.drawLine(mid + QPointF(-arm, arm), mid + QPointF(arm, -arm));
    }
};

// A side or the foot of the frame, in the bar's colour: a window without a frame would
// run into whatever lies behind it.
class Edge : public QWidget {
public:
    explicit Edge(TitleBar* bar) : QWidget(bar->parentWidget()), bar_(bar) {}

protected:
    void paintEvent(QPaintEvent*) override {
        const TitleBar::Colours c = barColours(*bar_);
        QPainter(this).fillRect(rect(), highContrast() ? c.text : c.back);
    }

private:
    TitleBar* bar_;
};
}  // namespace

TitleBar::TitleBar(QWidget* window) : QWidget(window), close_(new CloseBox(this)) {
    setObjectName(QStringLiteral("TitleBar"));
    // Qt drops the frameless hint beside hints for a title or buttons: the window keeps its
    // type (a dialog's) and nothing else.
    window->setWindowFlags((window->windowFlags() & Qt::WindowType_Mask) | Qt::FramelessWindowHint);
    for (QWidget*& edge : edges_) edge = new Edge(this);
    window->installEventFilter(this);
    connect(close_, &QAbstractButton::clicked, window, &QWidget::close);
    connect(&Contrast::instance(), &Contrast::changed, this, &TitleBar::repaintFrame);
    fit();
}

void TitleBar::fit() {
    QFont lettering = parentWidget()->font();
    lettering.setBold(true);
    lettering.setPointSizeF(QFont().pointSizeF() * zoomFactor());
    setFont(lettering);
    const int height = fontMetrics().height() + 2 * zoomed(kPadding);
    setFixedHeight(height);
    close_->setFixedSize(height, height);
    const int edge = std::max(1, zoomed(1));
    parentWidget()->setContentsMargins(edge, height, edge, edge);
    layOut();
}

void TitleBar::layOut() {
    const QWidget* window = parentWidget();
    const QMargins m = window->contentsMargins();
    const int w = window->width(), h = window->height();
    setGeometry(0, 0, w, height());
    close_->move(w - close_->width(), 0);
    edges_[0]->setGeometry(0, m.top(), m.left(), h - m.top());
    edges_[1]->setGeometry(w - m.right(), m.top(), m.right(), h - m.top());
    edges_[2]->setGeometry(0, h - m.bottom(), w, m.bottom());
}

void TitleBar::repaintFrame() {
    update();
    for (QWidget* edge : edges_) edge->update();
}

QRect TitleBar::titleArea() const {
    const int pad = zoomed(kPadding);
    return QRect(2 * pad, 0, width() - close_->width() - 3 * pad, height());
}

QSize TitleBar::minimumSizeHint() const {
    const int pad = zoomed(kPadding);
    return {2 * pad + fontMetrics().horizontalAdvance(window()->windowTitle()) + pad + height(), height()};
}

TitleBar::Colours TitleBar::colours(bool active) {
    // The bar's own colours, never the window's: a dialog takes its screen's palette, whose
    // window and text colours may both be black. Light text on a blue bar while the window
    // has the keyboard, on a grey one while it has not (6.5:1 and 5.5:1), either bar still
    // standing out from a black screen round it.
    if (highContrast()) return {Qt::black, Qt::white};
    if (active) return {QColor(0x1d, 0x5c, 0xb0), Qt::white};
    return {QColor(0x60, 0x60, 0x60), QColor(0xf0, 0xf0, 0xf0)};
}

void TitleBar::paintEvent(QPaintEvent*) {
    const Colours c = barColours(*this);
    QPainter p(this);
    p.fillRect(rect(), c.back);
    if (highContrast()) {
        p.setPen(c.text);
        p.drawLine(0, height() - 1, width() - 1, height() - 1);
    }
    p.setPen(c.text);
    p.drawText(titleArea(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, window()->windowTitle());
}

void TitleBar::mousePressEvent(QMouseEvent* e) {
    // The compositor moves the window: a Wayland program cannot place its windows itself.
    if (e->button() == Qt::LeftButton)
        if (QWindow* handle = window()->windowHandle()) handle->startSystemMove();
    e->accept();
}

bool TitleBar::eventFilter(QObject* watched, QEvent* e) {
    if (watched == parentWidget()) switch (e->type()) {
            case QEvent::Resize: layOut(); break;
            case QEvent::WindowTitleChange: update(); break;
            case QEvent::ActivationChange: repaintFrame(); break;
            default: break;
        }
    return QWidget::eventFilter(watched, e);
}

namespace {
std::optional<bool> ownTitleBars;
}

bool drawsOwnTitleBars() { return ownTitleBars.value_or(onWayland()); }

void drawOwnTitleBars(std::optional<bool> always) { ownTitleBars = always; }

TitleBar* addTitleBarWhereNeeded(QWidget* window) { return drawsOwnTitleBars() ? new TitleBar(window) : nullptr; }

}  // namespace mf
