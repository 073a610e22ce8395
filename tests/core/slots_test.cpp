// Save slots through the real screens: what the hubs' save commands write, what the
// saved-games screen loads back into hubs that exist or not, and the files and folders
// that make a save or a load fail without losing anything.
#include "saves/slots.h"
#include "saves_fixture.h"
#include "screens/date_text.h"
#include "screens/fields.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QTemporaryDir>

#include <functional>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <set>
#include <vector>

namespace mf {
namespace {

using S = ScreenId;

// ---- Writing through the hubs -------------------------------------------------------------

struct SaveCommand {
    // Printed by SCOPED_TRACE so that a failing check names the save command it came from.
    const char* name;
    S hub;
    // Performs the save. The three Raw entries go through rawSave with the hub's slot-menu label.
    // The SmackDown! entry clicks Label3 on its own hub.
    std::function<void(test::SavesFixture&)> click;
    // The one slot file the command must write; each other slot from 1 to 3 has to stay absent.
    int slot;
};

// Each command gets its own temporary folder and fixture, so a slot file written by an earlier
// command can never satisfy a later check.
TEST(SaveSlots, ANewGameSavedAtOnceHoldsTheDefinedValuesAndTodayForBothBrands) {
    // Raw menu labels map to slots as Label13 to 1, Label11 to 2 and Label8 to 3; the SmackDown!
    // hub's Label3 also writes slot 1.
    const std::vector<SaveCommand> commands = {
        {"Raw Save 1", S::RawHub, [](auto& f) { f.rawSave("Label13"); }, 1},
        {"Raw Save 2", S::RawHub, [](auto& f) { f.rawSave("Label11"); }, 2},
        {"Raw Save 3", S::RawHub, [](auto& f) { f.rawSave("Label8"); }, 3},
        {"SmackDown! Save Game", S::SmackDownHub, [](auto& f) { f.click(S::SmackDownHub, "Label3"); }, 1},
    };
    for (const SaveCommand& c : commands) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        test::SavesFixture f(dir.path());
        f.newGame(c.hub, QStringLiteral("Ada Quill"));
        ASSERT_TRUE(f.shown(c.hub));
        c.click(f);

        // A new game gives both hubs today's date, so both date lines of the file must hold the
        // fixture's today as formatDateText renders it.
        const QString today = formatDateText(f.platform.todayValue);
        // Seven empty contender lines, then the two balances, then the two dates: eleven lines for
        // a new game.
        QStringList lines = {"", "", "", "", "", "", "", "$40000000", "$40000000", today, today};
        // Only slot 3 adds the two controllers, making thirteen lines; slots 1 and 2 stop at
        // eleven.
        if (c.slot == 3) lines << QStringLiteral("Ada Quill") << QStringLiteral("Ada Quill");
        EXPECT_EQ(f.slotBytes(c.slot), test::crlf(lines));
        EXPECT_EQ(f.platform.messages, QStringList{QStringLiteral("Game Saved!")});
        // Slots 1 to 3 are checked so that a save never spills into a slot it was not asked for.
        for (int other = 1; other <= 3; ++other) {
            if (other != c.slot) {
                EXPECT_FALSE(QFile::exists(f.slotPath(other))) << "slot " << other;
            }
        }

        // The other brand's hub was made by the save, hidden, as its Load leaves it.
        const S other = c.hub == S::RawHub ? S::SmackDownHub : S::RawHub;
        // The other hub must exist but stay hidden: the next check allows exactly one shown
        // screen, the hub that saved.
        EXPECT_TRUE(f.exists(other));
        EXPECT_EQ(f.shownScreens(), std::set<S>{c.hub});
        const fields::Hub& otherHub = other == S::RawHub ? fields::kRawHub : fields::kSmackDownHub;
        // These values only hold if the fixture's default today is a Sunday, since the hidden hub
        // names the weekday of today's date.
        EXPECT_EQ(f.peek(otherHub.date), today);
        EXPECT_EQ(f.peek(otherHub.weekday), "Sunday");
        EXPECT_EQ(f.peek(otherHub.controller), "Ada Quill");
    }
}

// The first save writes a 500-character contender; the second writes "Short". The result must be
// exactly the eleven lines of the second state, with no tail of the longer text left over.
TEST(SaveSlots, EverySaveReplacesTheWholeFile) {
    QTemporaryDir dir;
    test::SavesFixture f(dir.path());
    f.newGame(S::RawHub, QStringLiteral("Ada Quill"));
    // Text1 of RawContenders is the fourth line of the file, which is where "Short" is expected
    // below.
    f.game.setText(S::RawContenders, "Text1", QString(500, QLatin1Char('L')));
    f.rawSave("Label13");
    f.game.setText(S::RawContenders, "Text1", QStringLiteral("Short"));
    // Setting the SmackDown! balance straight on its hub caption shows that the second save reads
    // the balance from the hub: line nine becomes "$1".
    f.game.setCaption(fields::kSmackDownHub.balance, QStringLiteral("$1"));
    f.game.show(S::SmackDownHub);
    f.click(S::SmackDownHub, "Label3");  // the SmackDown! hub's "Save Game" writes slot 1 too

    const QString today = formatDateText(f.platform.todayValue);
    // Both saves target slot 1: the first through the Raw menu's Label13, the second through the
    // SmackDown! hub.
    EXPECT_EQ(f.slotBytes(1), test::crlf({"", "", "", "Short", "", "", "", "$40000000", "$1", today, today}));
    EXPECT_EQ(f.platform.messages, (QStringList{"Game Saved!", "Game Saved!"}));
}

// ---- Round trips through the saved-games screen --------------------------------------------

// A game with every saved field set apart, names beyond ASCII included.
struct SavedGame {
    // Seven contenders in file order: three SmackDown! titles, then four Raw ones. The empty
    // entries at positions 2 and 6 check that empty lines survive. The non-ASCII names check the
    // UTF-8 round trip.
    QStringList contenders = {"R\u00e9my \u0152stergaard",
                              "",
                              "The \u20acuro Twins",  // SmackDown!
                              "\u0141ucja Brandt",
                              "\u6771\u4eac Thunder",
                              "",
                              "Ivo Brasca"};  // Raw
    // Every value differs from its counterpart, so a swap of balances, dates or controllers would
    // show up in the round trip.
    QString rawBalance = "$38500000", smackDownBalance = "$41250000";
    // The weekdays noted here are the ones a hub made by the load is expected to show.
    QString rawDate = "12/20/2026", smackDownDate = "1/7/2027";  // a Sunday, a Thursday
    QString rawController = "Ada Quill", smackDownController = "Zo\u00eb Fairweather";

