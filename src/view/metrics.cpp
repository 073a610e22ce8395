#include "view/metrics.h"

#include "core/game.h"

#include <QApplication>
#include <QFontDatabase>
#include <QHash>

#include <cmath>

namespace mf {

QFont qtFont(const Font& f, qreal zoom) {
    QFont font = f.face.empty() ? QApplication::font() : QFont(installedFace(qstr(f.face)));
    if (f.points > 0) font.setPixelSize(static_cast<int>(std::lround(f.points * 96.0 / 72.0 * zoom)));
    else if (zoom != 1.0 && font.pointSizeF() > 0) font.setPointSizeF(font.pointSizeF() * zoom);
    else if (zoom != 1.0 && font.pixelSize() > 0) font.setPixelSize(static_cast<int>(std::lround(font.pixelSize() * zoom)));
    font.setBold(f.bold);
    return font;
}

QColor qtColour(Rgb rgb) { return rgb == kNoColour ? QColor() : QColor::fromRgb(static_cast<QRgb>(rgb)); }

namespace {
// A face the screens name -> the installed family drawn in its place.
QHash<QString, QString>& standIns() {
    static QHash<QString, QString> faces;
    return faces;
}
}  // namespace

QString installedFace(const QString& face) { return standIns().value(face, face); }

// A player who has Arial sees Arial; anyone else the first installed face of the same
// metrics. The stand-in is named to Qt outright: asked for a missing family, Qt would
// first have fontconfig sort every font for a fallback, a few milliseconds before the
// first frame. The list of installed fonts is read once, and the first frame needs it anyway.
void installFontSubstitutes() {
    const QStringList installed = QFontDatabase::families();
    const auto has = [&installed](const QString& family) { return installed.contains(family, Qt::CaseInsensitive); };
    const auto standIn = [&has](const QString& face, std::initializer_list<QString> alike) {
        if (has(face)) return;
        for (const QString& family : alike)
            if (has(family)) {
                standIns().insert(face, family);
                return;
            }
    };
    standIn(QStringLiteral("Arial"), {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo")});
    standIn(QStringLiteral("Comic Sans MS"), {QStringLiteral("Comic Neue"), QStringLiteral("Comic Relief")});
}

}  // namespace mf
