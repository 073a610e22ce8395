#include "view/controls.h"

#include "core/game.h"
#include "view/first_frame.h"
#include "view/metrics.h"
#include "view/wrap.h"
#include "view/zoom.h"

#include <QAccessible>
#include <QFontMetricsF>
#include <QHash>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>

#include <array>
#include <limits>
#include <unordered_map>

namespace mf {

namespace {
QColor backOr(Rgb rgb, const QWidget* w) {
    return rgb == kNoColour ? w->palette().color(QPalette::Window) : qtColour(rgb);
}

// The classic sunken single-line border: dark at the top and left, light at the bottom and
// right. Drawn as four one-pixel-wide rectangles, the pixels lines would cover, for a
// fraction of the work lines take: a roster page has over a hundred bordered cells.
void drawSunkenBorder(QPainter& p, const QRect& r) {
    const QColor dark(0x80, 0x80, 0x80);
    p.fillRect(QRect(r.left(), r.top(), r.width(), 1), dark);
    p.fillRect(QRect(r.left(), r.top(), 1, r.height()), dark);
    p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), Qt::white);
    p.fillRect(QRect(r.right(), r.top(), 1, r.height()), Qt::white);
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

// How wide a piece of text is in a font. The warm-up draws every caption the screens
// start with, so a screen's first frame finds its captions' widths measured instead of
// shaping each caption twice, once to measure it and once to draw it.
MeasureText widthsIn(const QFont& font) {
    if (!firstFrameWork()) return [m = QFontMetricsF(font)](const QString& text) { return m.horizontalAdvance(text); };
    // font -> text -> width; a node-based map, so the reference below stays valid. Fonts are
    // told apart by what they ask for, as Qt's own caches do: cheaper than by their key.
    struct FontHash {
        std::size_t operator()(const QFont& f) const noexcept { return qHash(f); }
    };
    static std::unordered_map<QFont, std::unordered_map<QString, qreal>, FontHash> known;
    auto& widths = known[font];
    // Captions that change as the game goes on (dates, money) would add up without end.
    if (widths.size() > 4096) widths.clear();
    return [&widths, metrics = QFontMetricsF(font)](const QString& text) {
        const auto [at, added] = widths.try_emplace(text, 0.0);
        if (added) at->second = metrics.horizontalAdvance(text);
        return at->second;
    };
}

void scaleToZoom(QPainter& p) {
    if (Zoom::instance().percent() != Zoom::kMin) p.scale(zoomFactor(), zoomFactor());
}
}  // namespace

void placeControl(QWidget* w, const ControlDef& c) {
    QRect design = pxRect(c);
    switch (c.kind) {
        case ControlKind::Line: design = lineBox(c); break;
        case ControlKind::Picture:
            if (const QImage art = pictureImage(c.image); c.autoSize && !art.isNull()) design.setSize(art.size());
            break;
        case ControlKind::TextBox: w->setFont(qtFont(c.font, zoomFactor())); break;
        default: break;
    }
    w->setGeometry(zoomed(design));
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
    if (back == kNoColour) return;
    QPalette pal = screen->palette();
    pal.setColor(QPalette::Window, qtColour(back));
    screen->setPalette(pal);
}

// ---- Clickable ------------------------------------------------------------------------

ClickableWidget::ClickableWidget(const ControlDef& def, QWidget* parent) : QWidget(parent), def_(def) {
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
    if (!hasFocus() || !window()->testAttribute(Qt::WA_KeyboardFocusChange)) return;
    // A dotted ring in the control's own text colour, inside its border, seen on any back colour.
    QPen pen(def_.fore == kNoColour ? QColor(Qt::yellow) : qtColour(def_.fore), 2, Qt::DotLine);
    p.setClipping(false);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(designArea(this)).adjusted(3, 3, -3, -3));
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

// The second press of a double-click arrives as a double-click event, which no screen
// handles: the pair is one Click, as on the platform the screens were designed for.
// Qt would otherwise treat it as a second press.
void ClickableWidget::mouseDoubleClickEvent(QMouseEvent* e) {
    pressed_ = false;
    e->accept();
}

