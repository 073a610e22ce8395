// The save writer, the slots' places and the settings file with the Windows calls: the
// faults of the save writer that apply on Windows, as disk_faults_test.cpp and
// slots_test.cpp hold them on Linux. Run with Wine.
#include "files/safe_file.h"
#include "files/settings_file.h"
#include "saves/slot_file.h"
#include "saves/slots.h"
#include "saves_fixture.h"
#include "screens/fields.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace mf {
namespace {

using S = ScreenId;

// QFile::encodeName gives the 8-bit path form the files:: and slotfile:: calls take, while wide()
// gives the UTF-16 form the Windows W calls need.
QByteArray path(const QString& p) { return QFile::encodeName(p); }
std::wstring wide(const QString& p) { return p.toStdWString(); }

// A file that cannot be opened reads as "<no file>", so a missing file never passes as one that is
// there but empty.
QByteArray bytesOf(const QString& p) {
    QFile f(p);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no file>");
}
// ASSERT_TRUE in a void helper returns only from the helper, so the calling test goes on after a
// failed open.
void put(const QString& p, const QByteArray& bytes) {
    QFile f(p);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}
// Hidden and system entries are listed too, so a temporary file with those attributes would still
// be counted.
QStringList filesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// The 100000 'x' plus CRLF make 100002 bytes, and the shorter write after it checks that none of
// the longer content is left past the new end.
TEST(WindowsSaveWriter, WritesANewFileAndReplacesAnOldOneWholeLeavingNothingBeside) {
    QTemporaryDir dir;
    const QString slot = dir.path() + "/save2.txt";
    files::Replaced r = files::replaceWhole(path(slot), "first\r\n");
    EXPECT_EQ(r.error, QString());
    EXPECT_EQ(bytesOf(slot), "first\r\n");
    r = files::replaceWhole(path(slot), QByteArray(100000, 'x') + "\r\n");
    EXPECT_EQ(r.error, QString());
    EXPECT_TRUE(r.folderNotSynced.isEmpty()) << "the move is written through: no folder to sync";
    EXPECT_EQ(bytesOf(slot).size(), 100002);
    r = files::replaceWhole(path(slot), "short\r\n");
    EXPECT_EQ(bytesOf(slot), "short\r\n");
    // Only the slot is left after three replaces, so no temporary file of the writer stays beside
    // it.
    EXPECT_EQ(filesIn(dir.path()), QStringList{"save2.txt"});
}

TEST(WindowsSaveWriter, AReadOnlySlotIsRefusedAndKept) {
    QTemporaryDir dir;
    const QString slot = dir.path() + "/save1.txt";
    put(slot, "kept\r\n");
    // The read-only attribute is set through Windows itself and cleared again at the end, so the
    // temporary folder can still be removed.
    ASSERT_TRUE(::SetFileAttributesW(wide(slot).c_str(), FILE_ATTRIBUTE_READONLY));
    const files::Replaced r = files::replaceWhole(path(slot), "new\r\n");
    EXPECT_EQ(r.error, "the file is read-only");
    EXPECT_EQ(bytesOf(slot), "kept\r\n");
    EXPECT_EQ(filesIn(dir.path()), QStringList{"save1.txt"});
    ::SetFileAttributesW(wide(slot).c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST(WindowsSaveWriter, AFolderOrADeviceInTheSlotsPlaceIsRefusedForSavingAndLoading) {
    QTemporaryDir dir;
    const QString folder = dir.path() + "/save3.txt";
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_EQ(files::replaceWhole(path(folder), "x\r\n").error, "it is a folder, not a file");
    EXPECT_EQ(files::readStart(path(folder), 100).error, "it is a folder, not a file");
    EXPECT_TRUE(QFileInfo(folder).isDir());
    // NUL is a device wherever it is named.
    EXPECT_EQ(files::readStart("NUL", 100).error, "it is not an ordinary file");
    EXPECT_EQ(files::replaceWhole("NUL", "x\r\n").error, "it is not an ordinary file");
}

TEST(WindowsSaveWriter, ASlotHeldOpenByAnotherProgramKeepsItsSaveAndTheReasonIsGiven) {
    QTemporaryDir dir;
    const QString slot = dir.path() + "/save2.txt";
    put(slot, "kept\r\n");
    // An editor holding the file with no sharing at all: nothing may replace it.
    HANDLE held = ::CreateFileW(wide(slot).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    // Share mode 0 bars every other open, including the writer's, until the handle is closed after
    // the replace.
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    const files::Replaced r = files::replaceWhole(path(slot), "new\r\n");
    ::CloseHandle(held);
    // Only that some reason is given is checked, not its wording.
    EXPECT_FALSE(r.error.isEmpty());
    EXPECT_EQ(bytesOf(slot), "kept\r\n");
    EXPECT_EQ(filesIn(dir.path()), QStringList{"save2.txt"}) << "the new file is removed";
}

TEST(WindowsSaveWriter, OnlyTheOldTemporaryFilesOfItsOwnSlotAreRemoved) {
    QTemporaryDir dir;
    const QString slot = dir.path() + "/save2.txt";
    // Each of these must survive: another suffix, another slot's temporary file, a fresh one of
    // this slot, and one whose tag has seven characters where the others have six.
    const QStringList kept = {"save2.txt.backup", "save2.txt.old001", "save3.txt.matfeud-saving-Abc123",
                              "save2.txt.matfeud-saving-Fresh1", "save2.txt.matfeud-saving-toolong"};
    for (const QString& name : kept) put(dir.path() + "/" + name, "player's\r\n");
    // Of all the files here, only this one is expected to go, once its write time below puts it an
    // hour back.
    put(dir.path() + "/save2.txt.matfeud-saving-Old123", "cut off\r\n");
    // Last written an hour ago: a save that died before its move.
    HANDLE h = ::CreateFileW(wide(dir.path() + "/save2.txt.matfeud-saving-Old123").c_str(), FILE_WRITE_ATTRIBUTES,
                             FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    FILETIME now{};
    ::GetSystemTimeAsFileTime(&now);
    ULARGE_INTEGER t{};
    t.LowPart = now.dwLowDateTime;
    t.HighPart = now.dwHighDateTime;
    // FILETIME counts 100-nanosecond units, so an hour is 3600 × 10,000,000; joining both halves
    // in QuadPart lets the subtraction carry across them.
    t.QuadPart -= quint64{3600} * 10'000'000;
    const FILETIME hourAgo{t.LowPart, t.HighPart};
    // Only the last-write time is changed; creation and access times are passed as null.
    ASSERT_TRUE(::SetFileTime(h, nullptr, nullptr, &hourAgo));
    ::CloseHandle(h);

    EXPECT_EQ(files::replaceWhole(path(slot), "new\r\n").error, QString());
    QStringList expected = kept;
    expected << "save2.txt";
    // Both lists are sorted the same way, so the test does not depend on the order the folder
    // lists its entries.
    expected.sort(Qt::CaseInsensitive);
    QStringList got = filesIn(dir.path());
    got.sort(Qt::CaseInsensitive);
    EXPECT_EQ(got, expected);
}

TEST(WindowsSaveWriter, FoldersAreMadeWithTheirParents) {
    QTemporaryDir dir;
    // An empty result means success: the three missing levels a, b and matfeud are all made.
    EXPECT_EQ(files::makeFolder(path(dir.path() + "/a/b/matfeud")), QString());
    EXPECT_TRUE(QFileInfo(dir.path() + "/a/b/matfeud").isDir());
    put(dir.path() + "/file", "x");
    // An ordinary file in the middle of the path makes it fail with a reason.
    EXPECT_FALSE(files::makeFolder(path(dir.path() + "/file/matfeud")).isEmpty());
}

TEST(WindowsSaveWriter, PathsAreShownAsWindowsWritesThem) {
    EXPECT_EQ(files::shown("C:/matfeud/save2.txt"), "C:\\matfeud\\save2.txt");
}

TEST(WindowsSlotPlaces, AFolderThatCanBeWrittenIsThePlayersAndProgramFilesIsNot) {
    QTemporaryDir dir;
    // The writable temporary folder counts, and the next check shows that testing it leaves no
    // trial file behind.
    EXPECT_TRUE(slotfile::isPlayersOwnFolder(path(dir.path())));
    EXPECT_EQ(filesIn(dir.path()), QStringList{}) << "the look leaves nothing behind";
    EXPECT_FALSE(slotfile::isPlayersOwnFolder(path(dir.path() + "/missing")));

    // A copy of the game under Program Files, however writable.
    const QString programs = dir.path() + "/Programs";
    ASSERT_TRUE(QDir().mkpath(programs + "/Matfeud"));
    wchar_t before[32768];
    // A returned length of 0 means the variable was unset; it is then removed rather than restored
    // when the test ends.
    const DWORD had = ::GetEnvironmentVariableW(L"ProgramFiles", before, 32768);
    ::SetEnvironmentVariableW(L"ProgramFiles", wide(QDir::toNativeSeparators(programs)).c_str());
    EXPECT_FALSE(slotfile::isPlayersOwnFolder(path(programs + "/Matfeud")));
    EXPECT_FALSE(slotfile::isPlayersOwnFolder(path(programs)));
    // Only Program Files and what lies under it are refused; the folder above still counts as the
    // player's.
    EXPECT_TRUE(slotfile::isPlayersOwnFolder(path(dir.path())));
    ::SetEnvironmentVariableW(L"ProgramFiles", had ? before : nullptr);
}

TEST(WindowsSlotPlaces, ASaveMadeOnLinuxLoadsAndTheGameSavesCrLf) {
    QTemporaryDir dir;
    test::SavesFixture f(dir.path());
    f.platform.fixedFolder = path(dir.path() + "/c/matfeud");
    f.newGame(S::RawHub, QStringLiteral("Ada Quill"));
    f.rawSave("Label11");
    const QByteArray saved = bytesOf(dir.path() + "/c/matfeud/save2.txt");
    // Eleven CRLF pairs and eleven line feeds in all mean every line ends in CRLF, with no bare
    // LF.
    EXPECT_EQ(saved.count("\r\n"), 11);
    EXPECT_EQ(saved.count('\n'), 11);

    // The same file as the Linux game writes it, byte for byte.
    put(dir.path() + "/c/matfeud/save2.txt",
        "Ren\xc3\xa9\r\nb\r\nc\r\nd\r\ne\r\nf\r\ng\r\n$7\r\n$8\r\n3/10/2026\r\n3/12/2026\r\n");
    // Clearing the messages first leaves only what the load itself reports.
    f.platform.messages.clear();
    f.game.show(S::Title);
    f.openSavedGames();
    f.game.click(S::SavedGames, "Label6");
    EXPECT_EQ(f.platform.messages, QStringList{"Load Successful!"});
    // The "$7" from the Linux file's eighth line shows as the balance, so CRLF ends are read
    // without leftovers.
    EXPECT_EQ(f.peek(fields::kRawHub.balance), "$7");
}

TEST(WindowsSettingsFile, IsWrittenAndReadBackInItsFolder) {
    QTemporaryDir dir;
    const QString conf = dir.path() + "/AppData/Local/matfeud/matfeud.conf";
    {
        // The object ends with its block, so each read below opens the file afresh and sees only
        // what was stored on disk.
        SettingsFile settings(conf);
        EXPECT_TRUE(settings.setValue("view/zoomPercent", 150));
        EXPECT_TRUE(settings.setValue("view/highContrast", true));
    }
    EXPECT_EQ(SettingsFile(conf).value("view/zoomPercent").toInt(), 150);
    EXPECT_TRUE(SettingsFile(conf).value("view/highContrast").toBool());
    // The missing AppData/Local/matfeud folders were made, and only the settings file is left in
    // them.
    EXPECT_EQ(filesIn(QFileInfo(conf).path()), QStringList{"matfeud.conf"});
}

TEST(WindowsSettingsFile, IsKeptInTheLocalApplicationDataFolder) {
    // Separators are made forward slashes and the comparison ignores case, as Windows paths may
    // differ in either.
    const QString local = QDir::fromNativeSeparators(qEnvironmentVariable("LOCALAPPDATA"));
    ASSERT_FALSE(local.isEmpty());
    EXPECT_EQ(settingsFilePath().compare(local + "/matfeud/matfeud.conf", Qt::CaseInsensitive), 0)
        << settingsFilePath().toStdString();
}

}  // namespace
}  // namespace mf
