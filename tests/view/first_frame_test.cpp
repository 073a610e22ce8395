// The first-frame work only makes screens come up sooner: turned off, every screen draws
// the same pixels, and none of the work runs.
#include "fake_platform.h"
#include "saves/slots.h"
#include "screens/catalogue.h"
#include "view/back_buffer.h"
#include "view/first_frame.h"
#include "view/view.h"
#include "view/warm_up.h"

#include <QApplication>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace mf {
namespace {

// Sets the first-frame work for one scope and puts back what it was, whatever the scope's
// checks do: the other tests of this program run after it.
struct FirstFrameWorkFor {
    explicit FirstFrameWorkFor(bool work) : before(firstFrameWork()) { setFirstFrameWork(work); }
    ~FirstFrameWorkFor() { setFirstFrameWork(before); }
    bool before;
};

// Every screen as a fresh game draws it, with the work on or off.
std::map<std::string, QImage> everyScreenDrawn(bool work) {
    const FirstFrameWorkFor set(work);
    test::FakePlatform platform;
    Game game(platform, allScreens());
    View view(game, slotFilesOf(game));
    std::map<std::string, QImage> shots;
    for (const ScreenDef* s : allScreens()) {
        game.load(s->id);
        ScreenWindow* w = view.window(s->id);
        if (!s->dialog) w->resize(1280, 1024);
        shots[std::string(s->name)] = w->grab().toImage();
    }
    return shots;
}

TEST(FirstFrameWork, OffDrawsEveryScreenTheSame) {
    const auto on = everyScreenDrawn(true);
    const auto off = everyScreenDrawn(false);
    ASSERT_EQ(on.size(), off.size());
    for (const auto& [name, shot] : on) {
        SCOPED_TRACE(name);
        EXPECT_EQ(shot, off.at(name));
    }
}

TEST(FirstFrameWork, OffRunsNoneOfIt) {
    const FirstFrameWorkFor off(false);
    test::FakePlatform platform;
    Game game(platform, allScreens());
    View view(game, slotFilesOf(game));
    WarmUp warmUp(allScreens());
    game.start();  // the splash screen, painted as at start-up
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.window(ScreenId::Splash)));
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(warmUp.readied(), 0u) << "the warm-up ran";

    QImage buffer(640, 480, QImage::Format_RGB32);
    EXPECT_FALSE(prefault(buffer)) << "the back buffer was prefaulted";
}

}  // namespace
}  // namespace mf