    // Builds the exact lines a slot should hold: seven contenders, Raw balance, SmackDown!
    // balance, Raw date, SmackDown! date. Slot 3 alone then adds both controllers, so slot 2 gives
    // 11 lines and slot 3 gives 13.
    QStringList lines(int slot) const {
        QStringList out = contenders;
        out << rawBalance << smackDownBalance << rawDate << smackDownDate;
        if (slot == 3) out << rawController << smackDownController;
        return out;
    }
};

// The contender boxes in the order a slot file holds them.
constexpr ControlRef kContenders[] = {
    fields::contender::kSmackDownUndisputed, fields::contender::kSmackDownCruiserweight,
    fields::contender::kSmackDownTagTeam,    fields::contender::kRawUndisputed,
    fields::contender::kRawIntercontinental, fields::contender::kRawEuropean,
    fields::contender::kRawHardcore,
};

// The Raw controller comes from the name typed at newGame. The SmackDown! controller is set on its
// caption afterwards, so each hub ends with a different name.
void playAndSave(test::SavesFixture& f, const SavedGame& s, int slot) {
    f.newGame(S::RawHub, s.rawController);
    for (int i = 0; i < 7; ++i) {
        // Each contender screen is shown only while its box is typed into, then hidden again, so
        // the hubs' shown state is the same whichever slot is saved.
        f.game.show(kContenders[i].screen);
        f.type(kContenders[i].screen, kContenders[i].name, s.contenders[i]);
        f.game.hide(kContenders[i].screen);
    }
    f.game.setCaption(fields::kRawHub.balance, s.rawBalance);
    f.game.setCaption(fields::kRawHub.date, s.rawDate);
    f.game.setCaption(fields::kSmackDownHub.balance, s.smackDownBalance);
    f.game.setCaption(fields::kSmackDownHub.date, s.smackDownDate);
    f.game.setCaption(fields::kSmackDownHub.controller, s.smackDownController);
    // Same slot-to-label mapping as the Raw entries in the first test: Label13, Label11, Label8
    // for slots 1, 2, 3.
    f.rawSave(slot == 1 ? "Label13" : slot == 2 ? "Label11" : "Label8");
    // Exactly one message is allowed; a failed or repeated save would stop the case here.
    ASSERT_EQ(f.platform.messages, QStringList{"Game Saved!"});
}

// The loading game's state before the saved-games screen opens: no hubs and no name typed, no hubs
// but a name typed in the login dialog, or both hubs already loaded.
enum class Before { NoHubsNoName, NoHubsNameTyped, HubsExist };

struct LoadCase {
    int slot;
    S section;  // the hub whose section is clicked
    Before before;
};

// Maps a slot and a section to its saved-games entry: Raw uses Label3, Label6, Label9 and
// SmackDown! uses Label4, Label7, Label11. For example, slot 2 under SmackDown! is Label7.
const char* sectionLabel(int slot, S section) {
    if (section == S::RawHub) return slot == 1 ? "Label3" : slot == 2 ? "Label6" : "Label9";
    return slot == 1 ? "Label4" : slot == 2 ? "Label7" : "Label11";
}

class LoadRoundTrip : public ::testing::TestWithParam<LoadCase> {};

// Saves with one fixture and loads with a second over the same folder, so only the slot file
// carries state from one game to the other.
TEST_P(LoadRoundTrip, RestoresTheSavedFieldsAndOpensTheSectionsHub) {
    const LoadCase c = GetParam();
    QTemporaryDir dir;
    const SavedGame s;
    QByteArray file;
    {
        // The saving fixture lives in its own block and is gone before the loading fixture is
        // made.
        test::SavesFixture a(dir.path());
        playAndSave(a, s, c.slot);
        file = a.slotBytes(c.slot);
        EXPECT_EQ(file, test::crlf(s.lines(c.slot))) << "exact bytes: CR LF after every line, UTF-8, no BOM";
    }

    test::SavesFixture b(dir.path());
    // The hubs in HubsExist are loaded on this Saturday. Those hubs must keep "Saturday" after the
    // load, which the weekday checks rely on.
    b.platform.todayValue = QDate(2027, 2, 27);  // a Saturday
    b.toTitle();
    // Typing a name and cancelling still leaves that name as the controller of hubs made later, as
    // the controller checks at the end expect.
    if (c.before != Before::NoHubsNoName) {
        b.typeName(QStringLiteral("Bo Tindall"));
        b.click(S::LoginDialog, "cmdCancel");
    }
    // Both hubs are loaded first, and a contender is typed that the load must overwrite with the
    // saved value.
    if (c.before == Before::HubsExist) {
        b.game.load(S::RawHub);
        b.game.load(S::SmackDownHub);
        b.game.show(S::RawContenders);
        b.type(S::RawContenders, "Text3", QStringLiteral("typed since"));  // replaced by the load
        b.game.hide(S::RawContenders);
    }
    // A third date, a Wednesday, keeps apart the load day, the day the hubs were made and the
    // saved dates, so each weekday check can tell which one a hub used.
    b.platform.todayValue = QDate(2027, 3, 3);  // the load happens on a Wednesday
    b.openSavedGames();
    b.click(S::SavedGames, sectionLabel(c.slot, c.section));

    EXPECT_EQ(b.platform.messages, QStringList{"Load Successful!"});
    EXPECT_EQ(b.slotBytes(c.slot), file) << "loading leaves the file alone";

    // Slot 3 under Raw loads but leaves the saved-games screen as the only one shown. Every other
    // case shows just the section's hub.
    const bool staysHere = c.slot == 3 && c.section == S::RawHub;
    EXPECT_EQ(b.shownScreens(), std::set<S>{staysHere ? S::SavedGames : c.section});
    // Only slot 1 under Raw unloads the saved-games screen; in the other five slot and section
    // pairs it still exists.
    const bool unloaded = c.slot == 1 && c.section == S::RawHub;
    EXPECT_EQ(b.exists(S::SavedGames), !unloaded);

    QStringList contenders;
    // The loop's c is a ControlRef that hides the LoadCase c only within this line. Contenders are
    // read back in file order for comparison with the saved list.
    for (const ControlRef c : kContenders) contenders << b.peek(c.screen, c.name);
    EXPECT_EQ(contenders, s.contenders);
    EXPECT_EQ(b.peek(fields::kRawHub.balance), s.rawBalance);
    EXPECT_EQ(b.peek(fields::kSmackDownHub.balance), s.smackDownBalance);
    EXPECT_EQ(b.peek(S::RawHub, "DateLabel"), s.rawDate);
    EXPECT_EQ(b.peek(S::SmackDownHub, "DateLabel"), s.smackDownDate);

    // Weekday: a hub made by the load names the loaded date's day, not the day of the load
    // (a Wednesday); a hub that was there keeps the one it had.
    const bool made = c.before != Before::HubsExist;
    // Hubs made by the load name the saved dates' days, Sunday for 12/20/2026 and Thursday for
    // 1/7/2027. Hubs made on 2/27/2027 keep Saturday.
    EXPECT_EQ(b.peek(S::RawHub, "DayLabel"), made ? "Sunday" : "Saturday");
    EXPECT_EQ(b.peek(S::SmackDownHub, "Daylabel"), made ? "Thursday" : "Saturday");
    // Controller: slot 3 holds it; otherwise the name the login dialog held when the hub was made.
    const QString name = c.before == Before::NoHubsNoName ? QString() : QStringLiteral("Bo Tindall");
    // With no slot-3 controllers, the name is empty for NoHubsNoName and "Bo Tindall" otherwise.
    // In HubsExist the hubs were also made after that name was typed.
    EXPECT_EQ(b.peek(fields::kRawHub.controller), c.slot == 3 ? s.rawController : name);
    EXPECT_EQ(b.peek(fields::kSmackDownHub.controller), c.slot == 3 ? s.smackDownController : name);
}

// Three slots times two sections times three starts gives 18 cases.
std::vector<LoadCase> allLoads() {
    std::vector<LoadCase> out;
    for (int slot : {1, 2, 3})
        for (S section : {S::RawHub, S::SmackDownHub})
            for (Before before : {Before::NoHubsNoName, Before::NoHubsNameTyped, Before::HubsExist})
                out.push_back({slot, section, before});
    return out;
}

// Builds names such as "Slot2SmackDownHubsExist". The before array is indexed by the enum's value,
// so its order must follow the enum's declaration.
std::string loadCaseName(const ::testing::TestParamInfo<LoadCase>& info) {
    const LoadCase& c = info.param;
    static const char* const before[] = {"NoHubsNoName", "NoHubsNameTyped", "HubsExist"};
    return "Slot" + std::to_string(c.slot) + (c.section == S::RawHub ? "Raw" : "SmackDown") +
           before[static_cast<int>(c.before)];
}

INSTANTIATE_TEST_SUITE_P(EverySlotSectionAndStart, LoadRoundTrip, ::testing::ValuesIn(allLoads()), loadCaseName);

TEST(LoadSlots, AWindows1252FileFromTheClassicPlatformLoadsAsItsCharacters) {
    QTemporaryDir dir;
    test::SavesFixture f(dir.path());
    f.putSlot(2, "Se\xF1or Cabrera\r\n\x80uro Dan\r\n\r\n\x8Cil Marchetti\r\n\r\n\r\n\r\n"
                 "$40000000\r\n$40000000\r\n12/13/2026\r\n12/13/2026\r\n");
    f.toTitle();
    f.openSavedGames();
    // Label7 is slot 2 under SmackDown!, which is why the SmackDown! hub must end up shown.
    f.click(S::SavedGames, "Label7");
    EXPECT_EQ(f.platform.messages, QStringList{"Load Successful!"});
    // Text1 and Text5 of SmackDownContenders take the first two lines, and Text1 of RawContenders
    // takes the fourth.
    EXPECT_EQ(f.peek(S::SmackDownContenders, "Text1"), "Se\u00f1or Cabrera");
    EXPECT_EQ(f.peek(S::SmackDownContenders, "Text5"), "\u20acuro Dan");
    EXPECT_EQ(f.peek(S::RawContenders, "Text1"), "\u0152il Marchetti");
    EXPECT_TRUE(f.shown(S::SmackDownHub));
}

// ---- Saves that cannot be written ----------------------------------------------------------

TEST(SaveSlots, ASaveThatCannotBeWrittenSaysWhyKeepsWhatWasThereAndTheGameGoesOn) {
    struct Case {
        const char* name;
        std::function<void(test::SavesFixture&)> spoil;
        int slot;
        const char* entry;  // on the Raw hub's slot menu
        const char* why;    // part of the message
    };
    // An ASSERT inside a lambda leaves only the lambda, so the case goes on after a failed mkpath
    // and fails later on the file checks.
    auto makeFolder = [](const QString& path) { ASSERT_TRUE(QDir().mkpath(path)); };
    // Puts a plain file where a folder is needed, making any parent folders first, so the save
    // meets a file where it has to create or enter a folder.
    auto makeFile = [](const QString& path) {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a folder\n");
    };
    // Spoils cover a folder sitting at the slot path, a file where a folder should be, a removed
    // game folder, and a contender of (1 << 20) + 1 = 1048577 characters.
    const std::vector<Case> cases = {
        {"a folder stands where slot 1 should be", [&](auto& f) { makeFolder(f.slotPath(1)); }, 1, "Label13",
         "it is a folder"},
        {"a folder stands where slot 2 should be", [&](auto& f) { makeFolder(f.slotPath(2)); }, 2, "Label11",
         "it is a folder"},
        {"a file stands where the matfeud folder should be", [&](auto& f) { makeFile(f.root + "/share/matfeud"); }, 3,
         "Label8", "is not a folder"},
        {"a file stands where the data folder should be", [&](auto& f) { makeFile(f.root + "/share"); }, 2, "Label11",
         "is not a folder"},
        {"the game's folder is gone", [&](auto& f) { QDir(f.root + "/game").removeRecursively(); }, 1, "Label13",
         "No such file"},
        {"a contender longer than a save can hold",
         [](auto& f) { f.game.setText(S::RawContenders, "Text2", QString((1 << 20) + 1, QLatin1Char('x'))); }, 2, "Label11",
         "the No.1 contender for the Intercontinental title is longer than a saved game can hold"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        test::SavesFixture f(dir.path());
        f.newGame(S::RawHub, QStringLiteral("Ada Quill"));
        // The spoil runs after newGame, so the game reaches its hub normally and only the save
        // meets the obstacle.
        c.spoil(f);
        // Snapshot of every path under the temporary folder; a failed save must leave it
        // unchanged.
        const QStringList filesBefore = test::tree(dir.path());
        f.rawSave(c.entry);

        ASSERT_EQ(f.platform.messages.size(), 1);
        const QString shown = f.platform.messages.front();
        // Each message starts with "The game was not saved: " and the slot's path, and contains
        // the case's reason.
        EXPECT_TRUE(shown.startsWith(QStringLiteral("The game was not saved: ") + f.slotPath(c.slot)) &&
                    shown.contains(QString::fromUtf8(c.why)))
            << shown.toStdString();
        // A failed save must not end the game or move it away from the Raw hub.
        EXPECT_FALSE(f.game.hasEnded());
        EXPECT_TRUE(f.shown(S::RawHub));
        EXPECT_EQ(test::tree(dir.path()), filesBefore) << "nothing made, nothing left behind";
        // Holds in both kinds of case: where a folder stood it is still a folder, and elsewhere no
        // slot file was made.
        EXPECT_FALSE(QFileInfo(f.slotPath(c.slot)).isFile());
    }
}

// A slot the player made read-only is not saved over, for root neither, also through a
// link: the save is refused naming the file, and the file keeps its bytes and its mode.
TEST(SaveSlots, AReadOnlySlotIsKept) {
    struct Case {
        const char* name;
        bool throughALink;
        mode_t mode;
    };
    // 0444 lets nobody write. 0466 lets group and others write but not the owner, so the owner's
    // write bit alone must decide the refusal.
    const Case cases[] = {{"a read-only slot", false, 0444},
                          {"a slot the player may not write but others may", false, 0466},
                          {"a link to a read-only file", true, 0444}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        test::SavesFixture f(dir.path());
        f.newGame(S::RawHub, QStringLiteral("Ada Quill"));
        f.rawSave("Label11");
        QString file = f.slotPath(2);
        // The saved file is moved to kept.txt and a symbolic link is left at the slot path, so
        // chmod and stat below act on the link's target.
        if (c.throughALink) {
            file = dir.path() + "/kept.txt";
            ASSERT_TRUE(QFile::rename(f.slotPath(2), file));
            ASSERT_EQ(symlink(QFile::encodeName(file).constData(), QFile::encodeName(f.slotPath(2)).constData()), 0);
        }
        ASSERT_EQ(chmod(QFile::encodeName(file).constData(), c.mode), 0);
        const QByteArray before = f.slotBytes(2);
        const QStringList filesBefore = test::tree(dir.path());

        // A changed balance makes any write that got through alter the bytes compared below.
        f.game.setCaption(fields::kRawHub.balance, QStringLiteral("$12"));
        // Clears the first save's "Game Saved!" so that only the refused save's message is
        // counted.
        f.platform.messages.clear();
        f.rawSave("Label11");
        ASSERT_EQ(f.platform.messages.size(), 1);
        const QString shown = f.platform.messages.front();
        EXPECT_TRUE(shown.startsWith("The game was not saved: " + f.slotPath(2) + " could not be written (") &&
                    shown.contains(QStringLiteral("read-only")) && (!c.throughALink || shown.contains(file)))
            << shown.toStdString();
        EXPECT_EQ(f.slotBytes(2), before);
        struct stat info {};
        ASSERT_EQ(stat(QFile::encodeName(file).constData(), &info), 0);
        // Masking with 07777 compares the permission bits, including the special ones, with the
        // mode set before the save.
        EXPECT_EQ(info.st_mode & 07777, c.mode);
        EXPECT_EQ(test::tree(dir.path()), filesBefore) << "nothing made, nothing left behind";
    }
}

TEST(SaveSlots, NoDataFolderMeansNoSaveAndNoLoadRatherThanAFolderAtTheRoot) {
    QTemporaryDir dir;
    test::SavesFixture f(dir.path());
    f.platform.userDataFolder.clear();  // the platform could not tell where user data goes
    f.newGame(S::RawHub, QStringLiteral("Ada Quill"));
    // With no user data folder both attempts must fail: slot 2 through the menu, then a direct
    // click on the hub's Label8 entry.
    f.rawSave("Label11");
    f.click(S::RawHub, "Label8");
    ASSERT_EQ(f.platform.messages.size(), 2);
    for (const QString& shown : f.platform.messages)
        EXPECT_TRUE(shown.contains(QStringLiteral("no folder for saved games")) &&
                    !shown.contains(QStringLiteral("Game Saved!")))
            << shown.toStdString();
    // Neither attempt may fall back to a folder at the filesystem root.
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/matfeud/save2.txt")) ||
                 QFileInfo::exists(QStringLiteral("/matfeud/save3.txt")));

    f.platform.messages.clear();
    const QStringList before = f.everything();
    // Calls loadSlot directly. It must return false, change no screen, and give one message naming
    // save2.txt.
    EXPECT_FALSE(loadSlot(f.game, 2));
    EXPECT_EQ(f.everything(), before);
    ASSERT_EQ(f.platform.messages.size(), 1);
    EXPECT_TRUE(f.platform.messages.front().contains(QStringLiteral("save2.txt")));
}

TEST(SaveSlots, AMissingMatfeudFolderIsCreated) {
    QTemporaryDir dir;
    test::SavesFixture f(dir.path());
    // The share folder is absent at the start, so the slot 2 save has to create share/matfeud
    // itself.
    ASSERT_FALSE(QFileInfo::exists(dir.path() + "/share"));
    f.newGame(S::SmackDownHub, QStringLiteral("Ada Quill"));
    f.click(S::SmackDownHub, "Label3");
    f.game.show(S::RawHub);
    f.rawSave("Label11");
    EXPECT_EQ(f.platform.messages, (QStringList{"Game Saved!", "Game Saved!"}));
    // Both saves come from the same unchanged game, so the two slot files must hold the same
    // bytes.
    EXPECT_EQ(f.slotBytes(2), f.slotBytes(1));
    // QDir::Hidden also lists dot-files, so a hidden temporary file would fail this check too.
    // Only save2.txt is there, so the slot 1 file lives outside this folder.
    EXPECT_EQ(QDir(dir.path() + "/share/matfeud").entryList(QDir::Files | QDir::Hidden), QStringList{"save2.txt"})
        << "no temporary file is left behind";
}

// A save removes a name only if it is its own slot's name plus ".matfeud-saving-" and exactly six
// letters or digits, and only if no other process holds a lock on it.
TEST(SaveSlots, ASaveRemovesOnlyTheCutOffTemporaryFilesOfItsOwnSlot) {
    QTemporaryDir dir;
    test::SavesFixture f(dir.path());
    const QString folder = dir.path() + "/share/matfeud/";
    ASSERT_TRUE(QDir().mkpath(folder));
    // Both names fit the pattern exactly, so the save must remove both.
    const QStringList left = {"save2.txt.matfeud-saving-Zz09aB", "save2.txt.matfeud-saving-000000"};
    // The player's own files, however much they look like a temporary one, and other slots'.
    const QStringList kept = {"save2.txt.backup",
                              "save2.txt.old001",
                              "save2.txt.Zz09aB",
                              "save2.txt.bak",
                              "notes.txt",
                              "save3.txt.matfeud-saving-Zz09aB",
                              "save2.txt.matfeud-saving-Zz09a",
                              "save2.txt.matfeud-saving-Zz09aBc",
                              "save2.txt.matfeud-saving-Zz-9aB",
                              "save2.txtmatfeud-saving-Zz09aB",
                              "save2.txt.matfeud-saving-Held01"};
    // Every file gets one byte, so each one is a real, non-empty file before the save.
    for (const QString& name : left + kept) {
        QFile file(folder + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }
    // A save in progress in another game holds a lock on its temporary file.
    const int held = open(QFile::encodeName(folder + "save2.txt.matfeud-saving-Held01").constData(), O_RDONLY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(flock(held, LOCK_EX), 0);

    f.newGame(S::RawHub, QStringLiteral("Ada Quill"));
    f.rawSave("Label11");
    // The lock is released only after the save, so the save runs while Held01 is held.
    close(held);
    EXPECT_EQ(f.platform.messages, QStringList{"Game Saved!"});
    // What must remain is every kept name plus the new save2.txt, compared as a sorted list.
    QStringList expected = kept;
    expected << QStringLiteral("save2.txt");
    expected.sort();
    EXPECT_EQ(test::tree(folder), expected);
}

// ---- Files that cannot be loaded -----------------------------------------------------------

TEST(LoadSlots, ABadFileChangesNothingNamesTheFileAndKeepsTheScreen) {
    // Eleven CRLF lines that the cases cut short or bury under bad data.
    const QByteArray good = test::crlf({"a", "b", "c", "d", "e", "f", "g", "$1", "$2", "1/1/2027", "1/2/2027"});
    struct Case {
        const char* name;
        std::function<void(const test::SavesFixture&)> make;
        const char* why;
    };
    // "ten lines" cuts just before "1/2/2027", leaving ten whole lines. "cut mid-line" keeps only
    // the "$" of "$1", which counts as an eighth line. The two large cases use 3 << 20 = 3145728
    // bytes.
    const std::vector<Case> cases = {
        {"missing", [](auto&) {}, "no such file"},
        {"empty", [](auto& f) { f.putSlot(2, ""); }, "empty"},
        {"ten lines", [&](auto& f) { f.putSlot(2, good.left(good.lastIndexOf("1/2/2027"))); },
         "it ends before the SmackDown! date: it holds only 10 of the 11"},
        {"cut mid-line", [&](auto& f) { f.putSlot(2, good.left(good.indexOf("$1") + 1)); },
         "it ends before the SmackDown! balance: it holds only 8 of the 11"},
        {"one huge line", [&](auto& f) { f.putSlot(2, "a\r\n" + QByteArray(3 << 20, 'h') + "\r\n" + good); },
         "the No.1 contender for the Cruiserweight title is longer"},
        {"binary junk", [](auto& f) { f.putSlot(2, QByteArray(3 << 20, '\x9D')); },
         "contender for the Undisputed title is longer"},
        {"a folder in its place", [](auto& f) { QDir().mkpath(f.slotPath(2)); }, "folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        test::SavesFixture f(dir.path());
        c.make(f);
        f.toTitle();
        f.openSavedGames();
        // Label6 and Label7 are slot 2 under Raw and under SmackDown!, so each case is tried from
        // both sections.
        for (const char* section : {"Label6", "Label7"}) {  // "Save 2" under each brand
            f.platform.messages.clear();
            const QStringList before = f.everything();
            f.click(S::SavedGames, section);
            // The snapshot is taken anew before each click, so the second click is judged on its
            // own.
            EXPECT_EQ(f.everything(), before) << "no screen made, shown or changed";
            ASSERT_EQ(f.platform.messages.size(), 1);
            const QString shown = f.platform.messages.front();
            EXPECT_TRUE(shown.contains(f.slotPath(2)) && shown.contains(QString::fromUtf8(c.why))) << shown.toStdString();
        }
    }
}

// Each file still holds the eleven lines in order, and must load as if it had been written with
// CRLF.
TEST(LoadSlots, HandEditedFilesStillLoad) {
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    const QByteArray lf = "a\nb\nc\nd\ne\nf\ng\n$1\n$2\n1/1/2027\n1/2/2027\n";
    // Lines past the eleventh are ignored, including the trailing bytes that do not form valid
    // UTF-8.
    const std::vector<Case> cases = {
        {"LF-only line ends", lf},
        {"no line end after the last line", lf.chopped(1)},
        {"more lines than the slot holds", lf + "an old twelfth line\n\xFF\xFE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        test::SavesFixture f(dir.path());
        f.putSlot(1, c.bytes);
        f.toTitle();
        f.openSavedGames();
        // Label4 is slot 1 under SmackDown!, so the SmackDown! hub is the one shown.
        f.click(S::SavedGames, "Label4");
        EXPECT_EQ(f.platform.messages, QStringList{"Load Successful!"});
        EXPECT_EQ(f.peek(S::SmackDownContenders, "Text1"), "a");
        // Text4 of RawContenders takes the seventh line, "g".
        EXPECT_EQ(f.peek(S::RawContenders, "Text4"), "g");
        EXPECT_EQ(f.peek(S::SmackDownHub, "DateLabel"), "1/2/2027");
        // A hub made by the load names the weekday of its saved date, 1/2/2027.
        EXPECT_EQ(f.peek(S::SmackDownHub, "Daylabel"), "Saturday");
        EXPECT_TRUE(f.shown(S::SmackDownHub));
    }
}

// What a screen reader hears with each saved-games entry: the slot's date and balance for
// the entry's brand, read from the file without loading it.
TEST(SlotSummaries, EachEntryTellsWhatItsSlotHoldsForItsBrand) {
    QTemporaryDir dir;
    test::SavesFixture f(dir.path());
    // Slot 1 is complete, slot 2 is absent and reads as "empty", and slot 3's single line makes it
    // "cannot be loaded".
    f.putSlot(1, test::crlf({"a", "b", "c", "d", "e", "f", "g", "$1", "$2", "3/10/2026", "3/12/2026"}));
    f.putSlot(3, "only one line\r\n");
    f.toTitle();
    f.openSavedGames();
    // Raw entries speak the tenth line and the eighth, and SmackDown! entries the eleventh and the
    // ninth. Label3, for example, gives "Tuesday 10 March 2026, $1".
    const std::vector<std::pair<std::string_view, QString>> entries = {
        {"Label3", "Tuesday 10 March 2026, $1"},
        {"Label4", "Thursday 12 March 2026, $2"},  // Save 1, Raw and SmackDown!
        {"Label6", "empty"},
        {"Label7", "empty"},  // Save 2
        {"Label9", "cannot be loaded"},
        {"Label11", "cannot be loaded"},  // Save 3
        {"Label5", ""},                   // Back holds nothing
    };
    for (const auto& [entry, heard] : entries) EXPECT_EQ(f.game.spokenState(S::SavedGames, entry), heard) << entry;
    // Raw's Save 3 loads and stays, showing no hub: its brand is still its section's. Save 4
    // has no slot.
    f.putSlot(3, test::crlf({"a", "b", "c", "d", "e", "f", "g", "$5", "$6", "4/1/2026", "4/2/2026", "h", "i"}));
    EXPECT_EQ(f.game.spokenState(S::SavedGames, "Label9"), "Wednesday 1 April 2026, $5");
    EXPECT_EQ(f.game.spokenState(S::SavedGames, "Label11"), "Thursday 2 April 2026, $6");
    // Label8 and Label10 speak nothing, as Back does.
    EXPECT_EQ(f.game.spokenState(S::SavedGames, "Label8"), "");
    EXPECT_EQ(f.game.spokenState(S::SavedGames, "Label10"), "");
    // No message and no Raw hub show that building summaries never loads a slot.
    EXPECT_TRUE(f.platform.messages.isEmpty()) << "looking is not loading";
    EXPECT_FALSE(f.exists(S::RawHub));
}

// "next Friday" is not a date, and February has no 30th, so neither saved date yields a weekday.
TEST(LoadSlots, ADateThatDoesNotReadAsADateLeavesTheNewHubsWeekdayAsItsLoadSetIt) {
    QTemporaryDir dir;
    test::SavesFixture f(dir.path());
    f.platform.todayValue = QDate(2027, 3, 3);  // a Wednesday
    f.putSlot(2, "a\nb\nc\nd\ne\nf\ng\n$1\n$2\nnext Friday\n2/30/2027\n");
    f.toTitle();
    f.openSavedGames();
    f.click(S::SavedGames, "Label6");
    ASSERT_EQ(f.platform.messages, QStringList{"Load Successful!"});
    EXPECT_EQ(f.peek(S::RawHub, "DateLabel"), "next Friday");
    // Both hubs keep the weekday given to them when the load made them, the Wednesday of the
    // fixture's today, since neither saved date reads as one.
    EXPECT_EQ(f.peek(S::RawHub, "DayLabel"), "Wednesday");
    EXPECT_EQ(f.peek(S::SmackDownHub, "Daylabel"), "Wednesday");
}

}  // namespace
}  // namespace mf
