// Saving over an earlier save onto a disk that fails: a write cut off halfway, a full
// filesystem, a read-only one, a sync or a read-back that fails. The earlier save must survive byte for byte, the player
// must be told which file failed and not that the game was saved, and once the disk is
// fine again the next save must work. Each case runs in a child process, since it changes
// limits or mounts a small filesystem of its own; the mounts need a user and mount
// namespace and are skipped where the kernel refuses one.
#include "child_process.h"
#include "saves_fixture.h"
#include "screens/fields.h"
#include "syscall_faults.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>

namespace mf {
namespace {

using S = ScreenId;

std::string str(const QString& s) { return s.toStdString(); }
std::string str(const QStringList& l) { return l.join(QStringLiteral(" | ")).toStdString(); }

struct Fault {
    std::function<std::string(test::SavesFixture&)> spoil;  // "" or a skip() reason
    std::function<void(test::SavesFixture&)> mend;
    const char* why = "";  // what the message must give as the reason
};

// In the child: save a game to slot 2 from the Raw hub, spoil the disk, save a longer game
// over it, then mend the disk and save once more.
std::string saveOverAnEarlierSave(const QString& root, const Fault& fault) {
    std::string problems;
    auto expect = [&](bool ok, const std::string& what) {
        if (!ok) problems += what + "\n";
    };
    test::SavesFixture f(root);
    f.newGame(S::RawHub, QStringLiteral("Ada Quill"));
    f.rawSave("Label11");
    if (f.platform.messages != QStringList{"Game Saved!"}) return "the earlier save failed: " + str(f.platform.messages);
    const QByteArray earlier = f.slotBytes(2);

    f.game.setText(S::RawContenders, "Text1", QString(6000, QLatin1Char('z')));  // two pages and more
    f.game.setCaption(fields::kRawHub.balance, QStringLiteral("$12"));
    if (std::string why = fault.spoil(f); !why.empty()) return why;
    f.platform.messages.clear();
    f.click(S::RawHub, "Label11");

    expect(f.slotBytes(2) == earlier, "the earlier save changed");
    expect(f.platform.messages.size() == 1, "messages: " + str(f.platform.messages));
    const QString shown = f.platform.messages.value(0);
    expect(shown != "Game Saved!", "the failed save was reported as saved");
    expect(shown.startsWith("The game was not saved: " + f.slotPath(2) + " could not be written (") &&
               shown.contains(QString::fromUtf8(fault.why)) && shown.endsWith("Any earlier save in that file is kept."),
           "the message does not name the file and why: " + str(shown));
    expect(!f.game.hasEnded() && f.shown(S::RawHub), "the game did not go on");
    expect(test::tree(root + "/share/matfeud") == QStringList{"save2.txt"},
           "files left in the folder: " + str(test::tree(root + "/share/matfeud")));

    fault.mend(f);
    f.platform.messages.clear();
    f.click(S::RawHub, "Label11");
    expect(f.platform.messages == QStringList{"Game Saved!"}, "after mending: " + str(f.platform.messages));
    expect(f.slotBytes(2).contains("$12\r\n") && f.slotBytes(2).size() > 6000, "the mended save is not the new game");
    return problems;
}

void check(const test::ChildOutcome& outcome) {
    if (outcome.kind == test::ChildOutcome::Skipped) GTEST_SKIP() << outcome.report;
    EXPECT_EQ(outcome.kind, test::ChildOutcome::Passed) << outcome.report;
}

TEST(SaveOnAFailingDisk, AWriteCutOffHalfwayKeepsTheEarlierSave) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    rlimit original{};
    const Fault cutOff{
        [&](test::SavesFixture& f) {
            // Files may grow no further than a little past the earlier save.
            getrlimit(RLIMIT_FSIZE, &original);
            signal(SIGXFSZ, SIG_IGN);
            rlimit small = original;
            small.rlim_cur = static_cast<rlim_t>(f.slotBytes(2).size() + 100);
            return setrlimit(RLIMIT_FSIZE, &small) == 0 ? std::string() : test::skip("setrlimit refused");
        },
        [&](test::SavesFixture&) { setrlimit(RLIMIT_FSIZE, &original); },
        "File too large",
    };
    check(test::inChild([&] { return saveOverAnEarlierSave(dir.path(), cutOff); }));
}

// Mounts a small private tmpfs on folder, in new namespaces of this (child) process.
std::string mountSmallDisk(const QString& folder) {
    if (std::string why = test::enterPrivateMounts(); !why.empty()) return why;
    const QByteArray where = QFile::encodeName(folder);
    if (mount("matfeud-test", where.constData(), "tmpfs", 0, "size=256k,mode=0700") != 0)
        return test::skip(std::string("the kernel refuses a tmpfs mount here: ") + std::strerror(errno));
    return {};
}

TEST(SaveOnAFailingDisk, AFullFilesystemKeepsTheEarlierSave) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString share = dir.path() + "/share";
    ASSERT_TRUE(QDir().mkpath(share));
    const QByteArray filler = QFile::encodeName(share + "/filler");
    const Fault full{
        [&](test::SavesFixture&) {
            // Fill the disk to the last byte, then free one page: the new save, two pages
            // and more, gets its first page written and fails on the next.
            const int fd = open(filler.constData(), O_WRONLY | O_CREAT, 0600);
            const std::string page(4096, 'f');
            while (write(fd, page.data(), page.size()) > 0) {
            }
            while (write(fd, "f", 1) > 0) {
            }
            const off_t size = lseek(fd, 0, SEEK_END);
            const bool freed = ftruncate(fd, size > 4096 ? size - 4096 : 0) == 0;
            close(fd);
            return freed ? std::string() : std::string("could not free a page of the filler");
        },
        [&](test::SavesFixture&) { unlink(filler.constData()); },
        "No space left on device",
    };
    check(test::inChild([&] {
        if (std::string why = mountSmallDisk(share); !why.empty()) return why;
        return saveOverAnEarlierSave(dir.path(), full);
    }));
}

