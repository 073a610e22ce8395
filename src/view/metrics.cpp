#include "view/metrics.h"

#include "core/game.h"

#include <QApplication>
#include <QFontDatabase>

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

void installFontSubstitutes() {
    const QStringList families = QFontDatabase::families();
    const auto substitute = [&](const QString& face, const QStringList& candidates) {
        if (families.contains(face)) return;
        for (const QString& c : candidates)
            if (families.contains(c)) {
                QFont::insertSubstitution(face, c);
                return;
            }
    };
    substitute(QStringLiteral("Arial"), {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo")});
    substitute(QStringLiteral("Comic Sans MS"), {QStringLiteral("Comic Neue"), QStringLiteral("Comic Relief")});
}

}  // namespace mf
