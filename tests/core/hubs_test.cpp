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
    return test::hasControl(screen, control) && inst &&
           inst->controls[static_cast<std::size_t>(inst->indexOf(control))].visible;
}

struct Hub {
    S id;
    std::string_view logo;  // the brand choice picture that opens it
    fields::Hub field;      // its balance, date, weekday and controller
};
void PrintTo(const Hub& h, std::ostream* os) { *os << (h.id == ScreenId::RawHub ? "Raw" : "SmackDown"); }

const Hub kRaw{S::RawHub, "Picture1", fields::kRawHub};
const Hub kSmackDown{S::SmackDownHub, "Picture2", fields::kSmackDownHub};

class EachHub : public ::testing::TestWithParam<Hub> {};
INSTANTIATE_TEST_SUITE_P(Both, EachHub, ::testing::Values(kRaw, kSmackDown),
                         [](const auto& info) { return info.param.id == S::RawHub ? "Raw" : "SmackDown"; });

TEST_P(EachHub, ANewGameOpensOnTodayWithTheStartingBalanceAndTheTypedName) {
    const Hub& hub = GetParam();
    test::GameFixture f;
    f.platform.todayValue = {2027, 1, 2};  // a Saturday
    f.game.start();
    f.tick(S::Splash, "Timer1");
    f.click(S::Title, "Label3");
    f.type(S::LoginDialog, "txtUserName", "Ada Quill");
    f.click(S::LoginDialog, "cmdOK");
    f.click(S::BrandChoice, hub.logo);

    EXPECT_EQ(f.shownScreens(), std::set<S>{hub.id});
    EXPECT_EQ(f.peek(hub.field.balance), "$40000000");
    EXPECT_EQ(f.peek(hub.field.date), "1/2/2027");
    EXPECT_EQ(f.peek(hub.field.weekday), "Saturday");
    EXPECT_EQ(f.peek(hub.field.controller), "Ada Quill");
    EXPECT_FALSE(f.exists(hub.id == S::RawHub ? S::SmackDownHub : S::RawHub)) << "the other hub is not touched";
}

// The name is read when the hub is created and never again; a hub created before any name
// was typed creates the login dialog, hidden and empty, and shows an empty name.
TEST_P(EachHub, ReadsTheControllerNameOnlyWhenCreated) {
    const Hub& hub = GetParam();
    test::GameFixture f;
    f.game.load(hub.id);
    ASSERT_TRUE(f.exists(S::LoginDialog));
    EXPECT_FALSE(f.shown(S::LoginDialog));
    EXPECT_EQ(f.peek(S::LoginDialog, "txtUserName"), "");
    EXPECT_EQ(f.peek(hub.field.controller), "");

    f.game.show(S::LoginDialog);
    f.type(S::LoginDialog, "txtUserName", "Late Name");
    f.game.hide(S::LoginDialog);
    f.game.show(hub.id);
    EXPECT_EQ(f.peek(hub.field.controller), "");

    const S other = hub.id == S::RawHub ? S::SmackDownHub : S::RawHub;
    f.game.show(other);
    EXPECT_EQ(f.peek(hub.id == S::RawHub ? fields::kSmackDownHub.controller : fields::kRawHub.controller), "Late Name");
}

TEST_P(EachHub, ExitEndsTheGameAtOnce) {
    const Hub& hub = GetParam();
    test::GameFixture f;
    f.game.show(hub.id);
    f.click(hub.id, "Label7");
    EXPECT_TRUE(f.game.hasEnded());
    EXPECT_EQ(f.platform.ends, 1);
    EXPECT_TRUE(f.platform.messages.isEmpty()) << "no question, no save";
    f.click(hub.id, "LabelContinue");
    EXPECT_EQ(f.peek(hub.field.date), "12/13/2026") << "nothing runs after the end";
}

TEST_P(EachHub, EntriesWithoutAnActionDoNothing) {
    const Hub& hub = GetParam();
    test::GameFixture f;
    f.game.show(hub.id);
    const auto before = f.shownScreens();
    for (std::string_view c : {"Label4", "Label9", "Label10", "Label14", "Label15", "DateLabel", "Picture1", "Picture2"})
        f.click(hub.id, c);
    if (hub.id == S::RawHub) {
        f.click(S::RawHub, "Label2");  // "Smackdown! Brand Roster" on the Raw hub
        f.click(S::RawHub, "Label3");  // reveal the slot menu, whose "Save 4" does nothing
        f.click(S::RawHub, "Label12");
    }
    EXPECT_EQ(f.shownScreens(), before);
    EXPECT_TRUE(f.platform.messages.isEmpty());
    EXPECT_EQ(f.peek(hub.field.date), "12/13/2026");
}

TEST(RawHub, SaveGameRevealsTheSlotMenuForGood) {
    test::GameFixture f;
    f.game.show(S::RawHub);
    f.game.show(S::SmackDownHub);
    const std::string_view menu[] = {"Label13", "Label12", "Label8", "Label11", "Line1", "Line2", "Line3", "Line4"};
    for (std::string_view c : menu) EXPECT_FALSE(controlVisible(f, S::RawHub, c)) << c;

    f.click(S::RawHub, "Label3");
    f.click(S::RawHub, "LabelContinue");  // Sunday to Monday: away to the event choice
    f.game.show(S::RawHub);
    for (std::string_view c : menu) EXPECT_TRUE(controlVisible(f, S::RawHub, c)) << c;
    // The SmackDown! hub has no slot menu: its entries stay hidden.
    for (std::string_view c : {"Label13", "Label12", "Label8", "Label11", "Line3", "Line4"})
        EXPECT_FALSE(controlVisible(f, S::SmackDownHub, c)) << c;
}

// "Game Saved!" follows a writer that wrote its slot, and only then: a writer that failed
// has shown its own message, and the player must not be told the game is safe.
TEST(HubSaves, ReportSavedOnlyWhenTheSlotWasWritten) {
    const struct {
        S hub;
        std::string_view control;
        const char* file;  // under the temporary folder
    } cases[] = {
        {S::RawHub, "Label13", "exe/save1.txt"},
        {S::RawHub, "Label11", "data/matfeud/save2.txt"},
        {S::RawHub, "Label8", "data/matfeud/save3.txt"},
        {S::SmackDownHub, "Label3", "exe/save1.txt"},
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
        if (c.hub == S::RawHub) f.click(S::RawHub, "Label3");
        f.game.setCaption(c.hub, "DateLabel", "2/3/2031");

        f.click(c.hub, c.control);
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
        f.click(c.hub, c.control);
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
        {S::RawHub, "Label1", S::RawRosterPage1},
        {S::RawHub, "Label5", S::RawChampions},
        {S::RawHub, "Label6", S::RawContenders},
        {S::SmackDownHub, "Label2", S::SmackDownRosterPage1},
        {S::SmackDownHub, "Label1", S::RawRosterOnePage},
        {S::SmackDownHub, "Label5", S::SmackDownChampions},
        {S::SmackDownHub, "Label6", S::SmackDownContenders},
        {S::RawHub, "Label2", S::RawHub},
        {S::RawHub, "Label4", S::RawHub},
        {S::SmackDownHub, "Label4", S::SmackDownHub},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.control));
        test::GameFixture f;
        f.game.show(c.hub);
        f.click(c.hub, c.control);
        EXPECT_EQ(f.shownScreens(), std::set<S>{c.target});
        EXPECT_TRUE(f.exists(c.hub)) << "a hub is only ever hidden";
    }
}

}  // namespace
}  // namespace mf
