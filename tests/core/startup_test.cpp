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

// One input in a flow table row: kind picks which fixture call replays it, screen and control name
// its target, and text is used only by Type, so the other helpers leave it as the empty default.
struct Step {
    enum Kind { Tick, Click, Type, CloseFrame } kind;
    S screen;
    std::string_view control;
    const char* text = "";
};
Step tick() { return {Step::Tick, S::Splash, "Timer1"}; }
Step click(S s, std::string_view c) { return {Step::Click, s, c}; }
// Typing always targets the login dialog's name box; text is kept as a raw pointer, so the helpers
// are only given string literals, which outlive the table.
Step type(const char* t) { return {Step::Type, S::LoginDialog, "txtUserName", t}; }
// A frame close names only a screen, so the control is left empty and ignored by the runner.
Step closeFrame(S s) { return {Step::CloseFrame, s, {}}; }

// One parameterised case: name becomes the test name, and shown is compared as a whole set, so
// order is irrelevant and every screen not listed must be hidden.
struct Flow {
    const char* name;
    std::vector<Step> steps;
    std::set<S> shown;     // exactly these screens are shown afterwards
    const char* nameText;  // the login dialog's text afterwards (nullptr: dialog absent)
};

// Shared steps reused across rows; the same control name means different things per screen, as
// Label3 is New Game on the title but Back on the brand choice.
const Step newGame = click(S::Title, "Label3");
const Step loadSaved = click(S::Title, "Label4");
const Step ok = click(S::LoginDialog, "cmdOK");
const Step cancel = click(S::LoginDialog, "cmdCancel");
const Step brandBack = click(S::BrandChoice, "Label3");

// Each row replays its steps from a freshly started game, for example tick, New Game, type "Ada",
// Cancel leaves only the title shown while the dialog stays loaded holding "Ada".
const std::vector<Flow> kFlows = {
    {"start shows the splash only", {}, {S::Splash}, nullptr},
    {"the tick replaces the splash by the title", {tick()}, {S::Title}, nullptr},
    {"a second tick changes nothing", {tick(), tick()}, {S::Title}, nullptr},
    {"clicking the splash does nothing", {click(S::Splash, "Label1")}, {S::Splash}, nullptr},
    {"New Game opens the dialog in front", {tick(), newGame}, {S::Title, S::LoginDialog}, ""},
    {"New Game twice keeps one dialog", {tick(), newGame, newGame}, {S::Title, S::LoginDialog}, ""},
    {"OK opens the brand choice", {tick(), newGame, type("Ada"), ok}, {S::BrandChoice}, "Ada"},
    {"OK with no name still opens it", {tick(), newGame, ok}, {S::BrandChoice}, ""},
    {"Cancel hides the dialog and keeps the name", {tick(), newGame, type("Ada"), cancel}, {S::Title}, "Ada"},
    {"reopening shows the name typed before",
     {tick(), newGame, type("Ada"), cancel, newGame},
     {S::Title, S::LoginDialog},
     "Ada"},
    {"closing the dialog by its frame acts as Cancel",
     {tick(), newGame, type("Ada"), closeFrame(S::LoginDialog)},
     {S::Title},
     "Ada"},
    {"Back returns to the title", {tick(), newGame, type("Ada"), ok, brandBack}, {S::Title}, "Ada"},
    {"Back, New Game and OK open a fresh brand choice",
     {tick(), newGame, type("Ada"), ok, brandBack, newGame, ok},
     {S::BrandChoice},
     "Ada"},
    {"clicks on the title and blurbs do nothing",
     {tick(), click(S::Title, "Label1"), click(S::Title, "Label2"), click(S::Title, "Label5"), newGame, ok,
      click(S::BrandChoice, "Label1"), click(S::BrandChoice, "Label2"), click(S::BrandChoice, "Label4"),
      click(S::BrandChoice, "Label5")},
     {S::BrandChoice},
     ""},

    // Input that reaches a screen the game has hidden, as keys typed ahead into a window
    // just closed or an assistive tool's press on a window it still lists, does nothing.
    {"the hidden brand choice's logos and Back do nothing once a brand is picked",
     {tick(), newGame, ok, click(S::BrandChoice, "Picture1"), click(S::BrandChoice, "Picture2"), brandBack},
     {S::RawHub},
     ""},
    {"the hidden title's New Game and Load Saved Game do nothing",
     {tick(), newGame, ok, click(S::Title, "Label3"), click(S::Title, "Label4")},
     {S::BrandChoice},
     ""},
    {"the hidden dialog takes no typing, no OK and no Cancel",
     {tick(), newGame, type("Ada"), cancel, type("Bo"), ok, closeFrame(S::LoginDialog)},
     {S::Title},
     "Ada"},
    {"closing the hidden title by its frame does not end the game",
     {tick(), newGame, ok, closeFrame(S::Title)},
     {S::BrandChoice},
     ""},
    {"the hidden splash stays hidden", {tick(), click(S::Splash, "Label1"), closeFrame(S::Splash)}, {S::Title}, nullptr},
};

