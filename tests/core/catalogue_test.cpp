// One walk over every screen definition: the mistakes a table can hold and the compiler
// cannot see.
#include "core/screen_def.h"
#include "screens/catalogue.h"
#include "screens/ids.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace mf {
namespace {

// The only kinds a Click binding may target; a Click bound to any other kind fails the check
// further down.
bool takesClicks(ControlKind k) { return k == ControlKind::Label || k == ControlKind::Button || k == ControlKind::Picture; }

// Checks both ways: a definition missing from the list changes the count, and an identifier
// without a definition gives null, printed with its number.
TEST(Catalogue, HoldsEveryScreenOfTheGame) {
    EXPECT_EQ(allScreens().size(), static_cast<std::size_t>(kScreenCount));
    for (int i = 0; i < kScreenCount; ++i) EXPECT_NE(screenDef(static_cast<ScreenId>(i)), nullptr) << i;
}

TEST(Catalogue, EveryScreenDefinitionIsWellFormed) {
    std::set<std::string_view> screenNames;
    for (const ScreenDef* s : allScreens()) {
        SCOPED_TRACE(std::string(s->name));
        EXPECT_TRUE(screenNames.insert(s->name).second) << "screen name used twice";
        EXPECT_EQ(screenDef(s->id), s) << "identifier maps to another screen";
        EXPECT_FALSE(s->caption.empty());
        EXPECT_GT(s->width, 0);
        EXPECT_GT(s->height, 0);
        // Exactly one of maximized and dialog holds, so a dialog is never maximized and every
        // other screen is.
        EXPECT_EQ(s->maximized, !s->dialog) << "every screen but the dialog is maximized";

        std::set<std::string_view> controlNames;
        for (const ControlDef& c : s->controls) {
            SCOPED_TRACE(std::string(c.name));
            EXPECT_TRUE(controlNames.insert(c.name).second) << "control name used twice";
            // A timer has no box, so only its interval is checked; a line is left out of the box
            // check because it may be zero wide or zero high.
            if (c.kind == ControlKind::Timer) {
                EXPECT_GT(c.interval, 0);
            } else if (c.kind != ControlKind::Line) {
                EXPECT_TRUE(c.width > 0 && c.height > 0) << "empty box";
            }
            if (c.kind == ControlKind::Picture) {
                EXPECT_NE(c.image, Image::None);
            }
            if (c.kind == ControlKind::Label) {
                EXPECT_GT(c.font.points, 0) << "every label names its font";
            }
        }

        int loads = 0;
        // Keyed on control and event together, so one control may carry several different events.
        // Load bindings all have an empty control name, so a second Load also shows up here as a
        // duplicate.
        std::set<std::pair<std::string_view, Event>> bound;
        for (const Binding& b : s->bindings) {
            SCOPED_TRACE(std::string(b.control));
            // A binding must either call an action or run at least one step.
            EXPECT_TRUE(b.action || b.stepCount > 0) << "bound to nothing";
            EXPECT_TRUE(bound.insert({b.control, b.event}).second) << "event bound twice";
            if (b.event == Event::Load) {
                ++loads;
                EXPECT_TRUE(b.control.empty()) << "Load belongs to the screen";
                continue;
            }
            const ControlDef* target = nullptr;
            // Control names were just checked unique, so at most one control matches.
            for (const ControlDef& c : s->controls)
                if (c.name == b.control) target = &c;
            // This stops the test rather than going on, because target is dereferenced below.
            ASSERT_NE(target, nullptr) << "handler bound to a control that does not exist";
            if (b.event == Event::Click) {
                EXPECT_TRUE(takesClicks(target->kind)) << "this kind takes no click";
            } else {
                EXPECT_EQ(target->kind, ControlKind::Timer);
            }
        }
        EXPECT_LE(loads, 1);

        // A table read out to a screen reader covers cells only, each column with a header.
        EXPECT_FALSE(s->description.empty()) << "screen readers tell screens apart by it";
        for (const TableDef& t : s->tables) {
            // A table's cells must be one run of controls. For example, first 4 with 3 columns and
            // 2 rows gives end 10, so the screen needs at least 10 controls.
            const std::size_t end = t.first + static_cast<std::size_t>(t.columns * t.rows);
            ASSERT_LE(end, s->controls.size()) << "table runs past the controls";
            // Headers come either from a header row of cells or as one header per column.
            EXPECT_TRUE(t.headerRow || t.headers.size() == static_cast<std::size_t>(t.columns));
            for (std::size_t i = t.first; i < end; ++i) {
                const ControlKind k = s->controls[i].kind;
                EXPECT_TRUE(k == ControlKind::Label || k == ControlKind::TextBox) << s->controls[i].name;
            }
        }
    }
}

// A caption that is an entry on one screen ("Back Page") is one wherever it is drawn: the
// player reaches each by keyboard and hears what it does, or that it is not available.
// Labels that never show (the SmackDown! hub's slots) are no entries.
TEST(Catalogue, EveryEntryEitherActsOrSaysItIsNotAvailable) {
    // True when any Click binding on the screen names this control.
    const auto boundTo = [](const ScreenDef& s, std::string_view control) {
        return std::any_of(s.bindings.begin(), s.bindings.end(),
                           [&](const Binding& b) { return b.event == Event::Click && b.control == control; });
    };
    // Gathers every caption that acts somewhere, from labels on any screen, shown or hidden.
    std::set<std::string_view> entries;
    for (const ScreenDef* s : allScreens())
        for (const ControlDef& c : s->controls)
            if (c.kind == ControlKind::Label && !c.text.empty() && boundTo(*s, c.name)) entries.insert(c.text);
    for (const ScreenDef* s : allScreens())
        for (const ControlDef& c : s->controls) {
            SCOPED_TRACE(std::string(s->name) + " " + std::string(c.name) + " \"" + std::string(c.text) + "\"");
            const bool bound = boundTo(*s, c.name);
            // A control can't both have a handler and be marked as doing nothing.
            EXPECT_FALSE(bound && c.noAction) << "bound, yet said to do nothing";
            // Only shown labels whose caption acts elsewhere must act here too or be marked
            // noAction; hidden labels are exempt.
            if (c.kind == ControlKind::Label && c.visible && entries.contains(c.text)) {
                EXPECT_TRUE(bound || c.noAction);
            }
        }
}

}  // namespace
}  // namespace mf
