// The screen host's contract: lazy creation with Load first, nested Loads, hide versus
// unload, one instance per screen, and End stopping everything. The host is tested alone,
// on screens of its own, in a program that links no screen of the game.
#include "core/game.h"
#include "core/scripted_platform.h"
#include "qstring_print.h"
#include "screens/ids.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <QtGlobal>

#include <algorithm>
#include <string>
#include <vector>

namespace mf {
namespace {

using S = ScreenId;
std::vector<std::string> trace;

// Screen A's Load reads a text box of screen B, so B's Load runs nested inside A's.
void loadA(Game& g) {
    trace.push_back("A load begins");
    g.setCaption(S::Title, "Caption", g.text(S::BrandChoice, "Box"));
    trace.push_back("A load ends");
}
void loadB(Game& g) {
    trace.push_back("B load");
    g.setText(S::BrandChoice, "Box", QStringLiteral("from B's load"));
}
void clickEnd(Game& g) {
    g.setCaption(S::Title, "Caption", QStringLiteral("before end"));
    g.end();
    g.setCaption(S::Title, "Caption", QStringLiteral("after end"));  // must never run
}
void clickShowB(Game& g) {
    trace.push_back("click");
    g.show(S::BrandChoice);
}

constexpr ControlDef kA[] = {label("Caption", 0, 0, 100, 100, "defined"), label("Ender", 0, 0, 1, 1),
                             label("Opener", 0, 0, 1, 1)};
constexpr ControlTable a{S::Title, kA};
constexpr Binding kABindings[] = {a.onLoad().run<loadA>(), a.onClick("Ender").run<clickEnd>(),
                                  a.onClick("Opener").run<clickShowB>()};
constexpr ControlDef kB[] = {textBox("Box", 0, 0, 100, 100, "defined text")};
constexpr Binding kBBindings[] = {ControlTable{S::BrandChoice, kB}.onLoad().run<loadB>()};
// A dialog whose cancel button has a name of its own: the host knows it only by its flag.
void dismiss(Game& g) {
    trace.push_back("dismissed");
    g.hide(S::RawHub);
}
constexpr ControlDef kC[] = {button("Go", 0, 0, 10, 10, "Go").defaultButton(),
                             button("Dismiss", 0, 0, 10, 10, "Dismiss").cancelButton()};
constexpr Binding kCBindings[] = {ControlTable{S::RawHub, kC}.onClick("Dismiss").run<dismiss>()};
constexpr ScreenDef kScreenA{.id = S::Title, .name = "A", .caption = "A", .controls = kA, .bindings = kABindings};
constexpr ScreenDef kScreenB{.id = S::BrandChoice, .name = "B", .caption = "B", .controls = kB, .bindings = kBBindings};
constexpr ScreenDef kDialog{.id = S::RawHub,
                            .name = "C",
                            .caption = "C",
                            .maximized = false,
                            .dialog = true,
                            .controls = kC,
                            .bindings = kCBindings};

constexpr const ScreenDef* kTestCatalogue[] = {&kScreenA, &kScreenB, &kDialog};

struct Host : ::testing::Test {
    ScriptedPlatform platform;
    Game game{platform, kTestCatalogue};
    void SetUp() override { trace.clear(); }
};

TEST_F(Host, FirstTouchCreatesHiddenAndRunsLoadBeforeTheOperation) {
    // Writing a caption is a touch: Load runs first, then the write wins.
    game.setCaption(S::Title, "Caption", QStringLiteral("written"));
    ASSERT_NE(game.instance(S::Title), nullptr);
    EXPECT_FALSE(game.isShown(S::Title));
    EXPECT_EQ(game.caption(S::Title, "Caption"), "written");
    EXPECT_EQ((std::vector<std::string>{"A load begins", "B load", "A load ends"}), trace);
}

TEST_F(Host, NestedLoadCompletesBeforeTheOuterLoadReadsTheValue) {
    game.show(S::Title);
    EXPECT_EQ(game.caption(S::Title, "Caption"), "from B's load");
    EXPECT_TRUE(game.isShown(S::Title));
    EXPECT_FALSE(game.isShown(S::BrandChoice));  // created by the read, hidden
}

TEST_F(Host, LoadRunsOncePerInstanceAndHideKeepsValues) {
    game.show(S::BrandChoice);
    game.setText(S::BrandChoice, "Box", QStringLiteral("typed"));
    game.hide(S::BrandChoice);
    game.show(S::BrandChoice);
    EXPECT_EQ(game.text(S::BrandChoice, "Box"), "typed");
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "B load"), 1);
}