class StartupFlow : public ::testing::TestWithParam<Flow> {};

// A new fixture per row, so no row sees screens or text left by another.
TEST_P(StartupFlow, ShowsExactlyTheExpectedScreens) {
    test::GameFixture f;
    f.game.start();
    for (const Step& s : GetParam().steps) {
        switch (s.kind) {
            case Step::Tick: f.tick(s.screen, s.control); break;
            case Step::Click: f.click(s.screen, s.control); break;
            case Step::Type: f.type(s.screen, s.control, QString::fromUtf8(s.text)); break;
            // Frame closes go straight to the game rather than through a fixture helper.
            case Step::CloseFrame: f.game.closeByFrame(s.screen); break;
        }
    }
    EXPECT_EQ(f.shownScreens(), GetParam().shown);
    // A null nameText demands that the dialog was never loaded, which tells an unloaded dialog
    // apart from a hidden one still holding text.
    if (GetParam().nameText) EXPECT_EQ(f.peek(S::LoginDialog, "txtUserName"), QString::fromUtf8(GetParam().nameText));
    else EXPECT_FALSE(f.exists(S::LoginDialog));
    // No row may end the game, not even the frame closes sent to hidden screens.
    EXPECT_FALSE(f.game.hasEnded());
}

// Test names may hold only letters, digits and underscores, so every other byte becomes '_', e.g.
// "a second tick changes nothing" becomes "a_second_tick_changes_nothing"; the unsigned char cast
// keeps isalnum defined for bytes above 127.
INSTANTIATE_TEST_SUITE_P(Table, StartupFlow, ::testing::ValuesIn(kFlows), [](const auto& info) {
    std::string n = info.param.name;
    for (char& c : n)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return n;
});

// After its single tick the splash is hidden but still loaded, with its timer disabled so it
// cannot fire again.
TEST(Startup, TheSplashTimerTicksOnceAndTheSplashStaysLoaded) {
    test::GameFixture f;
    f.game.start();
    f.tick(S::Splash, "Timer1");
    const Instance* splash = f.game.instance(S::Splash);
    ASSERT_NE(splash, nullptr);
    EXPECT_FALSE(splash->controls[static_cast<std::size_t>(splash->indexOf("Timer1"))].enabled);
    EXPECT_FALSE(f.shown(S::Splash));
}

// Back unloads the brand choice rather than hiding it, unlike Cancel on the dialog, so a later OK
// builds a fresh one.
TEST(Startup, BackOnTheBrandChoiceUnloadsIt) {
    test::GameFixture f;
    f.game.start();
    f.tick(S::Splash, "Timer1");
    f.click(S::Title, "Label3");
    f.click(S::LoginDialog, "cmdOK");
    ASSERT_TRUE(f.shown(S::BrandChoice));
    f.click(S::BrandChoice, "Label3");
    EXPECT_FALSE(f.exists(S::BrandChoice));
}

// Load Saved Game while the dialog is open hides the title but keeps the dialog shown beside the
// saved games list; OK then adds the brand choice without closing that list.
TEST(Startup, LoadSavedGameKeepsTheDialogInFront) {
    test::GameFixture f;
    f.game.start();
    f.tick(S::Splash, "Timer1");
    f.click(S::Title, "Label3");
    f.click(S::Title, "Label4");
    EXPECT_TRUE(f.shown(S::SavedGames));
    EXPECT_TRUE(f.shown(S::LoginDialog));
    EXPECT_FALSE(f.shown(S::Title));
    f.click(S::LoginDialog, "cmdOK");
    EXPECT_TRUE(f.shown(S::BrandChoice));
    EXPECT_TRUE(f.shown(S::SavedGames));
}

