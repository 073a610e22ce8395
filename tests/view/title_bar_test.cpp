// The title bar the dialogs draw themselves where no window manager draws one to the
// game's hints (Wayland). Here it is asked for on the offscreen platform.
#include "screens/catalogue.h"
#include "view/contrast.h"
#include "view/qt_platform.h"
#include "view/title_bar.h"
#include "view/zoom.h"
#include "view_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>

#include <functional>

namespace mf {
namespace {

struct OwnTitleBars {
    OwnTitleBars() { drawOwnTitleBars(true); }
    ~OwnTitleBars() {
        drawOwnTitleBars(std::nullopt);
        Zoom::instance().setPercent(Zoom::kMin);
    }
};

// Constructed before the fixture's game and windows, so every dialog gets its bar.
struct TitleBarFixture : OwnTitleBars, ViewFixture {};

// The dialog is drawn exactly as without the bar, below it, at its designed size; and the
// bar holds the whole title beside its close box, at every zoom.
TEST_F(TitleBarFixture, TheDialogKeepsItsInsideBelowAWholeTitle) {
    QApplication::setCursorFlashTime(0);
    test::FakePlatform plainPlatform;
    Game plainGame{plainPlatform, allScreens()};
    View plainView{plainGame, slotFilesOf(plainGame)};
    const ScreenDef& login = def(S::LoginDialog);
    for (const int percent : {100, 150, 200}) {
        Zoom::instance().setPercent(percent);
        ASSERT_EQ(Zoom::instance().percent(), percent) << "the offscreen display is big enough";
        SCOPED_TRACE(percent);
        ScreenWindow* dialog = shownWindow(S::LoginDialog);
        drawOwnTitleBars(false);  // for the window shown first here
        plainGame.show(S::LoginDialog);
        drawOwnTitleBars(true);
        ScreenWindow* plain = plainView.window(S::LoginDialog);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(plain));

        const auto* bar = dialog->findChild<TitleBar*>();
        ASSERT_NE(bar, nullptr);
        EXPECT_TRUE(dialog->windowFlags() & Qt::FramelessWindowHint);
        EXPECT_EQ(dialog->contentsRect().top(), bar->height());
        EXPECT_EQ(dialog->contentsRect().size(), zoomed(QRect(0, 0, px(login.width), px(login.height))).size());
        EXPECT_EQ(plain->size(), dialog->contentsRect().size());
        EXPECT_LE(bar->minimumSizeHint().width(), dialog->width()) << "\"" << login.caption << "\" is cut";
        // Each drawn while it has the keyboard, with a caret that does not blink.
        const auto drawn = [](QWidget* w, const QRect& area) {
            w->activateWindow();
            [&] { ASSERT_TRUE(QTest::qWaitForWindowActive(w)); }();
            return w->grab(area).toImage();
        };
        EXPECT_EQ(drawn(dialog, dialog->contentsRect()), drawn(plain, plain->rect()));
    }
}

// The bar reads with the keyboard in its dialog or elsewhere, and stays apart from the
// black screen round it: its colours are its own, never the dialog's black palette.
TEST_F(TitleBarFixture, TheBarReadsAndShowsWhetherItsDialogHasTheKeyboardOrNot) {
    struct Case {
        bool high, active;
        double least;
    };
    for (const Case k : {Case{false, true, 4.5}, Case{false, false, 4.5}, Case{true, true, 7}, Case{true, false, 7}}) {
        SCOPED_TRACE(testing::Message() << "high contrast " << k.high << ", active " << k.active);
        Contrast::instance().setHigh(k.high);
        const TitleBar::Colours c = TitleBar::colours(k.active);
        EXPECT_GE(contrastRatio(c.back, c.text), k.least);
        // The bar, or under high contrast its light edges, against the screen's black.
        EXPECT_GE(contrastRatio(k.high ? c.text : c.back, Qt::black), 3.0);
    }
    Contrast::instance().setHigh(false);
    EXPECT_NE(TitleBar::colours(true).back, TitleBar::colours(false).back) << "the active dialog is not told apart";

    ScreenWindow* dialog = shownWindow(S::LoginDialog);
    ScreenWindow* screen = shownWindow(S::Title);
    screen->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen));
    ASSERT_FALSE(dialog->isActiveWindow());
    auto* bar = dialog->findChild<TitleBar*>();
    ASSERT_NE(bar, nullptr);
    const QImage drawn = dialog->grab().toImage();
    EXPECT_EQ(drawn.pixelColor(2, 2), TitleBar::colours(false).back);
    EXPECT_EQ(drawn.pixelColor(0, dialog->height() - 1), TitleBar::colours(false).back) << "the frame";
    // Somewhere in the bar, its title in the inactive text colour.
    bool lettered = false;
    for (int y = 0; y < bar->height() && !lettered; ++y)
        for (int x = 0; x < bar->width() / 2 && !lettered; ++x)
            lettered = drawn.pixelColor(x, y) == TitleBar::colours(false).text;
    EXPECT_TRUE(lettered);
}

TEST_F(TitleBarFixture, ItsCloseBoxClosesTheDialogAsAFramesWould) {
    game.start();
    game.tick(S::Splash, "Timer1");
    game.click(S::Title, "Label3");
    ScreenWindow* dialog = view.window(S::LoginDialog);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    const auto* bar = dialog->findChild<TitleBar*>();
    ASSERT_NE(bar, nullptr);
    QTest::mouseClick(bar->closeBox(), Qt::LeftButton);
    EXPECT_FALSE(game.isShown(S::LoginDialog));
    EXPECT_FALSE(game.hasEnded());
}

TEST_F(TitleBarFixture, MessageBoxesShowTheirTextBelowTheBarAndCloseAsCancel) {
    QtPlatform platform;
    struct Seen {
        bool bar = false;
        int barHeight = 0, barWidth = 0, barNeeds = 0, labelTop = 0, boxWidth = 0;
    } seen;
    whenBoxUp([&seen](QMessageBox& box) {
        if (const auto* bar = box.findChild<TitleBar*>())
            seen = {true,
                    bar->height(),
                    bar->width(),
                    bar->minimumSizeHint().width(),
                    box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))->geometry().top(),
                    box.width()};
        box.accept();
    });
    platform.message(QStringLiteral("Game Saved!"));
    ASSERT_TRUE(seen.bar);
    EXPECT_GE(seen.labelTop, seen.barHeight);
    EXPECT_LE(seen.barNeeds, seen.boxWidth);
    EXPECT_EQ(seen.barWidth, seen.boxWidth);

    // A close box on a question is its Cancel, as Esc is.
    bool closedByBar = false;
    whenBoxUp([&closedByBar](QMessageBox& box) {
        if (auto* bar = box.findChild<TitleBar*>()) {
            closedByBar = true;
            QTest::mouseClick(bar->closeBox(), Qt::LeftButton);
        } else {
            box.reject();
        }
    });
    EXPECT_FALSE(platform.question(QStringLiteral("Quit?"), QStringLiteral("Quit"), QStringLiteral("Cancel")));
    EXPECT_TRUE(closedByBar);
}

}  // namespace
}  // namespace mf
