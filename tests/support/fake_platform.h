// What the tests share: the scripted machine and a game running on it.
#pragma once

#include "core/game.h"
#include "core/scripted_platform.h"
#include "screens/ids.h"

#include <set>
#include <ostream>

// Readable QString values in test failures.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace mf::test {

using FakePlatform = ScriptedPlatform;

// A game on a fake machine, with the shorthand tests use most.
struct GameFixture {
    FakePlatform platform;
    Game game{platform};

    bool shown(ScreenId id) const { return game.isShown(id); }
    std::set<ScreenId> shownScreens() const {
        std::set<ScreenId> out;
        for (int i = 0; i < kScreenCount; ++i)
            if (shown(static_cast<ScreenId>(i))) out.insert(static_cast<ScreenId>(i));
        return out;
    }
    bool exists(ScreenId id) const { return game.instance(id) != nullptr; }
    // Reads a value without touching the screen: empty when the screen is absent.
    QString peek(ScreenId id, std::string_view control) const {
        const Instance* inst = game.instance(id);
        if (!inst) return {};
        const int i = inst->indexOf(control);
        return i < 0 ? QString() : inst->controls[static_cast<std::size_t>(i)].text;
    }
    QString peek(ControlRef c) const { return peek(c.screen, c.name); }
};

}  // namespace mf::test
