// Stores a picture as the pixels the game draws: a header of its width and height (two
// 32-bit numbers in the machine's order), then its rows in Qt's RGB32 layout. Built into
// the game uncompressed, such a picture is drawn straight from the program's own pages,
// with no decoding and no copy on the heap; it holds exactly the pixels the JPEG decodes
// to, so every screen looks as before. Run by the build; its output is never checked in.
//
//     matfeud-store-picture assets/title.jpg title.rgb32
#include <QFile>
#include <QImage>
#include <QString>

#include <cstdint>
#include <cstdio>

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s PICTURE OUTPUT.rgb32\n", argv[0]);
        return 2;
    }
    const QImage picture = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_RGB32);
    if (picture.isNull()) {
        std::fprintf(stderr, "matfeud-store-picture: cannot read %s\n", argv[1]);
        return 1;
    }
    QFile out(QString::fromLocal8Bit(argv[2]));
    bool written = out.open(QIODevice::WriteOnly | QIODevice::Truncate);
    const std::uint32_t size[2] = {static_cast<std::uint32_t>(picture.width()),
                                   static_cast<std::uint32_t>(picture.height())};
    written = written && out.write(reinterpret_cast<const char*>(size), sizeof size) == sizeof size;
    const qint64 row = qint64{picture.width()} * 4;
    for (int y = 0; written && y < picture.height(); ++y)
        written = out.write(reinterpret_cast<const char*>(picture.constScanLine(y)), row) == row;
    if (!written || !out.flush()) {
        std::fprintf(stderr, "matfeud-store-picture: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
