// What the tests share: the scripted machine and a game running on it.
#pragma once

#include "core/game.h"
#include "core/scripted_platform.h"
#include "qstring_print.h"
#include "screens/catalogue.h"
#include "screens/ids.h"

#include <gtest/gtest.h>

#include <set>
#include <string_view>

namespace mf::test {

using FakePlatform = ScriptedPlatform;

// Whether the screen's table holds a control of this name. A test that names one it does
// not hold fails here, with the screen and the name: a misspelt name would otherwise read
// as empty, or as a click that does nothing, and pass every "nothing happens" check.
inline bool hasControl(ScreenId id, std::string_view control) {
    const ScreenDef* def = screenDef(id);
    if (!def) {
        ADD_FAILURE() << "no screen number " << static_cast<int>(id) << " in the catalogue";
        return false;
    }
    for (const ControlDef& c : def->controls)
        if (c.name == control) return true;
    ADD_FAILURE() << "no control \"" << control << "\" on " << def->name << " (" << def->description << ")";
    return false;
}

// A game on a fake machine, with the shorthand tests use most.
struct GameFixture {
    FakePlatform platform;
    Game game{platform, allScreens()};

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
        if (!hasControl(id, control)) return {};
        const Instance* inst = game.instance(id);
        return inst ? inst->controls[static_cast<std::size_t>(inst->indexOf(control))].text : QString();
    }
    QString peek(ControlRef c) const { return peek(c.screen, c.name); }
    // A click, a timer's tick and typing, as the player and the clock send them; a control
    // the screen does not have fails the test.
    void click(ScreenId id, std::string_view control) {
        if (hasControl(id, control)) game.click(id, control);
    }
    void tick(ScreenId id, std::string_view control) {
        if (hasControl(id, control)) game.tick(id, control);
    }
    void type(ScreenId id, std::string_view control, const QString& text) {
        if (hasControl(id, control)) game.typed(id, control, text);
    }
};

}  // namespace mf::test
