// What a screen reader is told beyond the controls themselves: what a screen says of itself
// when it opens, the changes a sighted player sees on a screen that stays, and the menu
// entries that have nothing behind them.
#include "fake_platform.h"
#include "screens/fields.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

namespace mf {
namespace {

using S = ScreenId;

// Records what the game announces, and where.
struct Listener : GameObserver {
    std::vector<std::pair<S, QString>> heard;
    void created(ScreenId) override {}
    void unloaded(ScreenId) override {}
    void visibilityChanged(ScreenId, bool) override {}
    void controlChanged(ScreenId, int) override {}
    void announced(ScreenId id, const QString& text) override { heard.emplace_back(id, text); }
};

struct Spoken : test::GameFixture {
    Listener listener;
    Spoken() { game.setObserver(&listener); }
    // A new game on the given brand, started on Saturday 1/2/2027.
    void newGame(std::string_view logo) {
        platform.todayValue = {2027, 1, 2};
        game.start();
        tick(S::Splash, "Timer1");
        click(S::Title, "Label3");
        type(S::LoginDialog, "txtUserName", QStringLiteral("Ada Quill"));
        click(S::LoginDialog, "cmdOK");
        click(S::BrandChoice, logo);
        listener.heard.clear();
    }
};

TEST(Spoken, AHubOpensWithItsBalanceDayAndController) {
    Spoken raw;
    raw.newGame("Picture1");
    EXPECT_EQ(raw.game.spokenState(S::RawHub),
              "Balance $40000000, Saturday 2 January 2027, Raw is under control of Ada Quill");
    Spoken smackDown;
    smackDown.newGame("Picture2");
    EXPECT_EQ(smackDown.game.spokenState(S::SmackDownHub),
              "Balance $40000000, Saturday 2 January 2027, Smackdown! is under control of Ada Quill");
    EXPECT_EQ(smackDown.game.spokenState(S::BrandChoice), "") << "a screen with nothing to add says nothing";

    // No name typed, and a date that does not read as one: neither leaves a hanging phrase
    // or is made up.
    smackDown.game.setCaption(fields::kSmackDownHub.controller, QString());
    smackDown.game.setCaption(fields::kSmackDownHub.date, QStringLiteral("13/45/2027"));
    EXPECT_EQ(smackDown.game.spokenState(S::SmackDownHub),
              "Balance $40000000, Saturday 13/45/2027, Smackdown! is under control of, no name given");
}

// Continue on a day without a show is heard as the new day; a show day opens another
// screen, which speaks for itself, and the hub, hidden, says nothing.
TEST(Spoken, ContinueIsHeardAsTheNewDayOnlyWhileTheHubStays) {
    struct Case {
        std::string_view logo;
        S hub;
        int days;  // Continues from Saturday 1/2/2027
        std::vector<std::pair<S, QString>> lastHeard;
    };
    const std::vector<Case> cases = {
        {"Picture1", S::RawHub, 1, {{S::RawHub, "Sunday 3 January 2027"}}},
        {"Picture1", S::RawHub, 2, {{S::RawHub, "Sunday 3 January 2027"}}},  // Monday: the event choice
        {"Picture2",
         S::SmackDownHub,
         4,
         {{S::SmackDownHub, "Tuesday 5 January 2027"}, {S::SmackDownHub, "Wednesday 6 January 2027"}}},
        {"Picture2",
         S::SmackDownHub,
         5,
         {{S::SmackDownHub, "Tuesday 5 January 2027"}, {S::SmackDownHub, "Wednesday 6 January 2027"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.logo) + " x" + std::to_string(c.days));
        Spoken f;
        f.newGame(c.logo);
        for (int i = 0; i < c.days; ++i) f.click(c.hub, "LabelContinue");
        const auto& heard = f.listener.heard;
        ASSERT_GE(heard.size(), c.lastHeard.size());
        EXPECT_EQ(std::vector(heard.end() - static_cast<std::ptrdiff_t>(c.lastHeard.size()), heard.end()), c.lastHeard);
        EXPECT_EQ(heard.size(), static_cast<std::size_t>(std::min(c.days, c.hub == S::RawHub ? 1 : 4)));
    }
}

TEST(Spoken, SaveGameOnTheRawHubSaysThatTheSlotsAppeared) {
    Spoken f;
    f.newGame("Picture1");
    f.click(S::RawHub, "Label3");
    EXPECT_EQ(f.listener.heard,
              (std::vector<std::pair<S, QString>>{{S::RawHub, "Save 1, Save 2, Save 3 and Save 4 shown"}}));
}

TEST(Spoken, EntriesWithNothingBehindThemSaySoWhenPressedAndChangeNothing) {
    struct Case {
        std::string_view logo;
        int continues;  // Continues on the hub to reach the screen
        S screen;
        std::string_view control;
        QString heard;
    };
    const std::vector<Case> cases = {
        {"Picture1", 0, S::RawHub, "Label4", "Other Wrestlers: not available"},
        {"Picture1", 0, S::RawHub, "Label2", "Smackdown! Brand Roster: not available"},
        {"Picture1", 0, S::RawHub, "Label12", "Save 4: not available"},
        {"Picture2", 0, S::SmackDownHub, "Label4", "Unemployed/ Other Wrestlers: not available"},
        {"Picture1", 2, S::RawEventChoice, "Label2", "Tounament: not available"},
        {"Picture1", 2, S::RawEventChoice, "Label3", "Simulate Event: not available"},
        {"Picture2", 5, S::SmackDownEventChoice, "Label2", "Tounament: not available"},
        {"Picture2", 5, S::SmackDownEventChoice, "Label3", "Simulate Event: not available"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.control) + " of screen " + std::to_string(static_cast<int>(c.screen)));
        Spoken f;
        f.newGame(c.logo);
        const S hub = c.logo == "Picture1" ? S::RawHub : S::SmackDownHub;
        for (int i = 0; i < c.continues; ++i) f.click(hub, "LabelContinue");
        ASSERT_TRUE(f.shown(c.screen));
        f.listener.heard.clear();
        const std::set<S> before = f.shownScreens();
        f.click(c.screen, c.control);
        EXPECT_EQ(f.listener.heard, (std::vector<std::pair<S, QString>>{{c.screen, c.heard}}));
        EXPECT_EQ(f.shownScreens(), before);
    }
    // The SmackDown! show's booking entry, and an entry with an action says nothing of the kind.
    Spoken f;
    f.newGame("Picture2");
    for (int i = 0; i < 5; ++i) f.click(S::SmackDownHub, "LabelContinue");
    f.click(S::SmackDownEventChoice, "Label1");
    ASSERT_TRUE(f.shown(S::SmackDownShow));
    f.listener.heard.clear();
    f.click(S::SmackDownShow, "lblbook");
    EXPECT_EQ(f.listener.heard,
              (std::vector<std::pair<S, QString>>{{S::SmackDownShow, "Book Matches for Smackdown!: not available"}}));
    f.listener.heard.clear();
    f.click(S::SmackDownShow, "lblback");
    EXPECT_TRUE(f.listener.heard.empty());
}

TEST(Spoken, AShowSaysItsVenueAndChampionsEachTitleWithItsHolder) {
    Spoken f;
    f.newGame("Picture1");
    f.click(S::RawHub, "LabelContinue");
    f.click(S::RawHub, "LabelContinue");
    f.click(S::RawEventChoice, "Label1");
    ASSERT_TRUE(f.shown(S::RawShow));
    const QString venue = f.peek(S::RawShow, "lblplace");
    ASSERT_FALSE(venue.isEmpty());
    EXPECT_EQ(f.game.spokenState(S::RawShow), "This weeks Raw shall take place in " + venue);

    for (const S champions : {S::RawChampions, S::SmackDownChampions}) {
        f.game.show(champions);
        const QStringList rows = f.game.spokenState(champions).split(QStringLiteral("; "));
        ASSERT_EQ(rows.size(), 6);
        EXPECT_EQ(rows[0],
                  "WWE Undisputed Championship: " + f.peek(champions, champions == S::RawChampions ? "Label9" : "Text1"));
        EXPECT_EQ(rows[5],
                  "WWE Tag Team Champions: " + f.peek(champions, champions == S::RawChampions ? "Label14" : "Text6"));
    }
    EXPECT_TRUE(
        f.game.spokenState(S::RawChampions).contains(QStringLiteral("WWE Cruiserweight Championship: Title Not On Raw")));

    // The two screens nothing leads on from say so, and how to quit.
    for (const S deadEnd : {S::MatchBooking, S::PayPerView}) {
        f.game.show(deadEnd);
        EXPECT_EQ(f.game.spokenState(deadEnd),
                  "Nothing more happens here. To quit, press Ctrl+Q or use the window's close box");
    }
}

}  // namespace
}  // namespace mf
