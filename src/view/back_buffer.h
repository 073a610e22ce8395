// The memory a window is drawn into before it goes to the screen.
#pragma once

class QImage;

namespace mf {

// Has the kernel supply every page of the image's pixels in one call, before they are drawn.
// A new window's back buffer is fresh memory: drawn row by row, each of its pages would cost
// a page fault of its own, and in a virtual machine one fault can take 10 microseconds or
// more. On the machine the bench runs on, a 1280x1024 buffer took 15-18 ms faulted in page
// by page and 7 ms supplied at once (bench/page_faults.cpp). True when the pages were
// supplied; false where the kernel cannot (Linux before 5.14, other systems), which changes
// nothing else.
bool prefault(const QImage& pixels);

}  // namespace mf
