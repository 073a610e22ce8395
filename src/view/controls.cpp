#include "view/controls.h"

#include "core/game.h"
#include "view/contrast.h"
#include "view/control_caches.h"
#include "view/keyboard.h"
#include "view/metrics.h"
#include "view/screen_window.h"
#include "view/wrap.h"
#include "view/zoom.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyleOptionButton>
#include <QToolTip>

#include <limits>
#include <utility>

namespace mf {

namespace {
QColor backOr(Rgb rgb, const QWidget* w) { return rgb == kNoColour ? w->palette().color(QPalette::Window) : qtColour(rgb); }

// A single-line border, one colour at the top and left and one at the bottom and right.
// Drawn as four one-pixel-wide rectangles, the pixels lines would cover, for a fraction of
// the work lines take: a roster page has over a hundred bordered cells.
void drawEdges(QPainter& p, const QRect& r, const QColor& topLeft, const QColor& bottomRight) {
    p.fillRect(QRect(r.left(), r.top(), r.width(), 1), topLeft);
    p.fillRect(QRect(r.left(), r.top(), 1, r.height()), topLeft);
    p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), bottomRight);
    p.fillRect(QRect(r.right(), r.top(), 1, r.height()), bottomRight);
}

// What a control is drawn in with high contrast on, in front of its screen's colour.
ControlColours coloursOf(const QWidget* w, const ControlDef& c) {
    return highContrastColours(c, w->palette().color(QPalette::Window));
}

// The colour a line or a frame is drawn in.
QColor strokeOf(const QWidget* w, const ControlDef& c) {
    return highContrast() ? coloursOf(w, c).edge : qtColour(c.fore == kNoColour ? colour::black : c.fore);
}

// The back a label or picture fills its box with.
QColor fillOf(const QWidget* w, const ControlDef& c) { return highContrast() ? coloursOf(w, c).back : backOr(c.back, w); }

void drawFlatBorder(QPainter& p, const QRect& r, const QColor& colour) { drawEdges(p, r, colour, colour); }

// Under high contrast a control's border is its edge colour all round; else the classic
// sunken one, dark at the top and left, light at the bottom and right.
void drawBorder(QPainter& p, const QRect& r, const QWidget* w, const ControlDef& c) {
    if (highContrast()) drawFlatBorder(p, r, coloursOf(w, c).edge);
    else drawEdges(p, r, QColor(0x80, 0x80, 0x80), Qt::white);
}

// The widget's rectangle at 100%, in its own coordinates: what its drawing is laid out in.
// Zoomed, the painter scales it to the widget, lines and lettering alike.
QRect designArea(const QWidget* w) {
    if (Zoom::instance().percent() == Zoom::kMin) return w->rect();
    const qreal z = zoomFactor();
    return QRect(0, 0, qRound(w->width() / z), qRound(w->height() / z));
}

// The box a line's widget takes: the segment's bounding box and half its pen all round.
QRect lineBox(const ControlDef& c) {
    const int half = (c.penWidth + 1) / 2;
    const QRect box = QRect(QPoint(px(c.left), px(c.top)), QPoint(px(c.width), px(c.height))).normalized();
    return box.adjusted(-half, -half, half + 1, half + 1);
}

// Where the keyboard has brought the focus: a dotted ring inside the control's edge. In the
// designed colours it is dotted black on white, one of which stands out against any colour
// behind it (4.5:1 or more); under high contrast, dots in the control's own edge colour.
bool showsKeyboardFocus(const QWidget* w) { return w->hasFocus() && w->window()->testAttribute(Qt::WA_KeyboardFocusChange); }
void drawKeyboardRing(QPainter& p, const QRectF& r, const QColor& highContrastEdge) {
    p.setClipping(false);
    p.setBrush(Qt::NoBrush);
    if (highContrast()) {
        p.setPen(QPen(highContrastEdge, 2, Qt::DotLine));
    } else {
        p.setPen(QPen(Qt::white, 2));
        p.drawRect(r);
        p.setPen(QPen(Qt::black, 2, Qt::DotLine));
    }
    p.drawRect(r);
}