// ---- Label ------------------------------------------------------------------------------

LabelWidget::LabelWidget(const ControlDef& def, QWidget* parent)
    : ClickableWidget(def, parent), caption_(qstr(def.text)) {
    setFont(qtFont(def.font));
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
    p.fillRect(rect(), backOr(def().back, this));
    scaleToZoom(p);
    const QRect r = designArea(this);
    const int inset = def().border ? 1 : 0;
    const QRectF area = QRectF(r).adjusted(inset, inset, -inset, -inset);
    if (!caption_.isEmpty()) {
        const QFontMetricsF fm(font());
        const CaptionLayout layout = layoutCaption(caption_, area.width(), area.height(), fm.height(), widthsIn(font()));
        const QStringList& lines = layout.lines;
        if (layout.spaceShrink > 0) {
            QFont narrowSpaces = font();
            narrowSpaces.setWordSpacing(-layout.spaceShrink);
            p.setFont(narrowSpaces);
        }
        p.setPen(def().fore == kNoColour ? QColor(Qt::black) : qtColour(def().fore));
        p.setClipRect(area);
        qreal y = area.top();
        const int flags = def().align == Align::Centre  ? Qt::AlignHCenter
                          : def().align == Align::Right ? Qt::AlignRight
                                                        : Qt::AlignLeft;
        for (const QString& l : lines) {
            if (y >= area.bottom()) break;
            p.drawText(QRectF(area.left(), y, area.width(), fm.height()), flags | Qt::AlignTop | Qt::TextDontClip, l);
            y += fm.height();
        }
        p.setClipping(false);
    }
    if (def().border) drawSunkenBorder(p, r.adjusted(0, 0, -1, -1));
    drawFocusRing(p);
}

// ---- Picture ----------------------------------------------------------------------------

namespace {
QString pictureName(Image image) {
    switch (image) {
        case Image::Title: return QStringLiteral("title");
        case Image::RawLogo: return QStringLiteral("raw_logo");
        case Image::SmackDownLogo: return QStringLiteral("smackdown_logo");
        case Image::Banner: return QStringLiteral("banner");
        case Image::None: break;
    }
    return {};
}
}  // namespace

// Each picture is decoded once, on first use, and shared by every screen that shows it.
QImage pictureImage(Image image, int scale) {
    static std::array<std::array<QImage, 2>, 5> decoded;
    const bool twice = scale == 2;
    QImage& slot = decoded[static_cast<std::size_t>(image)][twice ? 1 : 0];
    if (slot.isNull() && image != Image::None) {
        slot = QImage(QStringLiteral(":/assets/") + pictureName(image) + (twice ? QStringLiteral("@2x.jpg") : QStringLiteral(".jpg")));
        slot.setDevicePixelRatio(twice ? 2.0 : 1.0);
    }
    return slot;
}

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
    p.fillRect(rect(), backOr(def().back, this));
    scaleToZoom(p);
    // Pictures are drawn at their own pixel size, times the zoom. Where that gives a picture
    // pixel 1.5 device pixels or more (a zoom, a dense display, or both), the 2x art is
    // drawn instead of the 1x art blown up, and decoded only then.
    const qreal deviceScale = p.deviceTransform().m11();
    const QImage art = deviceScale >= 1.5 ? pictureImage(def().image, 2) : image_;
    if (!qFuzzyCompare(deviceScale, art.devicePixelRatio())) p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QPoint(0, 0), art);
    if (def().border) drawSunkenBorder(p, designArea(this).adjusted(0, 0, -1, -1));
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
    QPen pen(qtColour(def_.fore == kNoColour ? colour::black : def_.fore));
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
    p.setPen(QPen(qtColour(def_.fore == kNoColour ? colour::black : def_.fore), 1));
    p.setBrush(Qt::NoBrush);
    scaleToZoom(p);
    const QRect r = designArea(this);
    const qreal radius = std::min(r.width(), r.height()) / 4.0;
    p.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

