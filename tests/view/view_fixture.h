// Real windows built from the tables on the offscreen platform, for the view tests.
#pragma once

#include "fake_platform.h"
#include "saves/slots.h"
#include "view/metrics.h"
#include "view/view.h"

#include <QTest>

#include <gtest/gtest.h>

namespace mf {

using S = ScreenId;

struct ViewFixture : ::testing::Test {
    test::FakePlatform platform;
    Game game{platform};
    View view{game, slotFilesOf(game)};

    ScreenWindow* shownWindow(S id) {
        game.show(id);
        ScreenWindow* w = view.window(id);
        if (!def(id).dialog) w->resize(1280, 1024);  // what a maximized window gives
        [&] { ASSERT_TRUE(QTest::qWaitForWindowExposed(w)); }();
        return w;
    }
    static const ScreenDef& def(S id) { return *screenDef(id); }
    static QPoint centre(const ControlDef& c) { return pxRect(c).center(); }
};

}  // namespace mf