void scaleToZoom(QPainter& p) {
    if (Zoom::instance().percent() != Zoom::kMin) p.scale(zoomFactor(), zoomFactor());
}
}  // namespace

namespace {
// Where a control's widget stands at 100%.
QRect designBox(const ControlDef& c) {
    if (c.kind == ControlKind::Line) return lineBox(c);
    QRect design = pxRect(c);
    if (c.kind == ControlKind::Picture && c.autoSize)
        if (const QSize art = pictureSize(c.image); !art.isEmpty()) design.setSize(art);
    return design;
}
}  // namespace

void placeControl(QWidget* w, const ControlDef& c) {
    if (c.kind == ControlKind::TextBox) w->setFont(controlFont(c, zoomFactor()));
    // Below the window's own title bar, where it draws one (see title_bar.h).
    const QPoint inside = w->parentWidget() ? w->parentWidget()->contentsRect().topLeft() : QPoint();
    w->setGeometry(zoomed(designBox(c)).translated(inside));
}

QSize designExtent(const ScreenDef& s) {
    QRect area(0, 0, px(s.width), px(s.height));
    for (const ControlDef& c : s.controls)
        if (const QRect box = designBox(c); c.kind != ControlKind::Timer && box.right() >= 0 && box.bottom() >= 0)
            area |= QRect(QPoint(0, 0), box.bottomRight());
    return area.size();
}

QWidget* createControl(const ControlDef& c, const QString& text, QWidget* parent) {
    switch (c.kind) {
        case ControlKind::Label: {
            auto* label = new LabelWidget(c, parent);
            label->setCaption(text);
            return label;
        }
        case ControlKind::Picture: return new PictureWidget(c, parent);
        case ControlKind::Line: return new LineWidget(c, parent);
        case ControlKind::Shape: return new ShapeWidget(c, parent);
        case ControlKind::Button: return new ButtonWidget(c, text, parent);
        case ControlKind::TextBox: {
            auto* box = new TextBoxWidget(c, parent);
            box->setValue(text);
            return box;
        }
        case ControlKind::Timer: break;
    }
    return nullptr;
}

void setScreenColour(QWidget* screen, Rgb back) {
    if (back == kNoColour && !highContrast()) {
        if (screen->testAttribute(Qt::WA_SetPalette)) screen->setPalette(QPalette());  // the platform's again
        return;
    }
    QPalette pal = screen->palette();
    pal.setColor(QPalette::Window, highContrast() ? highContrastScreen() : qtColour(back));
    screen->setPalette(pal);
}

// ---- Presses ----------------------------------------------------------------------------

namespace {
// Which control each of the last two presses went to, the second half of a double-click
// counted as a press. Qt pairs presses by time and place alone, across controls and
// windows: a double-click is only one when both halves went to the same control.
class PressHistory : public QObject {
public:
    using QObject::QObject;
    bool previousWentTo(const QWidget* w) const { return previous_.target == w; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        // Each press reaches its window once as a press, and then the control under it,
        // which sees the second press of a double-click as a double-click instead. A press
        // a control leaves goes on to its parent: the first control to see it is the one.
        const auto type = e->type();
        if (type == QEvent::MouseButtonPress && watched->isWindowType()) {
            previous_ = current_;
            current_ = {};
        } else if ((type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) && watched->isWidgetType() &&
                   !current_.seen) {
            current_ = {static_cast<QWidget*>(watched), true};
        }
        return false;
    }

private:
    struct Press {
        QPointer<QWidget> target;
        bool seen = false;
    };
    Press previous_, current_;
};

PressHistory* pressHistory() {
    static QPointer<PressHistory> history;
    if (!history && qApp) {
        history = new PressHistory(qApp);
        qApp->installEventFilter(history);
    }
    return history;
}
}  // namespace

bool secondHalfOfADoubleClick(const QWidget* control) {
    const PressHistory* history = pressHistory();
    return history && history->previousWentTo(control);
}

