// Zoom and the 2x art on the offscreen platform: zoomed windows are their tables times the
// zoom, clicks still find their controls, the zoom keys work wherever the focus is, the
// choice is stored, and pictures drawn at two device pixels to one use the 2x art.
#include "fake_platform.h"
#include "files/settings_file.h"
#include "saves/slots.h"
#include "screens/catalogue.h"
#include "view/control_caches.h"
#include "view/controls.h"
#include "view/metrics.h"
#include "view/view.h"
#include "view/zoom.h"

#include <QFontInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace mf {
namespace {

using S = ScreenId;

struct ZoomFixture : ::testing::Test {
    test::FakePlatform platform;
    Game game{platform, allScreens()};
    View view{game, slotFilesOf(game)};

    ~ZoomFixture() override {
        Zoom::instance().setLimit(Zoom::kMax);
        Zoom::instance().setPercent(Zoom::kMin);
    }

    static QRect times(const QRect& r, int percent) {
        const auto at = [percent](int v) { return v * percent / 100; };
        return QRect(QPoint(at(r.left()), at(r.top())), QPoint(at(r.left() + r.width()) - 1, at(r.top() + r.height()) - 1));
    }
};

// Every screen, loaded before the zoom changed (hidden) or after it (created later): the
// window and each control are the table's rectangles times the zoom, and a click at a
// zoomed control's centre reaches that control.
TEST_F(ZoomFixture, ZoomedScreensAreTheirTablesTimesTheZoomAndClicksFindTheirControls) {
    for (const int percent : {200, 300}) {
        SCOPED_TRACE(percent);
        const auto screens = allScreens();
        for (std::size_t k = 0; k < screens.size(); k += 2) game.load(screens[k]->id);
        Zoom::instance().setPercent(percent);
        for (std::size_t k = 1; k < screens.size(); k += 2) game.load(screens[k]->id);

        for (const ScreenDef* s : screens) {
            SCOPED_TRACE(std::string(s->name));
            ScreenWindow* w = view.window(s->id);
            EXPECT_EQ(w->size(), times(QRect(0, 0, px(s->width), px(s->height)), percent).size());
            w->resize(1280 * percent / 100, 1024 * percent / 100);  // a maximized window at this zoom
            for (std::size_t i = 0; i < s->controls.size(); ++i) {
                const ControlDef& c = s->controls[i];
                if (c.kind == ControlKind::Timer || c.kind == ControlKind::Line || c.autoSize) continue;
                EXPECT_EQ(w->control(static_cast<int>(i))->geometry(), times(pxRect(c), percent)) << std::string(c.name);
            }
            for (const Binding& b : s->bindings) {
                if (b.event != Event::Click) continue;
                const ControlDef& c = s->controls[static_cast<std::size_t>(game.instance(s->id)->indexOf(b.control))];
                if (!c.visible) continue;
                const QWidget* hit = w->childAt(times(pxRect(c), percent).center());
                ASSERT_NE(hit, nullptr) << std::string(c.name);
                EXPECT_EQ(hit->objectName().toStdString(), std::string(c.name));
            }
        }
        Zoom::instance().setPercent(Zoom::kMin);
        for (const ScreenDef* s : screens) game.unload(s->id);
    }
}

TEST_F(ZoomFixture, TheKeysZoomInStepsWithinTheRangeWhereverTheFocusIs) {
    game.show(S::LoginDialog);
    ScreenWindow* dialog = view.window(S::LoginDialog);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    QApplication::setActiveWindow(dialog);
    auto* box = dialog->findChild<QLineEdit*>(QStringLiteral("txtUserName"));
    ASSERT_NE(box, nullptr);
    box->setFocus();
    const QSize design = dialog->size();

    struct Step {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int percent;
    };
    const Step steps[] = {
        {Qt::Key_Equal, Qt::ControlModifier, 125},
        {Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier, 150},
        {Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier, 175},
        {Qt::Key_Minus, Qt::ControlModifier, 150},
        {Qt::Key_0, Qt::ControlModifier, 100},
        {Qt::Key_Minus, Qt::ControlModifier, 100},  // not below 100%
        {Qt::Key_Equal, Qt::NoModifier, 100},       // typing, not zooming
    };
    for (const Step& s : steps) {
        QTest::keyClick(box, s.key, s.mods);
        EXPECT_EQ(Zoom::instance().percent(), s.percent) << s.key;
    }
    EXPECT_EQ(box->text(), QStringLiteral("="));  // only the plain key reached the text box
    EXPECT_EQ(dialog->size(), design);
    for (int i = 0; i < 20; ++i) QTest::keyClick(box, Qt::Key_Equal, Qt::ControlModifier);
    EXPECT_EQ(Zoom::instance().percent(), Zoom::kMax);
    EXPECT_EQ(dialog->size(), design * 4);
    const auto boxIndex = static_cast<std::size_t>(game.instance(S::LoginDialog)->indexOf("txtUserName"));
    const QFont unzoomed = qtFont(screenDef(S::LoginDialog)->controls[boxIndex].font);
    EXPECT_NEAR(QFontInfo(box->font()).pixelSize(), QFontInfo(unzoomed).pixelSize() * 4, 2);
}

TEST_F(ZoomFixture, TheZoomIsStoredAtOnceAndReadAtTheNextStart) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("matfeud/matfeud.conf"));
    Zoom::instance().keepIn(file);
    EXPECT_EQ(Zoom::instance().percent(), 100);  // nothing stored yet
    Zoom::instance().setPercent(210);            // to the nearest step
    EXPECT_EQ(QSettings(file, QSettings::IniFormat).value(QStringLiteral("view/zoomPercent")).toInt(), 200);

    Zoom::instance().setPercent(100);
    QSettings(file, QSettings::IniFormat).setValue(QStringLiteral("view/zoomPercent"), 275);
    Zoom::instance().keepIn(file);
    EXPECT_EQ(Zoom::instance().percent(), 275);
    QSettings(file, QSettings::IniFormat).setValue(QStringLiteral("view/zoomPercent"), 9000);
    Zoom::instance().keepIn(file);
    EXPECT_EQ(Zoom::instance().percent(), 400);
    Zoom::instance().keepIn({});  // the other tests store nothing
}

