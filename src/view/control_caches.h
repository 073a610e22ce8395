// What the widgets keep from one drawing to the next, shared by every screen: captions'
// widths, button palettes and the pictures' art. The first two are first-frame work (see
// first_frame.h) and are bypassed when it is off.
#pragma once

#include "core/screen_def.h"
#include "view/wrap.h"

#include <QFont>
#include <QImage>
#include <QPalette>

namespace mf {

// How wide a piece of text is in the font, measured once per font and text.
MeasureText widthsIn(const QFont& font);

// The one palette object for every palette that holds the same colours.
QPalette sharedPalette(const QPalette& palette);

// A picture's art at 1x or 2x (scale 1 or 2), drawn from the pixels built into the program.
QImage pictureImage(Image image, int scale = 1);
// Its size at 1x, read from the stored picture's header without touching its pixels.
QSize pictureSize(Image image);

}  // namespace mf
