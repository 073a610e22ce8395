// The brand hubs: what a new game shows, where the controller's name comes from, the
// menus, the Raw slot menu and EXIT.
#include "fake_platform.h"
#include "screens/fields.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace mf {
namespace {

using S = ScreenId;

bool controlVisible(const test::GameFixture& f, S screen, std::string_view control) {
    const Instance* inst = f.game.instance(screen);
    return inst && inst->controls[static_cast<std::size_t>(inst->indexOf(control))].visible;
}

struct Hub {
    S id;
    std::string_view logo;     // the brand choice picture that opens it
    std::string_view weekday;  // its weekday field
};
void PrintTo(const Hub& h, std::ostream* os) { *os << (h.id == ScreenId::Form3 ? "Raw" : "SmackDown"); }

const Hub kRaw{S::Form3, "Picture1", fields::kRawHub.weekday.name};
const Hub kSmackDown{S::Form4, "Picture2", fields::kSmackDownHub.weekday.name};

class EachHub : public ::testing::TestWithParam<Hub> {};
INSTANTIATE_TEST_SUITE_P(Both, EachHub, ::testing::Values(kRaw, kSmackDown),
                         [](const auto& info) { return info.param.id == S::Form3 ? "Raw" : "SmackDown"; });

TEST_P(EachHub, ANewGameOpensOnTodayWithTheStartingBalanceAndTheTypedName) {
    const Hub& hub = GetParam();
    test::GameFixture f;
    f.platform.todayValue = {2027, 1, 2};  // a Saturday
    f.game.start();
    f.game.tick(S::Form21, "Timer1");
    f.game.click(S::Form1, "Label3");
    f.game.typed(S::frmLogin, "txtUserName", "Ada Quill");
    f.game.click(S::frmLogin, "cmdOK");
    f.game.click(S::Form2, hub.logo);

    EXPECT_EQ(f.shownScreens(), std::set<S>{hub.id});
    EXPECT_EQ(f.peek(hub.id, "Label10"), "$40000000");
    EXPECT_EQ(f.peek(hub.id, "DateLabel"), "1/2/2027");
    EXPECT_EQ(f.peek(hub.id, hub.weekday), "Saturday");
    EXPECT_EQ(f.peek(hub.id, "Label15"), "Ada Quill");
    EXPECT_FALSE(f.exists(hub.id == S::Form3 ? S::Form4 : S::Form3)) << "the other hub is not touched";
}

// The name is read when the hub is created and never again; a hub created before any name
// was typed creates the login dialog, hidden and empty, and shows an empty name.
TEST_P(EachHub, ReadsTheControllerNameOnlyWhenCreated) {
    const Hub& hub = GetParam();
    test::GameFixture f;
    f.game.load(hub.id);
    ASSERT_TRUE(f.exists(S::frmLogin));
    EXPECT_FALSE(f.shown(S::frmLogin));
    EXPECT_EQ(f.peek(S::frmLogin, "txtUserName"), "");
    EXPECT_EQ(f.peek(hub.id, "Label15"), "");

    f.game.show(S::frmLogin);
    f.game.typed(S::frmLogin, "txtUserName", "Late Name");
    f.game.hide(S::frmLogin);
    f.game.show(hub.id);
    EXPECT_EQ(f.peek(hub.id, "Label15"), "");

    const S other = hub.id == S::Form3 ? S::Form4 : S::Form3;
    f.game.show(other);
    EXPECT_EQ(f.peek(other, "Label15"), "Late Name");
}

TEST_P(EachHub, ExitEndsTheGameAtOnce) {
    const Hub& hub = GetParam();
    test::GameFixture f;
    f.game.show(hub.id);
    f.game.click(hub.id, "Label7");
    EXPECT_TRUE(f.game.hasEnded());
    EXPECT_EQ(f.platform.ends, 1);
    EXPECT_TRUE(f.platform.messages.isEmpty()) << "no question, no save";
    f.game.click(hub.id, "LabelContinue");
    EXPECT_EQ(f.peek(hub.id, "DateLabel"), "12/13/2026") << "nothing runs after the end";
}

TEST_P(EachHub, EntriesWithoutAnActionDoNothing) {
    const Hub& hub = GetParam();
    test::GameFixture f;
    f.game.show(hub.id);
    const auto before = f.shownScreens();
    for (std::string_view c : {"Label4", "Label9", "Label10", "Label14", "Label15", "DateLabel", "Picture1", "Picture2"})
        f.game.click(hub.id, c);
    if (hub.id == S::Form3) {
        f.game.click(S::Form3, "Label2");  // "Smackdown! Brand Roster" on the Raw hub
        f.game.click(S::Form3, "Label3");  // reveal the slot menu, whose "Save 4" does nothing
        f.game.click(S::Form3, "Label12");
    }
    EXPECT_EQ(f.shownScreens(), before);
    EXPECT_TRUE(f.platform.messages.isEmpty());
    EXPECT_EQ(f.peek(hub.id, "DateLabel"), "12/13/2026");
}

TEST(RawHub, SaveGameRevealsTheSlotMenuForGood) {
    test::GameFixture f;
    f.game.show(S::Form3);
    f.game.show(S::Form4);
    const std::string_view menu[] = {"Label13", "Label12", "Label8", "Label11", "Line1", "Line2", "Line3", "Line4"};
    for (std::string_view c : menu) EXPECT_FALSE(controlVisible(f, S::Form3, c)) << c;

    f.game.click(S::Form3, "Label3");
    f.game.click(S::Form3, "LabelContinue");  // Sunday to Monday: away to the event choice
    f.game.show(S::Form3);
    for (std::string_view c : menu) EXPECT_TRUE(controlVisible(f, S::Form3, c)) << c;
    // The SmackDown! hub has no slot menu: its entries stay hidden.
    for (std::string_view c : {"Label13", "Label12", "Label8", "Label11", "Line3", "Line4"})
        EXPECT_FALSE(controlVisible(f, S::Form4, c)) << c;
}

// "Game Saved!" follows a writer that wrote its slot, and only then: a writer that failed
// has shown its own message, and the player must not be told the game is safe.
TEST(HubSaves, ReportSavedOnlyWhenTheSlotWasWritten) {
    const struct {
        S hub;
        std::string_view control;
        const char* file;  // under the temporary folder
    } cases[] = {
        {S::Form3, "Label13", "exe/save1.txt"},
        {S::Form3, "Label11", "data/matfeud/save2.txt"},
        {S::Form3, "Label8", "data/matfeud/save3.txt"},
        {S::Form4, "Label3", "exe/save1.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        test::GameFixture f;
        f.platform.exeFolder = dir.filePath("exe");
        f.platform.userDataFolder = dir.filePath("data");
        ASSERT_TRUE(QDir().mkpath(f.platform.exeFolder));
        f.game.show(c.hub);
        if (c.hub == S::Form3) f.game.click(S::Form3, "Label3");
        f.game.setCaption(c.hub, "DateLabel", "2/3/2031");

        f.game.click(c.hub, c.control);
        EXPECT_EQ(f.platform.messages, QStringList{"Game Saved!"});
        QFile written(dir.filePath(QString::fromLatin1(c.file)));
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        EXPECT_TRUE(written.readAll().contains("2/3/2031\r\n"));

        // Both folders now lie under a plain file, so nothing can be written there.
        QFile blocker(dir.filePath("blocker"));
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        f.platform.exeFolder = f.platform.userDataFolder = blocker.fileName();
        f.platform.messages.clear();
        f.game.click(c.hub, c.control);
        ASSERT_EQ(f.platform.messages.size(), 1);
        EXPECT_NE(f.platform.messages.front(), "Game Saved!");
    }
}

// Each menu entry shows its screen and hides the hub; the entries that lead nowhere
// ("Other Wrestlers", the other brand's roster on the Raw hub) do nothing.
TEST(HubMenus, OpenTheirScreensAndHideTheHub) {
    const struct {
        S hub;
        std::string_view control;
        S target;
    } cases[] = {
        {S::Form3, "Label1", S::Form10}, {S::Form3, "Label5", S::Form16}, {S::Form3, "Label6", S::Form7},
        {S::Form4, "Label2", S::Form12}, {S::Form4, "Label1", S::Form5},  {S::Form4, "Label5", S::Form17},
        {S::Form4, "Label6", S::Form6},  {S::Form3, "Label2", S::Form3},  {S::Form3, "Label4", S::Form3},
        {S::Form4, "Label4", S::Form4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.control));
        test::GameFixture f;
        f.game.show(c.hub);
        f.game.click(c.hub, c.control);
        EXPECT_EQ(f.shownScreens(), std::set<S>{c.target});
        EXPECT_TRUE(f.exists(c.hub)) << "a hub is only ever hidden";
    }
}

}  // namespace
}  // namespace mf
