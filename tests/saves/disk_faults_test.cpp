// Saving over an earlier save onto a disk that fails: a write cut off halfway, a full
// filesystem, a read-only one. The earlier save must survive byte for byte, the player
// must be told which file failed and not that the game was saved, and once the disk is
// fine again the next save must work. Each case runs in a child process, since it changes
// limits or mounts a small filesystem of its own; the mounts need a user and mount
// namespace and are skipped where the kernel refuses one.
#include "child_process.h"
#include "saves_fixture.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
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
};

// In the child: save a game to slot 2 from the Raw hub, spoil the disk, save a longer game
// over it, then mend the disk and save once more.
std::string saveOverAnEarlierSave(const QString& root, const Fault& fault) {
    std::string problems;
    auto expect = [&](bool ok, const std::string& what) {
        if (!ok) problems += what + "\n";
    };
    test::SavesFixture f(root);
    f.newGame(S::Form3, QStringLiteral("Ada Quill"));
    f.rawSave("Label11");
    if (f.platform.messages != QStringList{"Game Saved!"}) return "the earlier save failed: " + str(f.platform.messages);
    const QByteArray earlier = f.slotBytes(2);

    f.game.setText(S::Form7, "Text1", QString(6000, QLatin1Char('z')));  // two pages and more
    f.game.setCaption(S::Form3, "Label10", QStringLiteral("$12"));
    if (std::string why = fault.spoil(f); !why.empty()) return why;
    f.platform.messages.clear();
    f.game.click(S::Form3, "Label11");

    expect(f.slotBytes(2) == earlier, "the earlier save changed");
    expect(f.platform.messages.size() == 1, "messages: " + str(f.platform.messages));
    const QString shown = f.platform.messages.value(0);
    expect(shown != "Game Saved!", "the failed save was reported as saved");
    expect(shown.contains(f.slotPath(2)), "the message does not name the file: " + str(shown));
    expect(!f.game.hasEnded() && f.shown(S::Form3), "the game did not go on");
    expect(test::tree(root + "/share/matfeud") == QStringList{"save2.txt"},
           "files left in the folder: " + str(test::tree(root + "/share/matfeud")));

    fault.mend(f);
    f.platform.messages.clear();
    f.game.click(S::Form3, "Label11");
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
    };
    check(test::inChild([&] { return saveOverAnEarlierSave(dir.path(), cutOff); }));
}

bool writeText(const char* path, const std::string& text) {
    const int fd = open(path, O_WRONLY);
    if (fd < 0) return false;
    const bool ok = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    close(fd);
    return ok;
}

// Mounts a small private tmpfs on folder, in new namespaces of this (child) process.
std::string mountSmallDisk(const QString& folder) {
    const uid_t uid = geteuid();
    const gid_t gid = getegid();
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) == 0) {
        writeText("/proc/self/setgroups", "deny");
        if (!writeText("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1\n") ||
            !writeText("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1\n"))
            return test::skip("the kernel refuses to map the user into a user namespace");
    } else if (unshare(CLONE_NEWNS) != 0) {
        return test::skip(std::string("the kernel refuses a user and mount namespace here (") + std::strerror(errno) +
                          "); run where `unshare -rm true` works");
    }
    if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return test::skip(std::string("cannot make the mounts private: ") + std::strerror(errno));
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
    };
    check(test::inChild([&] {
        if (std::string why = mountSmallDisk(share); !why.empty()) return why;
        return saveOverAnEarlierSave(dir.path(), readOnly);
    }));
}

}  // namespace
}  // namespace mf
