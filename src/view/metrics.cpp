#include "view/metrics.h"

#include "core/game.h"

#include <QApplication>

#include <cmath>

namespace mf {

QFont qtFont(const Font& f, qreal zoom) {
    QFont font = f.face.empty() ? QApplication::font()
                                : QFont(qstr(f.face));
    if (f.points > 0) font.setPixelSize(static_cast<int>(std::lround(f.points * 96.0 / 72.0 * zoom)));
    else if (zoom != 1.0 && font.pointSizeF() > 0) font.setPointSizeF(font.pointSizeF() * zoom);
    else if (zoom != 1.0 && font.pixelSize() > 0) font.setPixelSize(static_cast<int>(std::lround(font.pixelSize() * zoom)));
    font.setBold(f.bold);
    return font;
}

QColor qtColour(Rgb rgb) { return rgb == kNoColour ? QColor() : QColor::fromRgb(static_cast<QRgb>(rgb)); }

// Qt tries a family's substitutes, in order, only where the family itself is not
// installed, so a player who has Arial sees Arial. Nothing here asks for the list of
// installed fonts: reading it is a third of start-up, and the first frame reads it anyway.
void installFontSubstitutes() {
    QFont::insertSubstitutions(QStringLiteral("Arial"), {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo")});
    QFont::insertSubstitutions(QStringLiteral("Comic Sans MS"), {QStringLiteral("Comic Neue"), QStringLiteral("Comic Relief")});
}

}  // namespace mf
