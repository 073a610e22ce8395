// From program start to the brand choice: the splash timer, the title screen, the login
// dialog that keeps the player's name, and the brand choice screen.
#include "saves_fixture.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <functional>

#include <set>
#include <string_view>
#include <vector>

namespace mf {
namespace {

using S = ScreenId;

struct Step {
    enum Kind { Tick, Click, Type, CloseFrame } kind;
    S screen;
    std::string_view control;
    const char* text = "";
};
Step tick() { return {Step::Tick, S::Form21, "Timer1"}; }
Step click(S s, std::string_view c) { return {Step::Click, s, c}; }
Step type(const char* t) { return {Step::Type, S::frmLogin, "txtUserName", t}; }
Step closeFrame(S s) { return {Step::CloseFrame, s, {}}; }

struct Flow {
    const char* name;
    std::vector<Step> steps;
    std::set<S> shown;      // exactly these screens are shown afterwards
    const char* nameText;   // the login dialog's text afterwards (nullptr: dialog absent)
};

const Step newGame = click(S::Form1, "Label3");
const Step loadSaved = click(S::Form1, "Label4");
const Step ok = click(S::frmLogin, "cmdOK");
const Step cancel = click(S::frmLogin, "cmdCancel");
const Step brandBack = click(S::Form2, "Label3");

const std::vector<Flow> kFlows = {
    {"start shows the splash only", {}, {S::Form21}, nullptr},
    {"the tick replaces the splash by the title", {tick()}, {S::Form1}, nullptr},
    {"a second tick changes nothing", {tick(), tick()}, {S::Form1}, nullptr},
    {"clicking the splash does nothing", {click(S::Form21, "Label1")}, {S::Form21}, nullptr},
    {"New Game opens the dialog in front", {tick(), newGame}, {S::Form1, S::frmLogin}, ""},
    {"New Game twice keeps one dialog", {tick(), newGame, newGame}, {S::Form1, S::frmLogin}, ""},
    {"OK opens the brand choice", {tick(), newGame, type("Ada"), ok}, {S::Form2}, "Ada"},
    {"OK with no name still opens it", {tick(), newGame, ok}, {S::Form2}, ""},
    {"Cancel hides the dialog and keeps the name", {tick(), newGame, type("Ada"), cancel}, {S::Form1}, "Ada"},
    {"reopening shows the name typed before", {tick(), newGame, type("Ada"), cancel, newGame},
     {S::Form1, S::frmLogin}, "Ada"},
    {"closing the dialog by its frame acts as Cancel", {tick(), newGame, type("Ada"), closeFrame(S::frmLogin)},
     {S::Form1}, "Ada"},
    {"Back returns to the title", {tick(), newGame, type("Ada"), ok, brandBack}, {S::Form1}, "Ada"},
    {"Back, New Game and OK open a fresh brand choice", {tick(), newGame, type("Ada"), ok, brandBack, newGame, ok},
     {S::Form2}, "Ada"},
    {"clicks on the title and blurbs do nothing",
     {tick(), click(S::Form1, "Label1"), click(S::Form1, "Label2"), click(S::Form1, "Label5"), newGame, ok,
      click(S::Form2, "Label1"), click(S::Form2, "Label2"), click(S::Form2, "Label4"), click(S::Form2, "Label5")},
     {S::Form2}, ""},

    // Input that reaches a screen the game has hidden, as keys typed ahead into a window
    // just closed or an assistive tool's press on a window it still lists, does nothing.
    {"the hidden brand choice's logos and Back do nothing once a brand is picked",
     {tick(), newGame, ok, click(S::Form2, "Picture1"), click(S::Form2, "Picture2"), brandBack}, {S::Form3}, ""},
    {"the hidden title's New Game and Load Saved Game do nothing",
     {tick(), newGame, ok, click(S::Form1, "Label3"), click(S::Form1, "Label4")}, {S::Form2}, ""},
    {"the hidden dialog takes no typing, no OK and no Cancel",
     {tick(), newGame, type("Ada"), cancel, type("Bo"), ok, closeFrame(S::frmLogin)}, {S::Form1}, "Ada"},
    {"closing the hidden title by its frame does not end the game", {tick(), newGame, ok, closeFrame(S::Form1)},
     {S::Form2}, ""},
    {"the hidden splash stays hidden", {tick(), click(S::Form21, "Label1"), closeFrame(S::Form21)}, {S::Form1},
     nullptr},
};

class StartupFlow : public ::testing::TestWithParam<Flow> {};

TEST_P(StartupFlow, ShowsExactlyTheExpectedScreens) {
    test::GameFixture f;
    f.game.start();
    for (const Step& s : GetParam().steps) {
        switch (s.kind) {
            case Step::Tick: f.game.tick(s.screen, s.control); break;
            case Step::Click: f.game.click(s.screen, s.control); break;
            case Step::Type: f.game.typed(s.screen, s.control, QString::fromUtf8(s.text)); break;
            case Step::CloseFrame: f.game.closeByFrame(s.screen); break;
        }
    }
    EXPECT_EQ(f.shownScreens(), GetParam().shown);
    if (GetParam().nameText) EXPECT_EQ(f.peek(S::frmLogin, "txtUserName"), QString::fromUtf8(GetParam().nameText));
    else EXPECT_FALSE(f.exists(S::frmLogin));
    EXPECT_FALSE(f.game.hasEnded());
}

INSTANTIATE_TEST_SUITE_P(Table, StartupFlow, ::testing::ValuesIn(kFlows), [](const auto& info) {
    std::string n = info.param.name;
    for (char& c : n)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return n;
});

TEST(Startup, TheSplashTimerTicksOnceAndTheSplashStaysLoaded) {
    test::GameFixture f;
    f.game.start();
    f.game.tick(S::Form21, "Timer1");
    const Instance* splash = f.game.instance(S::Form21);
    ASSERT_NE(splash, nullptr);
    EXPECT_FALSE(splash->controls[static_cast<std::size_t>(splash->indexOf("Timer1"))].enabled);
    EXPECT_FALSE(f.shown(S::Form21));
}

TEST(Startup, BackOnTheBrandChoiceUnloadsIt) {
    test::GameFixture f;
    f.game.start();
    f.game.tick(S::Form21, "Timer1");
    f.game.click(S::Form1, "Label3");
    f.game.click(S::frmLogin, "cmdOK");
    ASSERT_TRUE(f.shown(S::Form2));
    f.game.click(S::Form2, "Label3");
    EXPECT_FALSE(f.exists(S::Form2));
}

TEST(Startup, LoadSavedGameKeepsTheDialogInFront) {
    test::GameFixture f;
    f.game.start();
    f.game.tick(S::Form21, "Timer1");
    f.game.click(S::Form1, "Label3");
    f.game.click(S::Form1, "Label4");
    EXPECT_TRUE(f.shown(S::Form9));
    EXPECT_TRUE(f.shown(S::frmLogin));
    EXPECT_FALSE(f.shown(S::Form1));
    f.game.click(S::frmLogin, "cmdOK");
    EXPECT_TRUE(f.shown(S::Form2));
    EXPECT_TRUE(f.shown(S::Form9));
}

TEST(Startup, ClosingAnyOtherScreenByItsFrameEndsTheGame) {
    test::GameFixture f;
    f.game.start();
    f.game.closeByFrame(S::Form21);
    EXPECT_TRUE(f.game.hasEnded());
    EXPECT_EQ(f.platform.ends, 1);
}

// Closing a window by its frame once a game is under way asks first; before that, it ends
// the game at once as it always did.
struct FrameClose {
    const char* name;
    std::function<void(test::SavesFixture&)> reach;
    S closed;
    bool asks;
};

const std::vector<FrameClose> kFrameCloses = {
    {"splash", [](auto&) {}, S::Form21, false},
    {"title", [](auto& f) { f.toTitle(); }, S::Form1, false},
    {"brand choice", [](auto& f) { f.toTitle(); f.typeName("Ada"); f.game.click(S::frmLogin, "cmdOK"); },
     S::Form2, false},
    {"saved games", [](auto& f) { f.toTitle(); f.openSavedGames(); }, S::Form9, false},
    {"Raw hub of a new game", [](auto& f) { f.newGame(S::Form3, "Ada"); }, S::Form3, true},
    {"SmackDown! hub of a new game", [](auto& f) { f.newGame(S::Form4, "Ada"); }, S::Form4, true},
    {"hub of a loaded game", [](auto& f) { f.toTitle(); f.openSavedGames(); f.game.click(S::Form9, "Label7"); },
     S::Form4, true},
    // After a show day no control leads back: the frame is the only way out.
    {"event choice after a show day",
     [](auto& f) { f.newGame(S::Form3, "Ada"); f.game.click(S::Form3, "LabelContinue"); }, S::Form18, true},
};

const QString kQuitQuestion = QStringLiteral("Quit Matfeud? Anything not saved will be lost.|Quit|Cancel");

TEST(CloseByFrame, AsksOnlyOnceAGameIsUnderWayAndCancelChangesNothing) {
    for (const FrameClose& c : kFrameCloses) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        test::SavesFixture f{dir.path()};
        f.putSlot(2, test::crlf({"", "", "", "", "", "", "", "$1", "$2", "1/5/2027", "1/6/2027"}));
        f.game.start();
        c.reach(f);
        ASSERT_TRUE(f.shown(c.closed));
        ASSERT_EQ(f.game.isUnderWay(), c.asks);
        f.platform.messages.clear();

        if (c.asks) {
            const QStringList before = f.everything();
            f.platform.answers = {false};
            f.game.closeByFrame(c.closed);
            EXPECT_EQ(f.platform.questions, QStringList{kQuitQuestion});
            EXPECT_FALSE(f.game.hasEnded());
            EXPECT_EQ(f.platform.ends, 0);
            EXPECT_EQ(f.everything(), before) << "Cancel leaves every screen and value as it was";
            f.platform.answers = {true};
        }
        f.game.closeByFrame(c.closed);
        EXPECT_TRUE(f.game.hasEnded());
        EXPECT_EQ(f.platform.ends, 1);
        EXPECT_EQ(f.platform.questions.size(), c.asks ? 2 : 0);
        EXPECT_TRUE(f.platform.messages.isEmpty());
    }
}

TEST(CloseByFrame, NothingRunsWhileThePlayerDecides) {
    QTemporaryDir dir;
    test::SavesFixture f{dir.path()};
    f.newGame(S::Form3, "Ada");
    const QStringList before = f.everything();
    f.platform.whileAsked = [&] {
        f.game.closeByFrame(S::Form3);
        f.game.click(S::Form3, "LabelContinue");
        f.game.click(S::Form3, "Label7");  // EXIT
    };
    f.game.closeByFrame(S::Form3);
    EXPECT_EQ(f.platform.questions.size(), 1) << "a second close while asked is not asked again";
    EXPECT_FALSE(f.game.hasEnded());
    EXPECT_EQ(f.everything(), before);
}

// The close box clicked while "Game Saved!" is up is not lost: once the message is closed
// and the save done, the player is asked, and the answer counts.
TEST(CloseByFrame, AClosedUnderAMessageIsAskedOnceTheMessageCloses) {
    for (const bool quit : {false, true}) {
        SCOPED_TRACE(quit ? "Quit" : "Cancel");
        QTemporaryDir dir;
        test::SavesFixture f{dir.path()};
        f.newGame(S::Form3, "Ada");
        f.platform.whileShown = [&] {
            f.game.closeByFrame(S::Form3);
            EXPECT_TRUE(f.platform.questions.isEmpty()) << "asked while the message is up";
        };
        f.platform.answers = {quit};
        f.rawSave("Label11");
        EXPECT_EQ(f.platform.messages, QStringList{"Game Saved!"});
        EXPECT_EQ(f.platform.questions, QStringList{kQuitQuestion});
        EXPECT_EQ(f.game.hasEnded(), quit);
        EXPECT_NE(f.slotBytes(2), QByteArray("<no file>")) << "the save finished first";
        f.game.click(S::Form3, "Label3");
        EXPECT_EQ(f.platform.questions.size(), 1) << "the close is answered once";
    }
}

TEST(CloseByFrame, ExitOnTheHubsEndsWithoutAsking) {
    for (S hub : {S::Form3, S::Form4}) {
        QTemporaryDir dir;
        test::SavesFixture f{dir.path()};
        f.newGame(hub, "Ada");
        f.game.click(hub, "Label7");
        EXPECT_TRUE(f.game.hasEnded());
        EXPECT_EQ(f.platform.ends, 1);
        EXPECT_TRUE(f.platform.questions.isEmpty());
    }
}

}  // namespace
}  // namespace mf
