// The picture generator draws each picture at its defined size and at twice that size from
// the same drawing, and the game carries both.
#include "view/control_caches.h"
#include "view/controls.h"
#include "view/icon.h"

#include <QProcess>
#include <QResource>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace mf {
namespace {

struct Picture {
    const char* name;
    Image image;
    QSize size;  // the 1x size the screens are laid out for
};
const Picture kPictures[] = {
    {"title", Image::Title, {350, 350}},
    {"raw_logo", Image::RawLogo, {280, 201}},
    {"smackdown_logo", Image::SmackDownLogo, {280, 201}},
    {"banner", Image::Banner, {282, 215}},
};

// Mean difference per channel, 0..255, between two images of one size.
double meanDifference(const QImage& a, const QImage& b) {
    const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row), q = y.pixel(col, row);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    return sum / (3.0 * x.width() * x.height());
}

TEST(Pictures, TheGeneratorDrawsEachPictureAtItsSizeAndAtTwiceItFromOneDrawing) {
    QTemporaryDir out;
    QProcess generator;
    generator.setProcessEnvironment([] {
        auto env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        return env;
    }());
    generator.start(QStringLiteral(MATFEUD_MAKE_PICTURES), {out.path()});
    ASSERT_TRUE(generator.waitForFinished(120000));
    ASSERT_EQ(generator.exitCode(), 0) << generator.readAllStandardError().toStdString();

    for (const Picture& p : kPictures) {
        SCOPED_TRACE(p.name);
        const QImage one(out.filePath(QString::fromLatin1(p.name) + QStringLiteral(".jpg")));
        const QImage two(out.filePath(QString::fromLatin1(p.name) + QStringLiteral("@2x.jpg")));
        EXPECT_EQ(one.size(), p.size);
        EXPECT_EQ(two.size(), p.size * 2);
        // The same picture, not another or a shifted one: halved, the 2x art is the 1x art
        // but for edge smoothing and the JPEG's noise.
        const QImage halved = two.scaled(p.size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        EXPECT_LT(meanDifference(halved, one), 4.0);
        EXPECT_GT(meanDifference(one, QImage(one.size(), QImage::Format_RGB32)), 4.0);  // not blank

        // What the game carries: both sizes of the checked-in art.
        EXPECT_EQ(pictureImage(p.image, 1).size(), p.size);
        EXPECT_EQ(pictureImage(p.image, 2).size(), p.size * 2);
        EXPECT_EQ(pictureImage(p.image, 2).deviceIndependentSize(), QSizeF(p.size));
    }
}

// The game carries each picture as exactly the pixels its checked-in JPEG decodes to, so
// every screen draws as it did from the JPEG; it draws them from the program's own
// read-only pages, never a copy, and knows a picture's size without its pixels.
TEST(Pictures, TheGameDrawsTheArtsOwnPixelsStraightFromTheProgram) {
    for (const Picture& p : kPictures)
        for (const int scale : {1, 2}) {
            const QString file =
                QString::fromLatin1(p.name) + (scale == 2 ? QStringLiteral("@2x.jpg") : QStringLiteral(".jpg"));
            SCOPED_TRACE(file.toStdString());
            const QImage decoded = QImage(QStringLiteral(MATFEUD_ASSETS "/") + file).convertToFormat(QImage::Format_RGB32);
            ASSERT_FALSE(decoded.isNull());
            const QImage carried = pictureImage(p.image, scale);
            ASSERT_EQ(carried.format(), QImage::Format_RGB32);
            EXPECT_EQ(carried.devicePixelRatio(), scale);
            QImage plain = carried;
            plain.setDevicePixelRatio(1.0);
            EXPECT_EQ(plain, decoded);
            // Not decoded into memory of its own: the rows are where the build put them, right
            // after the stored picture's width and height.
            const QResource stored(QStringLiteral(":/assets/") + file.chopped(4) + QStringLiteral(".rgb32"));
            EXPECT_EQ(carried.constBits(), stored.data() + 8);
        }
    for (const Picture& p : kPictures) EXPECT_EQ(pictureSize(p.image), p.size) << p.name;
    EXPECT_TRUE(pictureImage(Image::None).isNull());
    EXPECT_TRUE(pictureSize(Image::None).isEmpty());
}

// The window icon comes in each size the build stored, the smaller ones scaled from the
// 64-pixel one by the same code as the installed icon.
TEST(Pictures, TheWindowIconHoldsEverySizeTheBuildMade) {
    const QIcon icon = windowIcon();
    QList<QSize> sizes;
    for (const int size : kWindowIconSizes) sizes << QSize(size, size);
    EXPECT_EQ(icon.availableSizes(), sizes);
    const QImage largest = icon.pixmap(64).toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_GT(meanDifference(largest, QImage(largest.size(), QImage::Format_RGB32)), 4.0);  // not blank
    for (const int size : {48, 16})
        EXPECT_EQ(icon.pixmap(size).toImage().convertToFormat(QImage::Format_RGB32), iconImage(largest, size)) << size;
}

}  // namespace
}  // namespace mf
