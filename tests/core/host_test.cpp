// The screen host's contract: lazy creation with Load first, nested Loads, hide versus
// unload, one instance per screen, and End stopping everything.
#include "fake_platform.h"

#include <gtest/gtest.h>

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
    g.setCaption(S::Form1, "Caption", g.text(S::Form2, "Box"));
    trace.push_back("A load ends");
}
void loadB(Game& g) {
    trace.push_back("B load");
    g.setText(S::Form2, "Box", QStringLiteral("from B's load"));
}
void clickEnd(Game& g) {
    g.setCaption(S::Form1, "Caption", QStringLiteral("before end"));
    g.end();
    g.setCaption(S::Form1, "Caption", QStringLiteral("after end"));  // must never run
}
void clickShowB(Game& g) {
    trace.push_back("click");
    g.show(S::Form2);
}

constexpr ControlDef kA[] = {label("Caption", 0, 0, 100, 100, "defined"), label("Ender", 0, 0, 1, 1),
                             label("Opener", 0, 0, 1, 1)};
constexpr ControlTable a{S::Form1, kA};
constexpr Binding kABindings[] = {a.onLoad().run<loadA>(), a.onClick("Ender").run<clickEnd>(),
                                  a.onClick("Opener").run<clickShowB>()};
constexpr ControlDef kB[] = {textBox("Box", 0, 0, 100, 100, "defined text")};
constexpr Binding kBBindings[] = {ControlTable{S::Form2, kB}.onLoad().run<loadB>()};
// A dialog whose cancel button has a name of its own: the host knows it only by its flag.
void dismiss(Game& g) {
    trace.push_back("dismissed");
    g.hide(S::Form3);
}
constexpr ControlDef kC[] = {button("Go", 0, 0, 10, 10, "Go").defaultButton(),
                             button("Dismiss", 0, 0, 10, 10, "Dismiss").cancelButton()};
constexpr Binding kCBindings[] = {ControlTable{S::Form3, kC}.onClick("Dismiss").run<dismiss>()};
constexpr ScreenDef kScreenA{.id = S::Form1, .name = "A", .caption = "A", .controls = kA, .bindings = kABindings};
constexpr ScreenDef kScreenB{.id = S::Form2, .name = "B", .caption = "B", .controls = kB, .bindings = kBBindings};
constexpr ScreenDef kDialog{.id = S::Form3, .name = "C", .caption = "C", .maximized = false, .dialog = true,
                            .controls = kC, .bindings = kCBindings};

const ScreenDef* testCatalogue(ScreenId id) {
    return id == S::Form1 ? &kScreenA : id == S::Form2 ? &kScreenB : id == S::Form3 ? &kDialog : nullptr;
}

struct Host : ::testing::Test {
    test::FakePlatform platform;
    Game game{platform, testCatalogue};
    void SetUp() override { trace.clear(); }
};

TEST_F(Host, FirstTouchCreatesHiddenAndRunsLoadBeforeTheOperation) {
    // Writing a caption is a touch: Load runs first, then the write wins.
    game.setCaption(S::Form1, "Caption", QStringLiteral("written"));
    ASSERT_NE(game.instance(S::Form1), nullptr);
    EXPECT_FALSE(game.isShown(S::Form1));
    EXPECT_EQ(game.caption(S::Form1, "Caption"), "written");
    EXPECT_EQ((std::vector<std::string>{"A load begins", "B load", "A load ends"}), trace);
}

TEST_F(Host, NestedLoadCompletesBeforeTheOuterLoadReadsTheValue) {
    game.show(S::Form1);
    EXPECT_EQ(game.caption(S::Form1, "Caption"), "from B's load");
    EXPECT_TRUE(game.isShown(S::Form1));
    EXPECT_FALSE(game.isShown(S::Form2));  // created by the read, hidden
}

TEST_F(Host, LoadRunsOncePerInstanceAndHideKeepsValues) {
    game.show(S::Form2);
    game.setText(S::Form2, "Box", QStringLiteral("typed"));
    game.hide(S::Form2);
    game.show(S::Form2);
    EXPECT_EQ(game.text(S::Form2, "Box"), "typed");
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "B load"), 1);
}

TEST_F(Host, UnloadDiscardsAndTheNextTouchRebuildsFromTheDefinition) {
    game.setText(S::Form2, "Box", QStringLiteral("typed"));
    game.unload(S::Form2);
    EXPECT_EQ(game.instance(S::Form2), nullptr);
    trace.clear();
    game.load(S::Form2);
    EXPECT_NE(game.instance(S::Form2), nullptr);
    EXPECT_EQ(trace, std::vector<std::string>{"B load"});
    EXPECT_EQ(game.text(S::Form2, "Box"), "from B's load");
}

TEST_F(Host, EndStopsTheHandlerAndEveryLaterEvent) {
    game.show(S::Form1);
    game.click(S::Form1, "Ender");
    EXPECT_EQ(platform.ends, 1);
    EXPECT_TRUE(game.hasEnded());
    EXPECT_EQ(game.caption(S::Form1, "Caption"), "before end");
    game.click(S::Form1, "Opener");
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "click"), 0);
}

TEST_F(Host, ClosingADialogByItsFrameClicksItsCancelButtonAndClosingAScreenEnds) {
    game.show(S::Form3);
    game.closeByFrame(S::Form3);
    EXPECT_EQ(trace, std::vector<std::string>{"dismissed"});
    EXPECT_FALSE(game.isShown(S::Form3));
    EXPECT_FALSE(game.hasEnded());

    game.show(S::Form2);
    game.closeByFrame(S::Form2);
    EXPECT_TRUE(game.hasEnded());
    EXPECT_EQ(platform.ends, 1);
}

TEST_F(Host, TextBoxesNeverHoldALineBreak) {
    game.setText(S::Form2, "Box", QStringLiteral("a\r\nb\tc\x1b"));
    EXPECT_EQ(game.text(S::Form2, "Box"), "a  b\tc\x1b") << "tabs and other characters stay";
    game.show(S::Form2);
    game.typed(S::Form2, "Box", QString::fromUtf8("x\u2028y\nz"));
    EXPECT_EQ(game.text(S::Form2, "Box"), "x y z");
}

TEST_F(Host, UnknownControlOrWrongKindIsAProgrammingError) {
    EXPECT_THROW(game.caption(S::Form1, "Nope"), std::logic_error);
    EXPECT_THROW(game.text(S::Form1, "Caption"), std::logic_error);  // a label has no Text
    EXPECT_THROW(game.load(S::Form4), std::logic_error);             // not in this catalogue
}

}  // namespace
}  // namespace mf
