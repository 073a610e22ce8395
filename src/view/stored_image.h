// Pictures the build stores as the pixels they are drawn with (assets/store_picture.cpp):
// their width and height, then their rows of RGB32 pixels, built into the program
// uncompressed. They are drawn straight from the program's read-only pages: nothing to
// decode before they are drawn, and no copy on the heap after.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace mf {

// The stored picture behind a resource path, over the program's own pixels; a null image
// where there is none, or it is not one the build stored.
QImage storedImage(const QString& resource);
// Its size, read from its header alone; empty where there is none.
QSize storedImageSize(const QString& resource);

}  // namespace mf