void restyleControl(QWidget* w, const ControlDef& c) {
    switch (c.kind) {
        case ControlKind::Label:
        case ControlKind::Button: w->setFont(controlFont(c)); break;
        case ControlKind::TextBox:
            w->setFont(controlFont(c, zoomFactor()));
            static_cast<TextBoxWidget*>(w)->restyle();
            break;
        default: break;
    }
    w->update();
}

// ---- Clickable ------------------------------------------------------------------------

ClickableWidget::ClickableWidget(const ControlDef& def, QWidget* parent) : QWidget(parent), def_(def) {
    pressHistory();
    setObjectName(qstr(def.name));
    placeControl(this, def);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ClickableWidget::setClickHandler(std::function<void()> onClick) {
    onClick_ = std::move(onClick);
    // Tab focus only: a pointer click leaves the focus where it was, as it always did.
    setFocusPolicy(onClick_ ? Qt::TabFocus : Qt::NoFocus);
}

void ClickableWidget::keyPressEvent(QKeyEvent* e) {
    const bool space = e->key() == Qt::Key_Space && e->modifiers() == Qt::NoModifier;
    if ((space || isEnterKey(e)) && isClickable()) {
        e->accept();
        press();
        return;
    }
    QWidget::keyPressEvent(e);
}

void ClickableWidget::drawFocusRing(QPainter& p) const {
    if (showsKeyboardFocus(this))
        drawKeyboardRing(p, QRectF(designArea(this)).adjusted(3, 3, -3, -3), coloursOf(this, def_).edge);
}

void ClickableWidget::mousePressEvent(QMouseEvent* e) {
    pressed_ = e->button() == Qt::LeftButton;
    e->accept();
}

void ClickableWidget::mouseReleaseEvent(QMouseEvent* e) {
    // Like a button: the click counts when the press and the release are both inside.
    const bool click = pressed_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    pressed_ = false;
    e->accept();
    if (click) press();
}

bool ClickableWidget::event(QEvent* e) {
    if (e->type() != QEvent::ToolTip) return QWidget::event(e);
    const auto* screen = qobject_cast<const ScreenWindow*>(window());
    QString holds = screen ? screen->controlState(this) : QString();
    if (holds.isEmpty()) return QWidget::event(e);
    // A value read from a save may be as long as a line of one: the tooltip stays a line.
    constexpr qsizetype kLongest = 160;
    if (holds.size() > kLongest)
        holds = holds.left(holds[kLongest - 2].isHighSurrogate() ? kLongest - 2 : kLongest - 1) + QChar(0x2026);
    const QString name = def().accessibleName.empty() ? accessibleText() : qstr(def().accessibleName);
    // Shown, never read as markup; in the size of the zoomed screens.
    const QString html = QStringLiteral("<p style=\"white-space:pre; font-size:%1pt\">%2</p>")
                             .arg(QToolTip::font().pointSizeF() * zoomFactor())
                             .arg((name + QStringLiteral(": ") + holds).toHtmlEscaped());
    QToolTip::showText(static_cast<QHelpEvent*>(e)->globalPos(), html, this);
    return true;
}

// The second press of a double-click arrives as a double-click event, which no screen
// handles: the pair is one Click, as on the platform the screens were designed for.
// Qt would otherwise treat it as a second press. When the press before went to another
// control or window, this one is a press of its own, however soon it came.
void ClickableWidget::mouseDoubleClickEvent(QMouseEvent* e) {
    if (!secondHalfOfADoubleClick(this)) return mousePressEvent(e);
    pressed_ = false;
    e->accept();
}

// ---- Label ------------------------------------------------------------------------------

LabelWidget::LabelWidget(const ControlDef& def, QWidget* parent) : ClickableWidget(def, parent), caption_(qstr(def.text)) {
    setFont(controlFont(def));
}

void LabelWidget::setCaption(const QString& caption) {
    if (caption == caption_) return;
    caption_ = caption;
    update();
    if (QAccessible::isActive()) {
        QAccessibleEvent ev(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&ev);
    }
}

void LabelWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), fillOf(this, def()));
    scaleToZoom(p);
    const QRect r = designArea(this);
    const int inset = def().border ? 1 : 0;
    const QRectF area = QRectF(r).adjusted(inset, inset, -inset, -inset);
    if (!caption_.isEmpty()) {
        const QFontMetricsF fm(font());
        const CaptionLayout layout = layoutCaption(caption_, area.width(), area.height(), fm.height(), widthsIn(font()));
        const QStringList& lines = layout.lines;
        // The font's own overline lies at the top of the line, on the border of a cell whose
        // text starts there: it is drawn lower, over the capitals, where it shows.
        const bool overline = font().overline();
        QFont drawn = font();
        drawn.setOverline(false);
        if (layout.spaceShrink > 0) drawn.setWordSpacing(-layout.spaceShrink);
        if (overline || layout.spaceShrink > 0) p.setFont(drawn);
        if (highContrast()) p.setPen(coloursOf(this, def()).text);
        else p.setPen(def().fore == kNoColour ? QColor(Qt::black) : qtColour(def().fore));
        p.setClipRect(area);
        qreal y = area.top();
        const int flags = def().align == Align::Centre  ? Qt::AlignHCenter
                          : def().align == Align::Right ? Qt::AlignRight
                                                        : Qt::AlignLeft;
        // A line of spaces shows nothing unless the font draws a line through or under it (the
        // overline above is drawn only over letters); laying it out would cost the splash
        // screen's first frame a third of its lettering.
        const bool decorated = p.font().underline() || p.font().strikeOut();
        for (const QString& l : lines) {
            if (y >= area.bottom()) break;
            if (decorated || l.count(QLatin1Char(' ')) != l.size()) {
                const QRectF line(area.left(), y, area.width(), fm.height());
                QRectF inked;
                p.drawText(line, flags | Qt::AlignTop | Qt::TextDontClip, l, &inked);
                if (overline && !l.trimmed().isEmpty()) {
                    // Midway between the line's top and its capitals, a line's width clear of the top.
                    const qreal thickness = qMax<qreal>(1.0, fm.lineWidth());
                    const qreal top = y + qMax(thickness, (fm.ascent() - fm.capHeight() - thickness) / 2);
                    p.fillRect(QRectF(inked.left(), top, inked.width(), thickness), p.pen().color());
                }
            }
            y += fm.height();
        }
        p.setClipping(false);
    }
    if (def().border) drawBorder(p, r.adjusted(0, 0, -1, -1), this, def());
    drawFocusRing(p);
}

