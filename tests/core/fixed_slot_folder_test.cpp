// Slots 2 and 3 where the platform has a fixed folder for them (c:\matfeud
// on Windows): there when it is a folder or can be made, otherwise with the user's data.
// Slot 1 never goes there. Runs on Linux and, cross-built, on Windows under Wine.
#include "saves/slots.h"
#include "saves_fixture.h"
#include "screens/fields.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace mf {
namespace {

using S = ScreenId;

struct FixedSlotFolder : ::testing::Test {
    QTemporaryDir dir;
    test::SavesFixture f{dir.path()};
    QString fixed = dir.path() + QStringLiteral("/c/matfeud");

    FixedSlotFolder() { f.platform.fixedFolder = QFile::encodeName(fixed); }
    static QByteArray bytesOf(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no file>");
    }
    static void put(const QString& path, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
};

TEST_F(FixedSlotFolder, SlotsTwoAndThreeAreSavedThereAndTheFolderIsMadeWhenMissing) {
    f.newGame(S::RawHub, QStringLiteral("Ada Quill"));
    f.rawSave("Label11");  // Save 2
    f.rawSave("Label8");   // Save 3
    f.rawSave("Label13");  // Save 1
    EXPECT_EQ(f.platform.messages, (QStringList{"Game Saved!", "Game Saved!", "Game Saved!"}));
    EXPECT_EQ(QDir(fixed).entryList(QDir::Files | QDir::Hidden), (QStringList{"save2.txt", "save3.txt"}));
    EXPECT_TRUE(bytesOf(fixed + "/save2.txt").endsWith("\r\n"));
    EXPECT_EQ(bytesOf(fixed + "/save2.txt").count("\r\n"), 11);
    EXPECT_EQ(bytesOf(fixed + "/save3.txt").count("\r\n"), 13);
    EXPECT_TRUE(QFile::exists(f.slotPath(1))) << "slot 1 stays beside the game";
    EXPECT_FALSE(QFileInfo::exists(dir.path() + "/share")) << "nothing goes to the data folder";
}

TEST_F(FixedSlotFolder, ASaveAlreadyKeptThereLoadsAsItIs) {
    // LF or CR LF, UTF-8 or Windows-1252: as an earlier copy of the game or a text editor left it.
    put(fixed + "/save2.txt", "a\r\nb\r\nc\r\nd\r\ne\r\nf\r\ng\r\n$1\r\n$2\r\n3/10/2026\r\n3/12/2026\r\n");
    put(fixed + "/save3.txt", "a\nb\nc\nd\ne\nf\ng\n$1\n$2\n3/10/2026\n3/12/2026\nRen\xe9\nRen\xe9\n");
    f.toTitle();
    f.openSavedGames();
    EXPECT_EQ(f.game.spokenState(S::SavedGames, "Label6"), "Tuesday 10 March 2026, $1");
    EXPECT_EQ(f.game.spokenState(S::SavedGames, "Label11"), "Thursday 12 March 2026, $2");
    f.game.click(S::SavedGames, "Label11");
    EXPECT_EQ(f.platform.messages, QStringList{"Load Successful!"});
    EXPECT_EQ(f.peek(fields::kSmackDownHub.controller), QString::fromUtf8("Ren\u00e9"));
}

TEST_F(FixedSlotFolder, WhereItCannotBeMadeTheSlotsGoToTheDataFolder) {
    // A file where the folder's parent should be: no folder can be made there.
    put(dir.path() + "/c", "not a folder");
    f.newGame(S::RawHub, QStringLiteral("Ada Quill"));
    f.rawSave("Label11");
    EXPECT_EQ(f.platform.messages, QStringList{"Game Saved!"});
    EXPECT_TRUE(QFile::exists(f.slotPath(2))) << "in the data folder's matfeud folder";
    f.platform.messages.clear();
    f.game.show(S::Title);
    f.openSavedGames();
    f.game.click(S::SavedGames, "Label6");
    EXPECT_EQ(f.platform.messages, QStringList{"Load Successful!"});
}

TEST_F(FixedSlotFolder, SlotOneOfAGameInAFolderNotThePlayersLiesInTheDataFolderNotThere) {
    f.platform.exeFolderIsPlayers = false;
    f.newGame(S::RawHub, QStringLiteral("Ada Quill"));
    f.rawSave("Label13");
    EXPECT_EQ(f.platform.messages, QStringList{"Game Saved!"});
    EXPECT_TRUE(QFile::exists(dir.path() + "/share/matfeud/save1.txt"));
    EXPECT_FALSE(QFileInfo::exists(fixed));
}

TEST_F(FixedSlotFolder, LookingAtTheSlotsMakesNoFolder) {
    f.toTitle();
    f.openSavedGames();
    EXPECT_EQ(f.game.spokenState(S::SavedGames, "Label6"), "empty");
    EXPECT_EQ(f.game.spokenState(S::SavedGames, "Label9"), "empty");
    f.game.click(S::SavedGames, "Label6");
    ASSERT_EQ(f.platform.messages.size(), 1);
    EXPECT_FALSE(QFileInfo::exists(dir.path() + "/c"));
    EXPECT_FALSE(QFileInfo::exists(dir.path() + "/share"));
}

}  // namespace
}  // namespace mf