// The largest zoom offered on a display is the largest at which the biggest screen, every
// control taken in (833x585 at 100%), fits the display's free area; never below 100%.
TEST(ZoomLimit, TheLargestZoomIsTheLargestAtWhichTheBiggestScreenFits) {
    QSize biggest;
    for (const ScreenDef* s : allScreens()) biggest = biggest.expandedTo(designExtent(*s));
    EXPECT_EQ(biggest, QSize(833, 585));
    struct Case {
        QSize available;
        int limit;
    };
    for (const Case& k : {Case{{1920, 1080}, 175}, Case{{1920, 1023}, 150}, Case{{1280, 1024}, 150}, Case{{1024, 768}, 100},
                          Case{{800, 600}, 100}, Case{{3840, 2160}, 350}, Case{{7680, 4320}, 400}}) {
        EXPECT_EQ(Zoom::largestFitting(biggest, k.available), k.limit) << k.available.width() << "x" << k.available.height();
    }
}

// A stored zoom larger than the limit is drawn at the limit and stays stored: zooming in
// there changes nothing, and a larger display draws it again. Zooming out is a new choice.
TEST_F(ZoomFixture, AZoomTooLargeForTheDisplayIsDrawnAtTheLimitAndKeptForALargerOne) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("matfeud.conf"));
    // Read anew each time: QSettings keeps what it read of a file until the file's size or
    // time changes, and "300" written over by "125" within a tick changes neither.
    const auto stored = [&file] { return SettingsFile(file).value(QStringLiteral("view/zoomPercent")).toInt(); };
    QSettings(file, QSettings::IniFormat).setValue(QStringLiteral("view/zoomPercent"), 300);
    Zoom::instance().setLimit(175);
    Zoom::instance().keepIn(file);
    game.load(S::LoginDialog);
    ScreenWindow* dialog = view.window(S::LoginDialog);
    EXPECT_EQ(Zoom::instance().percent(), 175);
    EXPECT_EQ(dialog->size(), QSize(539, 130));  // 308x74 at 175%

    Zoom::instance().setPercent(Zoom::instance().percent() + Zoom::kStep);
    EXPECT_EQ(Zoom::instance().percent(), 175);
    EXPECT_EQ(stored(), 300);
    Zoom::instance().setLimit(Zoom::kMax);  // the window moved to a larger display
    EXPECT_EQ(Zoom::instance().percent(), 300);
    EXPECT_EQ(dialog->size(), QSize(924, 222));

    Zoom::instance().setLimit(150);
    Zoom::instance().setPercent(125);
    EXPECT_EQ(stored(), 125);
    Zoom::instance().setLimit(Zoom::kMax);
    EXPECT_EQ(Zoom::instance().percent(), 125);
    Zoom::instance().keepIn({});
}

// The limit comes from the display the game is on: the offscreen platform's 800x800 takes
// the biggest screen (833x585) at no more than 100%, so a chosen 200% is drawn at 100%
// there, before and after a window takes the keyboard.
TEST_F(ZoomFixture, TheLimitIsTakenFromTheDisplayOfTheWindowWithTheKeyboard) {
    ASSERT_EQ(QGuiApplication::primaryScreen()->availableGeometry().size(), QSize(800, 800));
    Zoom::instance().setPercent(200);
    ZoomFit fit(allScreens());
    EXPECT_EQ(Zoom::instance().limit(), 100);
    EXPECT_EQ(Zoom::instance().percent(), 100);
    game.show(S::LoginDialog);
    ScreenWindow* dialog = view.window(S::LoginDialog);
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    EXPECT_EQ(Zoom::instance().percent(), 100);
    EXPECT_EQ(dialog->size(), QSize(308, 74));
}

// The title picture drawn where one picture pixel is two device pixels, by the display's
// density or by the zoom, is the 2x art pixel for pixel; at 100% on a plain display, the 1x.
TEST_F(ZoomFixture, PicturesAtTwoDevicePixelsToAPixelUseThe2xArt) {
    struct Case {
        int percent;
        qreal dpr;
        int artScale;
    };
    for (const Case& k : {Case{100, 2.0, 2}, Case{200, 1.0, 2}, Case{100, 1.0, 1}}) {
        SCOPED_TRACE(k.percent);
        SCOPED_TRACE(k.dpr);
        Zoom::instance().setPercent(k.percent);
        game.load(S::Title);
        ScreenWindow* w = view.window(S::Title);
        QWidget* picture = nullptr;
        for (const ControlDef& c : screenDef(S::Title)->controls)
            if (c.kind == ControlKind::Picture && c.image == Image::Title) picture = w->findChild<QWidget*>(qstr(c.name));
        ASSERT_NE(picture, nullptr);
        const QImage art = pictureImage(Image::Title, k.artScale).convertToFormat(QImage::Format_RGB32);
        QImage shot(picture->size() * k.dpr, QImage::Format_RGB32);
        shot.setDevicePixelRatio(k.dpr);
        shot.fill(Qt::magenta);
        picture->render(&shot);
        ASSERT_GE(shot.width(), art.width());
        EXPECT_EQ(shot.copy(0, 0, art.width(), art.height()).convertToFormat(QImage::Format_RGB32), art);
        game.unload(S::Title);
    }
}

}  // namespace
}  // namespace mf
