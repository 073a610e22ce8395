// Where twips become pixels and definition fonts and colours become Qt's.
#pragma once

#include "core/screen_def.h"

#include <QColor>
#include <QFont>
#include <QRect>

namespace mf {

// 15 twips to a logical pixel (96 DPI); Qt's high-DPI scaling takes it from there.
constexpr int px(int twips) { return twips >= 0 ? (twips + 7) / 15 : -((-twips + 7) / 15); }
inline QRect pxRect(const ControlDef& c) { return {px(c.left), px(c.top), px(c.width), px(c.height)}; }

// Sizes in points at 96 DPI: every size the screens use (15.75, 21.75, ...) is a whole pixel.
// Zoomed, the pixel size is scaled and rounded.
QFont qtFont(const Font& f, qreal zoom = 1.0);
QColor qtColour(Rgb rgb);

// Arial and Comic Sans MS are rarely on Linux: map them to metric-compatible faces.
void installFontSubstitutes();
// The family drawn for a face the screens name: itself, or its stand-in.
QString installedFace(const QString& face);

}  // namespace mf
