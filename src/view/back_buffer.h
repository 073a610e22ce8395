// The memory a window is drawn into before it goes to the screen.
#pragma once

class QImage;

namespace mf {

// Has the kernel supply every page of the image's pixels in one call, before they are drawn.
// A new window's back buffer is fresh memory: drawn row by row, each of its pages would cost
// a page fault of its own, which is dear in a virtual machine (bench/page_faults.cpp
// measures both ways; the figures are in bench/RESULTS.md). True when the pages were
// supplied; false where the kernel cannot (Linux before 5.14, other systems) or the
// first-frame work is off (first_frame.h), which changes nothing else.
bool prefault(const QImage& pixels);

}  // namespace mf
