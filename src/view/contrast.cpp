#include "view/contrast.h"

#include "view/metrics.h"

#include <QKeyEvent>

#include <cmath>

namespace mf {

namespace {
// Text and strokes reach this much against what lies behind them: WCAG's enhanced level.
constexpr double kTextRatio = 7.0;

bool isLight(const QColor& c) { return relativeLuminance(c) >= 0.4; }

// A colour for a black back: itself where it already reads at kTextRatio, greys as white,
// and any other hue mixed with white just far enough, so that red stays a red and blue a blue.
QColor liftedOnBlack(const QColor& c) {
    const QColor black(Qt::black);
    if (contrastRatio(c, black) >= kTextRatio) return c;
    if (c.red() == c.green() && c.green() == c.blue()) return QColor(Qt::white);
    for (int step = 1; step <= 32; ++step) {
        const auto mix = [step](int v) { return v + (255 - v) * step / 32; };
        const QColor lifted(mix(c.red()), mix(c.green()), mix(c.blue()));
        if (contrastRatio(lifted, black) >= kTextRatio) return lifted;
    }
    return QColor(Qt::white);
}

// The brand a text colour stands for: red is Raw's, blue SmackDown!'s.
enum class Brand { None, Raw, SmackDown };
Brand brandOf(Rgb fore) {
    if (fore == colour::red) return Brand::Raw;
    if (fore == colour::blue) return Brand::SmackDown;
    return Brand::None;
}
}  // namespace

Contrast& Contrast::instance() {
    static Contrast contrast;
    return contrast;
}

void Contrast::setHigh(bool high) {
    if (high == high_) return;
    high_ = high;
    kept_.store(high_);
    emit changed();
}

void Contrast::keepIn(const QString& settingsFile) {
    // Only a value that says on or off: anything else keeps the designed colours.
    kept_.keepIn(settingsFile, [this](const QVariant& stored) {
        const QString value = stored.toString().trimmed().toLower();
        if (value == u"true" || value == u"1") setHigh(true);
        else if (value == u"false" || value == u"0") setHigh(false);
    });
}

bool Contrast::handleKey(const QKeyEvent& e) {
    const Qt::KeyboardModifiers mods = e.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    if (mods != Qt::ControlModifier || e.key() != Qt::Key_H) return false;
    setHigh(!high_);
    return true;
}

double relativeLuminance(const QColor& c) {
    const auto linear = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.red()) + 0.7152 * linear(c.green()) + 0.0722 * linear(c.blue());
}

double contrastRatio(const QColor& a, const QColor& b) {
    const double la = relativeLuminance(a), lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor highContrastScreen() { return QColor(Qt::black); }

ControlColours highContrastColours(const ControlDef& c, const QColor& screen) {
    // A light back (the hubs' yellow buttons) stays and takes black text; any other goes black.
    QColor back = screen;
    if (c.back != kNoColour) back = isLight(qtColour(c.back)) ? qtColour(c.back) : QColor(Qt::black);
    else if (c.kind == ControlKind::Button || c.kind == ControlKind::TextBox) back = QColor(Qt::black);
    const QColor designed = qtColour(c.fore == kNoColour ? colour::black : c.fore);
    const QColor text = isLight(back) ? QColor(Qt::black) : liftedOnBlack(designed);
    return {back, text, text};
}

QFont controlFont(const ControlDef& c, qreal zoom) {
    QFont font = qtFont(c.font, zoom);
    if (!highContrast()) return font;
    switch (brandOf(c.fore)) {
        case Brand::Raw: font.setUnderline(true); break;
        case Brand::SmackDown: font.setOverline(true); break;
        case Brand::None: break;
    }
    return font;
}

}  // namespace mf
