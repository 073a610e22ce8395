#include "view/control_caches.h"

#include "view/first_frame.h"
#include "view/stored_image.h"

#include <QFontMetricsF>
#include <QHash>

#include <array>
#include <unordered_map>

namespace mf {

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

QString picturePath(Image image, int scale) {
    return QStringLiteral(":/assets/") + pictureName(image) +
           (scale == 2 ? QStringLiteral("@2x.rgb32") : QStringLiteral(".rgb32"));
}
}  // namespace

QSize pictureSize(Image image) { return image == Image::None ? QSize() : storedImageSize(picturePath(image, 1)); }

// The pixels are the program's own (stored_image.h): a picture costs nothing until a screen
// draws it, and no memory of the heap after. Each QImage is made once and shared.
QImage pictureImage(Image image, int scale) {
    static std::array<std::array<QImage, 2>, 5> made;
    const bool twice = scale == 2;
    QImage& slot = made[static_cast<std::size_t>(image)][twice ? 1 : 0];
    if (slot.isNull() && image != Image::None) {
        slot = storedImage(picturePath(image, twice ? 2 : 1));
        slot.setDevicePixelRatio(twice ? 2.0 : 1.0);
    }
    return slot;
}

}  // namespace mf