TEST(SaveOnAFailingDisk, AReadOnlyFilesystemKeepsTheEarlierSave) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString share = dir.path() + "/share";
    ASSERT_TRUE(QDir().mkpath(share));
    const QByteArray where = QFile::encodeName(share);
    auto remount = [&](unsigned long flags) {
        return mount(nullptr, where.constData(), nullptr, MS_REMOUNT | flags, nullptr) == 0;
    };
    const Fault readOnly{
        [&](test::SavesFixture&) {
            return remount(MS_RDONLY) ? std::string() : test::skip("cannot remount the tmpfs read-only");
        },
        [&](test::SavesFixture&) { remount(0); },
        "Read-only file system",
    };
    check(test::inChild([&] {
        if (std::string why = mountSmallDisk(share); !why.empty()) return why;
        return saveOverAnEarlierSave(dir.path(), readOnly);
    }));
}

// Errors the kernel gives only on a failing disk, injected into the game's own calls. A sync
// that fails means the new file may never reach the disk; a read-back that fails means
// nothing confirms what is in it; a write that takes nothing without an error leaves the
// file short, and errno holds no reason for it. Either way the earlier save stays and the
// player hears why.
TEST(SaveOnAFailingDisk, ASyncAWriteOrAReadBackThatFailsKeepsTheEarlierSave) {
    struct Row {
        const char* name;
        int* fault;
        int error;
        const char* why;
    };
    const Row rows[] = {
        {"the sync of the new file fails with an I/O error", &test::faults::fileSync, EIO,
         "it could not be stored on the disk (Input/output error)"},
        {"the sync finds the disk full", &test::faults::fileSync, ENOSPC,
         "it could not be stored on the disk (No space left on device)"},
        {"the sync finds the quota used up", &test::faults::fileSync, EDQUOT,
         "it could not be stored on the disk (Disk quota exceeded)"},
        {"the new file cannot be read back", &test::faults::positionalRead, EIO,
         "it could not be read back (Input/output error)"},
        {"a write takes nothing and reports no error", nullptr, 0, "the disk took no more of it after 0 of "},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        auto set = [&](bool on) {
            if (row.fault) *row.fault = on ? row.error : 0;
            else test::faults::stalledWrite = on;
        };
        const Fault fault{[&](test::SavesFixture&) {
                              set(true);
                              return std::string();
                          },
                          [&](test::SavesFixture&) { set(false); }, row.why};
        check(test::inChild([&] { return saveOverAnEarlierSave(dir.path(), fault); }));
    }
}

// The new save is in place once renamed; only whether it survives a power cut is in doubt.
TEST(SaveOnAFailingDisk, AFolderThatCannotBeSyncedKeepsTheNewSaveAndSaysSo) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    check(test::inChild([&]() -> std::string {
        test::SavesFixture f(dir.path());
        f.newGame(S::RawHub, QStringLiteral("Ada Quill"));
        f.game.setCaption(fields::kRawHub.balance, QStringLiteral("$12"));
        test::faults::folderSync = EIO;
        f.rawSave("Label11");
        test::faults::folderSync = 0;
        const QStringList expected = {
            "The game was saved to " + f.slotPath(2) +
                ", but its folder could not be synced to the disk "
                "(Input/output error): after a power cut the file may hold the save before this one.",
            "Game Saved!"};
        if (f.platform.messages != expected) return "messages: " + str(f.platform.messages);
        if (!f.slotBytes(2).contains("$12\r\n")) return "the new save is not in place";
        return {};
    }));
}

}  // namespace
}  // namespace mf