// ---- Picture ----------------------------------------------------------------------------

PictureWidget::PictureWidget(const ControlDef& def, QWidget* parent)
    : ClickableWidget(def, parent), image_(pictureImage(def.image)) {
    setAccessibleName(accessibleText());
}

QString PictureWidget::accessibleText() const {
    switch (def().image) {
        case Image::Title: return QStringLiteral("Matfeud emblem");
        // The logos are how a brand is picked: a screen reader says which brand, no more.
        case Image::RawLogo: return QStringLiteral("Raw");
        case Image::SmackDownLogo: return QStringLiteral("SmackDown!");
        case Image::Banner: return QStringLiteral("Promotion banner");
        case Image::None: break;
    }
    return {};
}

void PictureWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), fillOf(this, def()));
    scaleToZoom(p);
    // Pictures are drawn at their own pixel size, times the zoom. Where that gives a picture
    // pixel 1.5 device pixels or more (a zoom, a dense display, or both), the 2x art is
    // drawn instead of the 1x art blown up, and decoded only then.
    const qreal deviceScale = p.deviceTransform().m11();
    const QImage art = deviceScale >= 1.5 ? pictureImage(def().image, 2) : image_;
    if (!qFuzzyCompare(deviceScale, art.devicePixelRatio())) p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QPoint(0, 0), art);
    if (def().border) drawBorder(p, designArea(this).adjusted(0, 0, -1, -1), this, def());
    drawFocusRing(p);
}