// Before any game is under way a frame close ends the game at once, and the platform's end hook
// runs exactly once.
TEST(Startup, ClosingAnyOtherScreenByItsFrameEndsTheGame) {
    test::GameFixture f;
    f.game.start();
    f.game.closeByFrame(S::Splash);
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

// Four rows precede a game being under way and expect no question; the four hub and event rows
// expect one.
const std::vector<FrameClose> kFrameCloses = {
    {"splash", [](auto&) {}, S::Splash, false},
    {"title", [](auto& f) { f.toTitle(); }, S::Title, false},
    {"brand choice",
     [](auto& f) {
         f.toTitle();
         f.typeName("Ada");
         f.click(S::LoginDialog, "cmdOK");
     },
     S::BrandChoice, false},
    {"saved games",
     [](auto& f) {
         f.toTitle();
         f.openSavedGames();
     },
     S::SavedGames, false},
    {"Raw hub of a new game", [](auto& f) { f.newGame(S::RawHub, "Ada"); }, S::RawHub, true},
    {"SmackDown! hub of a new game", [](auto& f) { f.newGame(S::SmackDownHub, "Ada"); }, S::SmackDownHub, true},
    {"hub of a loaded game",
     [](auto& f) {
         f.toTitle();
         f.openSavedGames();
         // Loads the slot written by putSlot, which this row expects to land on the SmackDown hub.
         f.click(S::SavedGames, "Label7");
     },
     S::SmackDownHub, true},
    // After a show day no control leads back: the frame is the only way out.
    {"event choice after a show day",
     [](auto& f) {
         f.newGame(S::RawHub, "Ada");
         f.click(S::RawHub, "LabelContinue");
     },
     S::RawEventChoice, true},
};

const QString kQuitQuestion = QStringLiteral("Quit Matfeud? Anything not saved will be lost.|Quit|Cancel");

// The close box and Ctrl+Q ask the same question, or none.
TEST(CloseByFrame, AsksOnlyOnceAGameIsUnderWayAndCancelChangesNothing) {
    // Both close paths run against all eight rows, sixteen cases, each with its own temporary
    // folder and fixture.
    for (const auto& [how, close] : {std::pair{"close box", &Game::closeByFrame}, std::pair{"Ctrl+Q", &Game::quit}})
        for (const FrameClose& c : kFrameCloses) {
            SCOPED_TRACE(std::string(how) + ", " + c.name);
            QTemporaryDir dir;
            test::SavesFixture f{dir.path()};
            // Gives slot 2 an eleven-line save so the loaded-game row has something to load.
            f.putSlot(2, test::crlf({"", "", "", "", "", "", "", "$1", "$2", "1/5/2027", "1/6/2027"}));
            f.game.start();
            c.reach(f);
            ASSERT_TRUE(f.shown(c.closed));
            ASSERT_EQ(f.game.isUnderWay(), c.asks);
            // Cleared so the final check sees only messages raised by the close itself.
            f.platform.messages.clear();

            if (c.asks) {
                const QStringList before = f.everything();
                // The queued answer false declines the question, as if Cancel were pressed.
                f.platform.answers = {false};
                (f.game.*close)(c.closed);
                EXPECT_EQ(f.platform.questions, QStringList{kQuitQuestion});
                EXPECT_FALSE(f.game.hasEnded());
                EXPECT_EQ(f.platform.ends, 0);
                // everything() snapshots all screens and values, so any change made by a declined
                // quit shows here.
                EXPECT_EQ(f.everything(), before) << "Cancel leaves every screen and value as it was";
                // The next question is answered true so the close below really quits.
                f.platform.answers = {true};
            }
            (f.game.*close)(c.closed);
            EXPECT_TRUE(f.game.hasEnded());
            EXPECT_EQ(f.platform.ends, 1);
            // Asking rows record two questions, the declined one and the accepted one; the rest
            // record none.
            EXPECT_EQ(f.platform.questions.size(), c.asks ? 2 : 0);
            EXPECT_TRUE(f.platform.messages.isEmpty());
        }
}

// The name dialog's frame is its Cancel; Ctrl+Q there quits, as from the screen behind it.
TEST(CloseByFrame, CtrlQQuitsFromTheNameDialogWhoseFrameOnlyCancels) {
    // The dialog's frame only cancels, yet Ctrl+Q from the reopened dialog quits outright, since
    // no game is under way to ask about.
    QTemporaryDir dir;
    test::SavesFixture f{dir.path()};
    f.game.start();
    f.game.tick(S::Splash, "Timer1");
    f.game.click(S::Title, "Label3");  // New Game
    ASSERT_TRUE(f.shown(S::LoginDialog));
    f.game.closeByFrame(S::LoginDialog);
    EXPECT_FALSE(f.shown(S::LoginDialog));
    EXPECT_FALSE(f.game.hasEnded());
    f.game.click(S::Title, "Label3");
    f.game.quit(S::LoginDialog);
    EXPECT_TRUE(f.game.hasEnded());
    EXPECT_TRUE(f.platform.questions.isEmpty()) << "no game is under way yet";
}

TEST(CloseByFrame, NothingRunsWhileThePlayerDecides) {
    QTemporaryDir dir;
    test::SavesFixture f{dir.path()};
    f.newGame(S::RawHub, "Ada");
    const QStringList before = f.everything();
    // Runs while the question is pending: a second close, Continue and Exit are all sent then, and
    // none may act or raise another question.
    f.platform.whileAsked = [&] {
        f.game.closeByFrame(S::RawHub);
        f.click(S::RawHub, "LabelContinue");
        f.click(S::RawHub, "Label7");  // EXIT
    };
    // No answer is queued here, and the checks below require the game to go on unchanged.
    f.game.closeByFrame(S::RawHub);
    EXPECT_EQ(f.platform.questions.size(), 1) << "a second close while asked is not asked again";
    EXPECT_FALSE(f.game.hasEnded());
    EXPECT_EQ(f.everything(), before);
}

// The close box clicked while "Game Saved!" is up is not lost: once the message is closed
// and the save done, the player is asked, and the answer counts.
TEST(CloseByFrame, AClosedUnderAMessageIsAskedOnceTheMessageCloses) {
    // Runs once declining and once accepting the deferred question.
    for (const bool quit : {false, true}) {
        SCOPED_TRACE(quit ? "Quit" : "Cancel");
        QTemporaryDir dir;
        test::SavesFixture f{dir.path()};
        f.newGame(S::RawHub, "Ada");
        // Runs while "Game Saved!" is up; the close sent there must wait rather than ask at once.
        f.platform.whileShown = [&] {
            f.game.closeByFrame(S::RawHub);
            EXPECT_TRUE(f.platform.questions.isEmpty()) << "asked while the message is up";
        };
        f.platform.answers = {quit};
        f.rawSave("Label11");
        EXPECT_EQ(f.platform.messages, QStringList{"Game Saved!"});
        EXPECT_EQ(f.platform.questions, QStringList{kQuitQuestion});
        EXPECT_EQ(f.game.hasEnded(), quit);
        // slotBytes gives "<no file>" for a missing slot, so this shows the save was written
        // before the question was handled.
        EXPECT_NE(f.slotBytes(2), QByteArray("<no file>")) << "the save finished first";
        // Another hub click must not raise the deferred close a second time.
        f.click(S::RawHub, "Label3");
        EXPECT_EQ(f.platform.questions.size(), 1) << "the close is answered once";
    }
}

// Exit (Label7) on either hub ends the game directly, with no quit question.
TEST(CloseByFrame, ExitOnTheHubsEndsWithoutAsking) {
    for (S hub : {S::RawHub, S::SmackDownHub}) {
        QTemporaryDir dir;
        test::SavesFixture f{dir.path()};
        f.newGame(hub, "Ada");
        f.click(hub, "Label7");
        EXPECT_TRUE(f.game.hasEnded());
        EXPECT_EQ(f.platform.ends, 1);
        EXPECT_TRUE(f.platform.questions.isEmpty());
    }
}

}  // namespace
}  // namespace mf
