// Makes the desktop icon from the title picture: the emblem, scaled smoothly to a square
// PNG of the size asked for, as the game's windows show it. Run by the build; its output
// is installed, never checked in.
//
//     matfeud-make-icon assets/title.jpg matfeud.png 256
#include "view/icon.h"

#include <QImage>
#include <QString>

#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[]) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s PICTURE OUTPUT.png SIZE\n", argv[0]);
        return 2;
    }
    const QString input = QString::fromLocal8Bit(argv[1]);
    const QString output = QString::fromLocal8Bit(argv[2]);
    const int size = std::atoi(argv[3]);
    if (size < 16 || size > 1024) {
        std::fprintf(stderr, "matfeud-make-icon: size %s is not between 16 and 1024\n", argv[3]);
        return 2;
    }
    const QImage picture(input);
    if (picture.isNull()) {
        std::fprintf(stderr, "matfeud-make-icon: cannot read %s\n", argv[1]);
        return 1;
    }
    const QImage icon = mf::iconImage(picture, size);
    if (!icon.save(output, "PNG")) {
        std::fprintf(stderr, "matfeud-make-icon: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
