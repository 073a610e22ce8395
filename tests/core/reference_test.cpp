// The reference screens in play: where every navigation label leads and what it does to
// the screen it leaves, and the contender fields that must survive for the whole run.
#include "fake_platform.h"
#include "screens/catalogue.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace mf {
namespace {

using S = ScreenId;

// Looks the id up in the catalogue and falls back to "screen " plus its number when screenDef
// finds no definition, so an id of 7 prints as "screen 7".
std::string nameOf(S id) {
    const ScreenDef* def = screenDef(id);
    return def ? std::string(def->name) : "screen " + std::to_string(static_cast<int>(id));
}

// Records shows, hides and unloads in the order the game makes them.
struct Recorder : GameObserver {
    // Each entry reads "show X", "hide X" or "unload X", where X comes from nameOf, so the order
    // the game made the calls stays visible.
    std::vector<std::string> events;
    // Creation is not recorded: a screen built hidden by a touch is not a move the navigation
    // tests check.
    void created(ScreenId) override {}
    void unloaded(ScreenId id) override { events.push_back("unload " + nameOf(id)); }
    void visibilityChanged(ScreenId id, bool visible) override {
        events.push_back((visible ? "show " : "hide ") + nameOf(id));
    }
    void controlChanged(ScreenId, int) override {}
};

// ---- Navigation ------------------------------------------------------------------------

enum class Leaves { Hidden, Unloaded, HiddenFirst, Stays };
struct Move {
    S from;
    std::string_view label;
    S to;  // the screen shown afterwards (from itself when nothing happens)
    // Hidden and Unloaded expect the target shown before the left screen goes, HiddenFirst expects
    // the hide first, and Stays expects no event about either screen.
    Leaves how;
};

const Move kMoves[] = {
    // Raw pages: a ring both ways; page 3 is thrown away unless left by "Next Page".
    {S::RawRosterPage1, "Label28", S::RawHub, Leaves::Hidden},
    {S::RawRosterPage1, "Label39", S::RawRosterPage3, Leaves::Hidden},
    {S::RawRosterPage1, "Label29", S::RawRosterPage2, Leaves::Hidden},
    {S::RawRosterPage2, "Label40", S::RawHub, Leaves::Hidden},
    {S::RawRosterPage2, "Label44", S::RawRosterPage1, Leaves::Hidden},
    {S::RawRosterPage2, "Label42", S::RawRosterPage3, Leaves::Hidden},
    {S::RawRosterPage3, "Label28", S::RawHub, Leaves::Unloaded},
    {S::RawRosterPage3, "Label39", S::RawRosterPage2, Leaves::Unloaded},
    {S::RawRosterPage3, "Label29", S::RawRosterPage1, Leaves::Hidden},
    // SmackDown! pages: a line; page 1 is thrown away by either way out.
    {S::SmackDownRosterPage1, "Label28", S::SmackDownHub, Leaves::Unloaded},
    {S::SmackDownRosterPage1, "Label39", S::SmackDownRosterPage1, Leaves::Stays},
    {S::SmackDownRosterPage1, "Label29", S::SmackDownRosterPage2, Leaves::Unloaded},
    {S::SmackDownRosterPage2, "Label28", S::SmackDownHub, Leaves::Hidden},
    {S::SmackDownRosterPage2, "Label39", S::SmackDownRosterPage1, Leaves::Hidden},
    {S::SmackDownRosterPage2, "Label29", S::SmackDownRosterPage3, Leaves::Hidden},
    {S::SmackDownRosterPage3, "Label28", S::SmackDownHub, Leaves::Hidden},
    {S::SmackDownRosterPage3, "Label39", S::SmackDownRosterPage2, Leaves::HiddenFirst},
    {S::SmackDownRosterPage3, "Label29", S::SmackDownRosterPage3, Leaves::Stays},
    // The one-page Raw roster: only "Back" leads anywhere.
    {S::RawRosterOnePage, "Label28", S::SmackDownHub, Leaves::Hidden},
    {S::RawRosterOnePage, "Label39", S::RawRosterOnePage, Leaves::Stays},
    {S::RawRosterOnePage, "Label29", S::RawRosterOnePage, Leaves::Stays},
    // Champions and contenders: "Back" hides; titles, holders and placeholders do nothing.
    {S::RawChampions, "Label8", S::RawHub, Leaves::Hidden},
    {S::SmackDownChampions, "Label8", S::SmackDownHub, Leaves::Hidden},
    {S::RawContenders, "Label8", S::RawHub, Leaves::Hidden},
    {S::SmackDownContenders, "Label8", S::SmackDownHub, Leaves::Hidden},
    {S::RawChampions, "Label2", S::RawChampions, Leaves::Stays},
    {S::RawChampions, "Label9", S::RawChampions, Leaves::Stays},
    {S::SmackDownContenders, "Label9", S::SmackDownContenders, Leaves::Stays},
    {S::RawRosterPage1, "Label1", S::RawRosterPage1, Leaves::Stays},
};

// Gives each failing case a readable name, such as the from screen, the label and the target
// screen joined by spaces.
void PrintTo(const Move& m, std::ostream* os) { *os << nameOf(m.from) << " " << m.label << " to " << nameOf(m.to); }

class Navigation : public ::testing::TestWithParam<Move> {};

TEST_P(Navigation, ShowsItsTargetAndHidesOrUnloadsTheScreenLeft) {
    const Move& m = GetParam();
    test::GameFixture f;
    f.game.show(m.from);
    // The observer goes on only after the starting show, so only the click's own events are
    // recorded.
    Recorder rec;
    f.game.setObserver(&rec);
    f.click(m.from, m.label);
    // Cleared at once because rec is declared after f and is destroyed first; anything the fixture
    // does later must not reach it.
    f.game.setObserver(nullptr);

    // Only the two screens concerned: a hub's Load may touch others on the way.
    std::vector<std::string> events;
    // Kept by suffix, so for Stays, where from and to are the same screen, one name filters both
    // ways.
    for (const std::string& e : rec.events)
        if (e.ends_with(" " + nameOf(m.from)) || e.ends_with(" " + nameOf(m.to))) events.push_back(e);
    const std::string show = "show " + nameOf(m.to), hide = "hide " + nameOf(m.from), unload = "unload " + nameOf(m.from);
    switch (m.how) {
        // The vector order is the call order: for Hidden the show must come before the hide.
        case Leaves::Hidden: EXPECT_EQ(events, (std::vector{show, hide})); break;
        case Leaves::Unloaded: EXPECT_EQ(events, (std::vector{show, unload})); break;
        case Leaves::HiddenFirst: EXPECT_EQ(events, (std::vector{hide, show})); break;
        case Leaves::Stays: EXPECT_TRUE(events.empty()); break;
    }
    // Exactly one screen may be shown afterwards; a stray show of a hub touched on the way fails
    // here.
    EXPECT_EQ(f.shownScreens(), std::set<S>{m.to});
    // Only Unloaded discards the screen left; every other kind keeps its instance.
    EXPECT_EQ(f.exists(m.from), m.how != Leaves::Unloaded);
}

// Each test is named after the screen it starts on and the label it clicks.
INSTANTIATE_TEST_SUITE_P(Table, Navigation, ::testing::ValuesIn(kMoves),
                         [](const auto& info) { return nameOf(info.param.from) + "_" + std::string(info.param.label); });

// ---- Contender fields ------------------------------------------------------------------

struct Contenders {
    S hub, screen;
    // The text boxes the player types contenders into; the two brands have different boxes and
    // counts.
    std::vector<std::string_view> fields;
};
const Contenders kRawContenders{S::RawHub, S::RawContenders, {"Text1", "Text2", "Text3", "Text4"}};
const Contenders kSmackDownContenders{S::SmackDownHub, S::SmackDownContenders, {"Text1", "Text5", "Text6"}};

void PrintTo(const Contenders& c, std::ostream* os) { *os << nameOf(c.screen); }

class ContenderFields : public ::testing::TestWithParam<Contenders> {
protected:
    // Whatever the player types is kept as typed: spaces, symbols and all.
    static QString typedInto(std::string_view field) {
        // For "Text1" this gives "  Zed Ironwood & Text1 (c) ": the field's own name keeps the
        // texts apart, so two boxes swapped would fail, and the outer spaces would show any
        // trimming.
        return QStringLiteral("  Zed Ironwood & %1 (c) ").arg(QString::fromUtf8(field.data(), qsizetype(field.size())));
    }
};
INSTANTIATE_TEST_SUITE_P(Both, ContenderFields, ::testing::Values(kRawContenders, kSmackDownContenders),
                         [](const auto& info) { return info.param.screen == S::RawContenders ? "Raw" : "SmackDown"; });

TEST_P(ContenderFields, StartEmptyAndKeepWhatWasTypedThroughBackOtherScreensAndReopening) {
    const Contenders& c = GetParam();
    test::GameFixture f;
    f.game.show(c.hub);
    f.click(c.hub, "Label6");  // "No.1 Contenders"
    ASSERT_TRUE(f.shown(c.screen));
    // Every field must be empty on first opening before it is typed into.
    for (std::string_view field : c.fields) {
        EXPECT_EQ(f.peek(c.screen, field), "") << field;
        f.type(c.screen, field, typedInto(field));
    }

    f.click(c.screen, "Label8");  // "Back"
    ASSERT_TRUE(f.shown(c.hub));
    ASSERT_FALSE(f.shown(c.screen));
    // Read through the fixture while the screen is hidden, checking that "Back" hid the screen
    // rather than unloading it.
    for (std::string_view field : c.fields) EXPECT_EQ(f.peek(c.screen, field), typedInto(field)) << "while hidden";

    // Opening and leaving another screen of the hub must not disturb the hidden contenders.
    f.click(c.hub, "Label5");  // the champions and back
    f.click(c.hub == S::RawHub ? S::RawChampions : S::SmackDownChampions, "Label8");
    f.click(c.hub, "Label6");
    ASSERT_TRUE(f.shown(c.screen));
    // Read through the game itself once the screen is shown again.
    for (std::string_view field : c.fields) EXPECT_EQ(f.game.text(c.screen, field), typedInto(field)) << field;
}

TEST_P(ContenderFields, TextsWrittenBeforeTheScreenWasEverOpenedShowWhenItOpens) {
    const Contenders& c = GetParam();
    test::GameFixture f;
    f.game.show(c.hub);
    // Writing to a screen never opened creates it hidden, and it must not be shown by the write.
    for (std::string_view field : c.fields) f.game.setText(c.screen, field, typedInto(field));
    EXPECT_FALSE(f.shown(c.screen)) << "written without showing";
    // Opening it must not run anything that clears the texts written into the hidden instance.
    f.click(c.hub, "Label6");
    for (std::string_view field : c.fields) EXPECT_EQ(f.game.text(c.screen, field), typedInto(field)) << field;
}

// The SmackDown! champion boxes hold fixed names, so typed input must leave each one as it was.
TEST(ChampionBoxes, TypingChangesNone) {
    test::GameFixture f;
    f.game.show(S::SmackDownChampions);
    for (std::string_view box : {"Text1", "Text2", "Text3", "Text4", "Text5", "Text6"}) {
        // Each box's text is taken before its own typing and compared only with itself, so boxes
        // that start with different names still pass.
        const QString before = f.game.text(S::SmackDownChampions, box);
        f.type(S::SmackDownChampions, box, QStringLiteral("Zed Ironwood"));
        EXPECT_EQ(f.game.text(S::SmackDownChampions, box), before) << box;
    }
}

}  // namespace
}  // namespace mf
