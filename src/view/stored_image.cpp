/*
 * Reads pictures stored as a header of two 32-bit numbers, width then height, followed by
 * width×height RGB32 pixels. stored checks the resource against that header, and both public
 * functions go through it; storedImage wraps the resource's own bytes rather than copying them.
 */
#include "view/stored_image.h"

#include <QResource>

#include <cstdint>
#include <cstring>

namespace mf {

namespace {
struct Stored {
    QSize size;
    const uchar* pixels = nullptr;
};

Stored stored(const QString& resource) {
    const QResource file(resource);
    std::uint32_t size[2] = {};
    if (!file.isValid() || file.compressionAlgorithm() != QResource::NoCompression || file.size() < qint64{sizeof size})
        return {};
    std::memcpy(size, file.data(), sizeof size);
    // Each side must be 1 to 0x4000, and the file must hold exactly header plus pixels: a 2×3
    // picture is 8 + 2·3·4 = 32 bytes.
    if (size[0] == 0 || size[0] > 0x4000 || size[1] == 0 || size[1] > 0x4000 ||
        file.size() != qint64{sizeof size} + qint64{size[0]} * size[1] * 4)
        return {};
    return {QSize(static_cast<int>(size[0]), static_cast<int>(size[1])), file.data() + sizeof size};
}
}  // namespace

QSize storedImageSize(const QString& resource) { return stored(resource).size; }

QImage storedImage(const QString& resource) {
    const Stored picture = stored(resource);
    if (!picture.pixels) return {};
    const int w = picture.size.width();
    // Each row is w·4 bytes with no padding.
    const QImage image(picture.pixels, w, picture.size.height(), qsizetype{w} * 4, QImage::Format_RGB32);
    // Qt draws from 32-bit aligned rows only; where the build did not align them, a copy.
    return reinterpret_cast<quintptr>(picture.pixels) % 4 == 0 ? image : image.copy();
}

}  // namespace mf
