/*
 * Asks the kernel to fault in every page of an image's pixels at once with madvise, but only when
 * first-frame work is on and the platform defines MADV_POPULATE_WRITE.
 */
#include "view/back_buffer.h"

#include "view/first_frame.h"
#include <QImage>

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace mf {

bool prefault(const QImage& pixels) {
    if (!firstFrameWork()) return false;
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
    if (pixels.isNull()) return false;
    const auto start = reinterpret_cast<std::uintptr_t>(pixels.constBits());
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const std::uintptr_t from = start & ~(page - 1);  // madvise wants a page boundary
    // The length is measured from the rounded-down start: with 4096-byte pages, start 0x1010 gives
    // from 0x1000, so the first page's 0x10 lead-in bytes are covered too.
    const auto end = start + static_cast<std::uintptr_t>(pixels.sizeInBytes());
    return madvise(reinterpret_cast<void*>(from), end - from, MADV_POPULATE_WRITE) == 0;
#else
    (void)pixels;
    return false;
#endif
}

}  // namespace mf