TEST_F(Host, UnloadDiscardsAndTheNextTouchRebuildsFromTheDefinition) {
    game.setText(S::BrandChoice, "Box", QStringLiteral("typed"));
    game.unload(S::BrandChoice);
    EXPECT_EQ(game.instance(S::BrandChoice), nullptr);
    trace.clear();
    game.load(S::BrandChoice);
    EXPECT_NE(game.instance(S::BrandChoice), nullptr);
    EXPECT_EQ(trace, std::vector<std::string>{"B load"});
    EXPECT_EQ(game.text(S::BrandChoice, "Box"), "from B's load");
}

TEST_F(Host, EndStopsTheHandlerAndEveryLaterEvent) {
    game.show(S::Title);
    game.click(S::Title, "Ender");
    EXPECT_EQ(platform.ends, 1);
    EXPECT_TRUE(game.hasEnded());
    EXPECT_EQ(game.caption(S::Title, "Caption"), "before end");
    game.click(S::Title, "Opener");
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "click"), 0);
}

TEST_F(Host, ClosingADialogByItsFrameClicksItsCancelButtonAndClosingAScreenEnds) {
    game.show(S::RawHub);
    game.closeByFrame(S::RawHub);
    EXPECT_EQ(trace, std::vector<std::string>{"dismissed"});
    EXPECT_FALSE(game.isShown(S::RawHub));
    EXPECT_FALSE(game.hasEnded());

    game.show(S::BrandChoice);
    game.closeByFrame(S::BrandChoice);
    EXPECT_TRUE(game.hasEnded());
    EXPECT_EQ(platform.ends, 1);
}

TEST_F(Host, TextBoxesNeverHoldALineBreak) {
    game.setText(S::BrandChoice, "Box", QStringLiteral("a\r\nb\tc\x1b"));
    EXPECT_EQ(game.text(S::BrandChoice, "Box"), "a  b\tc\x1b") << "tabs and other characters stay";
    game.show(S::BrandChoice);
    game.typed(S::BrandChoice, "Box", QString::fromUtf8("x\u2028y\nz"));
    EXPECT_EQ(game.text(S::BrandChoice, "Box"), "x y z");
}

TEST_F(Host, UnknownControlOrWrongKindIsAProgrammingError) {
    EXPECT_THROW(game.caption(S::Title, "Nope"), std::logic_error);
    EXPECT_THROW(game.text(S::Title, "Caption"), std::logic_error);  // a label has no Text
    EXPECT_THROW(game.load(S::SmackDownHub), std::logic_error);      // not in this catalogue
}

// The player's events name controls the view built from the table, so one for a name the
// screen lacks is a misspelling in code: dropped, and said in a debug build.
QStringList warnings;
void keepWarning(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtWarningMsg) warnings << text;
}

TEST_F(Host, EventsForAControlTheScreenLacksAreDroppedAndSaidInADebugBuild) {
    game.show(S::Title);
    game.show(S::BrandChoice);
    trace.clear();
    warnings.clear();
    const QtMessageHandler usual = qInstallMessageHandler(keepWarning);
    game.click(S::Title, "Endr");
    game.tick(S::Title, "Timer9");
    game.typed(S::BrandChoice, "Bx", QStringLiteral("typed"));
    qInstallMessageHandler(usual);
    EXPECT_TRUE(trace.empty());
    EXPECT_FALSE(game.hasEnded());
    EXPECT_EQ(game.text(S::BrandChoice, "Box"), "from B's load");
#ifndef NDEBUG
    EXPECT_EQ(warnings, (QStringList{QStringLiteral("matfeud: A has no control \"Endr\"; the event is dropped"),
                                     QStringLiteral("matfeud: A has no control \"Timer9\"; the event is dropped"),
                                     QStringLiteral("matfeud: B has no control \"Bx\"; the event is dropped")}));
#else
    EXPECT_TRUE(warnings.isEmpty()) << "a release build drops them without a word";
#endif
}

}  // namespace
}  // namespace mf
