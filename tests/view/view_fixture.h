// Real windows built from the tables on the offscreen platform, for the view tests.
#pragma once

#include "fake_platform.h"
#include "saves/slots.h"
#include "screens/catalogue.h"
#include "view/metrics.h"
#include "view/view.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace mf {

using S = ScreenId;

// Runs `answer` on the game's message or question box once it is up, inside the box's own
// event loop. `answer` must close the box, and before any check that may fail: a box left
// open would hold the test until its time-out, with no failure named.
inline void whenBoxUp(std::function<void(QMessageBox&)> answer) {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, answer = std::move(answer)] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            poll->stop();
            poll->deleteLater();
            answer(*box);
        }
    });
    poll->start(0);
}

struct ViewFixture : ::testing::Test {
    test::FakePlatform platform;
    Game game{platform, allScreens()};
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