// ---- Line and shape ---------------------------------------------------------------------

LineWidget::LineWidget(const ControlDef& def, QWidget* parent) : QWidget(parent), def_(def) {
    setObjectName(qstr(def.name));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    placeControl(this, def);
}

void LineWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QPen pen(strokeOf(this, def_));
    pen.setWidth(def_.penWidth);
    pen.setCapStyle(Qt::FlatCap);
    p.setPen(pen);
    scaleToZoom(p);
    const QPoint origin = lineBox(def_).topLeft();
    p.drawLine(QPoint(px(def_.left), px(def_.top)) - origin, QPoint(px(def_.width), px(def_.height)) - origin);
}

ShapeWidget::ShapeWidget(const ControlDef& def, QWidget* parent) : QWidget(parent), def_(def) {
    setObjectName(qstr(def.name));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    placeControl(this, def);
}

void ShapeWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(strokeOf(this, def_), 1));
    p.setBrush(Qt::NoBrush);
    scaleToZoom(p);
    const QRect r = designArea(this);
    const qreal radius = std::min(r.width(), r.height()) / 4.0;
    p.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

// ---- Button -----------------------------------------------------------------------------

ButtonWidget::ButtonWidget(const ControlDef& def, const QString& caption, QWidget* parent)
    : QPushButton(caption, parent), def_(def) {
    setObjectName(qstr(def.name));
    pressHistory();
    placeControl(this, def);
    setFont(controlFont(def));
    setAutoDefault(false);
    if (def.back != kNoColour) {
        QPalette pal = palette();
        pal.setColor(QPalette::Button, qtColour(def.back));
        setPalette(pal);
    }
}

QStyleOptionButton ButtonWidget::panelOption() const {
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    option.rect = designArea(this);
    option.palette = sharedPalette(option.palette);
    return option;
}

// Drawn out of sight, the button is in no active window; its screen's window will be.
void ButtonWidget::readyActivePanel(qreal devicePixelRatio) const {
    QStyleOptionButton option = panelOption();
    option.state |= QStyle::State_Active;
    QImage scratch(size() * devicePixelRatio, QImage::Format_RGB32);
    scratch.setDevicePixelRatio(devicePixelRatio);
    QPainter p(&scratch);
    scaleToZoom(p);
    style()->drawControl(QStyle::CE_PushButton, &option, &p, this);
}

void ButtonWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QStyleOptionButton option = panelOption();
    scaleToZoom(p);
    QColor ink = palette().color(QPalette::ButtonText);
    if (highContrast()) ink = drawHighContrastPanel(p, option.rect);
    else style()->drawControl(QStyle::CE_PushButton, &option, &p, this);

    const QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    const QFontMetricsF fm(font());
    const QStringList lines = wrapCaption(text(), area.width(), widthsIn(font()));
    const qreal height = fm.height() * static_cast<qreal>(lines.size());
    qreal y = area.top() + (area.height() - height) / 2;
    p.setPen(ink);
    p.setClipRect(area);
    for (const QString& l : lines) {
        p.drawText(QRectF(area.left(), y, area.width(), fm.height()), Qt::AlignHCenter | Qt::AlignTop | Qt::TextDontClip, l);
        y += fm.height();
    }
    if (showsKeyboardFocus(this)) drawKeyboardRing(p, QRectF(option.rect).adjusted(3, 3, -3, -3), ink);
}

// A flat panel in the button's colours, edged in its text colour, the colours swapped while
// it is held down.
// Fusion would edge it in a shade of the back colour, which on black is no edge at all.
QColor ButtonWidget::drawHighContrastPanel(QPainter& p, const QRect& r) const {
    ControlColours colours = coloursOf(this, def_);
    if (isDown()) std::swap(colours.back, colours.text);
    p.fillRect(r, colours.back);
    drawFlatBorder(p, r.adjusted(0, 0, -1, -1), colours.text);
    return colours.text;
}