// ---- Button -----------------------------------------------------------------------------

ButtonWidget::ButtonWidget(const ControlDef& def, const QString& caption, QWidget* parent)
    : QPushButton(caption, parent) {
    setObjectName(qstr(def.name));
    placeControl(this, def);
    setFont(qtFont(def.font));
    setAutoDefault(false);
    if (def.back != kNoColour) {
        QPalette pal = palette();
        pal.setColor(QPalette::Button, qtColour(def.back));
        setPalette(pal);
    }
}

namespace {
// Fusion keeps each button's panel in Qt's pixmap cache under, among other things, the
// identity of the palette it was drawn with. Every button has a palette object of its
// own, so no two buttons ever shared a panel, and each drew its antialiased rounded
// rectangles afresh (bench/RESULTS.md has what it cost). Palettes that hold the same
// colours are handed over as one object instead.
QPalette sharedPalette(const QPalette& palette) {
    if (!firstFrameWork()) return palette;
    static QHash<QByteArray, QPalette> palettes;
    QByteArray colours;
    for (int group = 0; group < QPalette::NColorGroups; ++group)
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const QRgb rgba = palette.color(QPalette::ColorGroup(group), QPalette::ColorRole(role)).rgba();
            colours.append(reinterpret_cast<const char*>(&rgba), sizeof rgba);
        }
    auto known = palettes.constFind(colours);
    if (known == palettes.cend()) known = palettes.insert(colours, palette);
    QPalette shared = *known;
    shared.setCurrentColorGroup(palette.currentColorGroup());
    return shared;
}
}  // namespace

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
    style()->drawControl(QStyle::CE_PushButton, &option, &p, this);

    const QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    const QFontMetricsF fm(font());
    const QStringList lines =
        wrapCaption(text(), area.width(), widthsIn(font()));
    const qreal height = fm.height() * static_cast<qreal>(lines.size());
    qreal y = area.top() + (area.height() - height) / 2;
    p.setPen(palette().color(QPalette::ButtonText));
    p.setClipRect(area);
    for (const QString& l : lines) {
        p.drawText(QRectF(area.left(), y, area.width(), fm.height()), Qt::AlignHCenter | Qt::AlignTop | Qt::TextDontClip, l);
        y += fm.height();
    }
}

// A double-click on a command button is one Click too; the release that follows finds
// the button not down and clicks nothing.
void ButtonWidget::mouseDoubleClickEvent(QMouseEvent* e) { e->accept(); }

bool isEnterKey(const QKeyEvent* e) {
    return (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
           (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// ---- Text box ---------------------------------------------------------------------------

TextBoxWidget::TextBoxWidget(const ControlDef& def, QWidget* parent) : QLineEdit(parent) {
    setObjectName(qstr(def.name));
    placeControl(this, def);
    setReadOnly(def.locked);  // locked: focus and selection, no typing
    // A loaded contender longer than Qt's default limit would be shown cut, and the next
    // edit would throw the rest away.
    setMaxLength(std::numeric_limits<int>::max());
    if (def.align == Align::Centre) setAlignment(Qt::AlignCenter);
    if (def.align == Align::Right) setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QPalette pal = palette();
    if (def.back != kNoColour) pal.setColor(QPalette::Base, qtColour(def.back));
    if (def.fore != kNoColour) pal.setColor(QPalette::Text, qtColour(def.fore));
    setPalette(pal);
    setText(qstr(def.text));
    // textChanged, not textEdited: text set through the accessibility interface changes the
    // box without a key, and must reach the game all the same.
    connect(this, &QLineEdit::textChanged, this, &TextBoxWidget::onChanged);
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

namespace {
bool keyboardSteering = false;
}
bool keyboardInUse() { return keyboardSteering; }
void setKeyboardInUse(bool inUse) { keyboardSteering = inUse; }

}  // namespace mf
