// Readying the screens while the player looks at the first one: it waits for the first
// frame, so start-up never pays for it; it goes through every screen without creating a
// window or touching the game; and a new zoom sends it round again at the new sizes.
#include "fake_platform.h"
#include "saves/slots.h"
#include "screens/catalogue.h"
#include "view/view.h"
#include "view/warm_up.h"
#include "view/zoom.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace mf {
namespace {

// Generous: under the sanitizers on a busy machine, a round over every screen is slow.
constexpr int kPatienceMs = 120000;

TEST(WarmUp, WaitsForTheFirstFrameThenReadiesEveryScreenWithoutTouchingTheGame) {
    test::FakePlatform platform;
    Game game(platform, allScreens());
    View view(game, slotFilesOf(game));
    WarmUp warmUp(allScreens());
    const auto windowsBefore = QApplication::topLevelWidgets().size();

    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(warmUp.readied(), 0u) << "ran before anything was painted";

    game.start();  // the splash screen, as at start-up
    ASSERT_TRUE(QTest::qWaitFor([&] { return warmUp.done(); }, kPatienceMs));
    EXPECT_EQ(QApplication::topLevelWidgets().size(), windowsBefore + 1) << "only the splash screen has a window";

    Zoom::instance().setPercent(150);
    EXPECT_EQ(warmUp.readied(), 0u) << "a new zoom needs new sizes";
    EXPECT_TRUE(QTest::qWaitFor([&] { return warmUp.done(); }, kPatienceMs));
    Zoom::instance().setPercent(Zoom::kMin);
}

}  // namespace
}  // namespace mf
