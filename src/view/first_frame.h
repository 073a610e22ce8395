// The work that makes a screen's first frame fast, and the one switch that turns it off.
//
// None of it changes a pixel: with it off, every screen looks the same and only comes up
// slower. Each piece leans on how Qt 6 works inside, which a Qt upgrade may change without
// notice; `bench/run` measures the clicks with it on and off, so a piece that stops paying
// shows up as a figure. The figures themselves are in bench/RESULTS.md.
//
// - The warm-up (warm_up.h). Once the first window is painted, each screen's controls are
//   built and drawn once into a throw-away image, a screen per turn of the event loop.
//   Relies on: Qt's font engine and glyph caches, and QPixmapCache being
//   shared by the whole process, and glyphs being cached per sub-pixel position, so a
//   control drawn at its own place warms the glyphs the screen will draw. Text boxes are
//   left out: their faces at 150% and over take Qt's font cache past the size at which it
//   starts a clean-up timer, which would then wake an idle game at intervals.
// - Handing memory back (warm_up.cpp). After the warm-up, malloc_trim(0) returns the freed
//   throw-away widgets and images to the system. Relies on: glibc keeping freed blocks,
//   even of megabytes, inside the heap unless asked.
// - The back-buffer prefault (back_buffer.h, one call from ScreenWindow::paintEvent). The
//   first frame into a new back buffer has the kernel supply all its pages in one
//   madvise(MADV_POPULATE_WRITE) instead of a fault per page. Relies on: the raster
//   backing store's paint device being a QImage, and on a new buffer being told from the
//   last one by its address and its size together (a new one may start at the same
//   address); Linux 5.14 or later, else it does nothing.
// - The caption-width cache (control_caches.cpp, widthsIn). Widths of captions are kept
//   per font and text, so a caption the warm-up measured is not shaped again to be measured.
//   Relies on: qHash(QFont) and QFont's == telling fonts apart as Qt's own caches do.
// - The button-panel cache (control_caches.cpp, sharedPalette). Buttons whose palettes hold
//   the same colours are drawn with one palette object. Relies on: the Fusion style keying the
//   panels it keeps in QPixmapCache by the palette's identity (cacheKey), not its colours.
#pragma once

namespace mf {

// The environment variable that turns all of the above off when set to "off".
inline constexpr char kFirstFrameWorkVariable[] = "MATFEUD_FIRST_FRAME_WORK";

// Whether the first-frame work is on. Read from the environment once, the first time it is
// asked, which is while the first window is made.
bool firstFrameWork();

// For tests, which compare a screen drawn with the work on and off in one process.
void setFirstFrameWork(bool on);

}  // namespace mf