// A double-click on a command button is one Click too; the release that follows finds
// the button not down and clicks nothing. A press soon after one on another control is a
// press of its own.
void ButtonWidget::mouseDoubleClickEvent(QMouseEvent* e) {
    if (!secondHalfOfADoubleClick(this)) return QPushButton::mousePressEvent(e);
    e->accept();
}

// ---- Text box ---------------------------------------------------------------------------

TextBoxWidget::TextBoxWidget(const ControlDef& def, QWidget* parent) : QLineEdit(parent), def_(def) {
    setObjectName(qstr(def.name));
    placeControl(this, def);
    setReadOnly(def.locked);  // locked: focus and selection, no typing
    // A loaded contender longer than Qt's default limit would be shown cut, and the next
    // edit would throw the rest away.
    setMaxLength(std::numeric_limits<int>::max());
    if (def.align == Align::Centre) setAlignment(Qt::AlignCenter);
    if (def.align == Align::Right) setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    restyle();
    setText(qstr(def.text));
    // textChanged, not textEdited: text set through the accessibility interface changes the
    // box without a key, and must reach the game all the same.
    connect(this, &QLineEdit::textChanged, this, &TextBoxWidget::onChanged);
}

void TextBoxWidget::restyle() {
    if (testAttribute(Qt::WA_SetPalette)) setPalette(QPalette());  // from the designed colours again
    QPalette pal = palette();
    if (highContrast()) {
        const ControlColours colours = coloursOf(this, def_);
        pal.setColor(QPalette::Base, colours.back);
        pal.setColor(QPalette::Text, colours.text);
        pal.setColor(QPalette::Highlight, colours.text);  // selected text: the colours swapped
        pal.setColor(QPalette::HighlightedText, colours.back);
    } else {
        if (def_.back != kNoColour) pal.setColor(QPalette::Base, qtColour(def_.back));
        if (def_.fore != kNoColour) pal.setColor(QPalette::Text, qtColour(def_.fore));
    }
    setPalette(pal);
}

// Under high contrast the box is edged in its text colour, twice as thick with the focus:
// Fusion's frame is a shade of the screen colour, which on black is no edge at all.
void TextBoxWidget::paintEvent(QPaintEvent* e) {
    QLineEdit::paintEvent(e);
    const bool ring = showsKeyboardFocus(this) && !highContrast();
    if (!highContrast() && !ring) return;
    QPainter p(this);
    if (ring) return drawKeyboardRing(p, QRectF(rect()).adjusted(2, 2, -2, -2), QColor());
    const QColor edge = coloursOf(this, def_).edge;
    drawFlatBorder(p, rect(), edge);
    if (hasFocus()) drawFlatBorder(p, rect().adjusted(1, 1, -1, -1), edge);
}

// Reached by Tab, a line edit selects its text. A screen reader then hears the selection and,
// with the focus, the box and its text again; while one listens, the text is not selected,
// and is read once. Without one the box selects as it always did.
void TextBoxWidget::focusInEvent(QFocusEvent* e) {
    const Qt::FocusReason r = e->reason();
    if (QAccessible::isActive() && (r == Qt::TabFocusReason || r == Qt::BacktabFocusReason)) {
        QFocusEvent unselecting(e->type(), Qt::OtherFocusReason);
        return QLineEdit::focusInEvent(&unselecting);
    }
    QLineEdit::focusInEvent(e);
}

void TextBoxWidget::setValue(const QString& value) {
    if (value == text()) return;
    settingValue_ = true;
    setText(value);
    settingValue_ = false;
}

void TextBoxWidget::onChanged(const QString& changed) {
    if (settingValue_) return;
    const QString clean = oneLine(changed);
    if (clean != changed) {
        const int cursor = cursorPosition();
        settingValue_ = true;
        setText(clean);
        settingValue_ = false;
        setCursorPosition(cursor);
    }
    emit typed(clean);
}

}  // namespace mf
