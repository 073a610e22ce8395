// Where a slot file lies and what lies there: pipes, links to devices and to ordinary
// files, a slot the player may write but not read, two games saving one slot at once,
// folder names that are not UTF-8, and a game folder the player cannot write. Each case
// that mounts something or changes its user runs in a child process of its own.
#include "child_process.h"
#include "saves/slot_file.h"
#include "saves/slots.h"
#include "saves_fixture.h"
#include "screens/fields.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <filesystem>

#include <poll.h>
#include <sys/mount.h>
#include <sys/stat.h>

namespace mf {
namespace {

using S = ScreenId;

std::string str(const QStringList& l) { return l.join(QStringLiteral(" | ")).toStdString(); }
QByteArray bytes(const QString& path) { return QFile::encodeName(path); }

void check(const test::ChildOutcome& outcome) {
    if (outcome.kind == test::ChildOutcome::Skipped) GTEST_SKIP() << outcome.report;
    EXPECT_EQ(outcome.kind, test::ChildOutcome::Passed) << outcome.report;
}

mode_t kindOf(const QString& path, bool followLinks) {
    struct stat info {};
    const int r = followLinks ? stat(bytes(path).constData(), &info) : lstat(bytes(path).constData(), &info);
    return r == 0 ? (info.st_mode & S_IFMT) : 0;
}

// A slot path that names something other than an ordinary file is refused by the writer as
// by the reader, and left as it was; a link to an ordinary file is saved through.
TEST(SlotPlaces, ASlotThatIsNoOrdinaryFileIsRefusedAndLeftAsItWas) {
    struct Row {
        const char* name;
        // Makes what lies at the slot path; "" or a skip() reason. Runs in the child.
        std::function<std::string(const QString& slot, const QString& root)> make;
        mode_t linkKind;    // what the slot path itself is afterwards
        mode_t targetKind;  // and what it leads to
    };
    const std::vector<Row> rows = {
        {"a FIFO",
         [](const QString& slot, const QString&) {
             return mkfifo(bytes(slot).constData(), 0600) == 0 ? "" : "mkfifo failed";
         },
         S_IFIFO, S_IFIFO},
        {"a link to a FIFO",
         [](const QString& slot, const QString& root) {
             return mkfifo(bytes(root + "/pipe").constData(), 0600) == 0 &&
                            symlink(bytes(root + "/pipe").constData(), bytes(slot).constData()) == 0
                        ? ""
                        : "could not make the FIFO and its link";
         },
         S_IFLNK, S_IFIFO},
        {"a link to a device node",
         [](const QString& slot, const QString& root) -> std::string {
             // The device is bound onto a file of the test's own, where nothing else sees it.
             if (std::string why = test::enterPrivateMounts(); !why.empty()) return why;
             const QByteArray node = bytes(root + "/full");
             QFile(root + "/full").open(QIODevice::WriteOnly);
             if (mount("/dev/full", node.constData(), nullptr, MS_BIND, nullptr) != 0)
                 return test::skip(std::string("cannot bind a device node here: ") + std::strerror(errno));
             return symlink(node.constData(), bytes(slot).constData()) == 0 ? "" : "symlink failed";
         },
         S_IFLNK, S_IFCHR},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        check(test::inChild([&]() -> std::string {
            test::SavesFixture f(dir.path());
            QDir().mkpath(dir.path() + "/share/matfeud");
            if (std::string why = row.make(f.slotPath(2), dir.path()); !why.empty()) return why;
            f.newGame(S::RawHub, QStringLiteral("Ada Quill"));
            f.rawSave("Label11");
            std::string problems;
            const QStringList told = {
                "The game was not saved: " + f.slotPath(2) +
                " could not be written (it is not an ordinary file). Any earlier save in that file is kept."};
            if (f.platform.messages != told) problems += "saving told: " + str(f.platform.messages) + "\n";
            if (kindOf(f.slotPath(2), false) != row.linkKind || kindOf(f.slotPath(2), true) != row.targetKind)
                problems += "the slot path was changed\n";
            if (test::tree(dir.path() + "/share/matfeud") != QStringList{"save2.txt"}) problems += "files were left\n";

            f.platform.messages.clear();
            f.game.show(S::SavedGames);  // the saved-games screen, as a fresh game would open it
            f.click(S::SavedGames, "Label6");
            if (f.platform.messages.size() != 1 || !f.platform.messages[0].contains("it is not an ordinary file"))
                problems += "loading told: " + str(f.platform.messages) + "\n";
            return problems;
        }));
    }
}

TEST(SlotPlaces, ALinkToAnOrdinaryFileIsSavedThroughAndStaysALink) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    test::SavesFixture f(dir.path());
    ASSERT_TRUE(QDir().mkpath(dir.path() + "/share/matfeud") && QDir().mkpath(dir.path() + "/elsewhere"));
    const QString target = dir.path() + "/elsewhere/kept.txt";
    QFile(target).open(QIODevice::WriteOnly);
    ASSERT_EQ(chmod(bytes(target).constData(), 0640), 0);
    ASSERT_EQ(symlink("../../elsewhere/kept.txt", bytes(f.slotPath(2)).constData()), 0);

    f.newGame(S::RawHub, QStringLiteral("Ada Quill"));
    f.game.setCaption(fields::kRawHub.balance, QStringLiteral("$12"));
    f.rawSave("Label11");
    EXPECT_EQ(f.platform.messages, QStringList{"Game Saved!"});
    EXPECT_EQ(kindOf(f.slotPath(2), false), S_IFLNK);
    QFile saved(target);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.readAll().contains("$12\r\n"));
    EXPECT_EQ(saved.permissions(),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup)
        << "the file keeps the permissions the player gave it";
    EXPECT_EQ(test::tree(dir.path() + "/elsewhere"), QStringList{"kept.txt"});
}

// A player who may write the slot but not read it: the save is whole and in place, the game
// says so, and a leftover of the same kind goes. Root reads every file, so the child gives
// up root first.
TEST(SlotPlaces, ASlotThePlayerMayWriteButNotReadIsSaved) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    check(test::inChild([&]() -> std::string {
        if (geteuid() == 0) {
            const uid_t nobody = 65534;
            for (const QString& p : QStringList{dir.path()} + test::tree(dir.path()))
                if (chown(bytes(p.startsWith('/') ? p : dir.path() + '/' + p).constData(), nobody, nobody) != 0)
                    return "chown failed";
            if (setgid(nobody) != 0 || setuid(nobody) != 0) return test::skip("cannot become an ordinary user");
        }
        test::SavesFixture f(dir.path());
        f.newGame(S::RawHub, QStringLiteral("Ada Quill"));
        f.rawSave("Label11");
        if (chmod(bytes(f.slotPath(2)).constData(), 0200) != 0) return "chmod failed";
        // And a save of it that was killed before its rename left a file just as closed.
        const QString leftover = f.slotPath(2) + ".matfeud-saving-Zz09aB";
        if (!QFile(leftover).open(QIODevice::WriteOnly) || chmod(bytes(leftover).constData(), 0200) != 0)
            return "could not make the leftover";
        f.game.setCaption(fields::kRawHub.balance, QStringLiteral("$12"));
        f.platform.messages.clear();
        f.rawSave("Label11");
        if (f.platform.messages != QStringList{"Game Saved!"}) return "told: " + str(f.platform.messages);
        if (QFileInfo::exists(leftover)) return "the leftover is still there";
        struct stat info {};
        if (stat(bytes(f.slotPath(2)).constData(), &info) != 0 || (info.st_mode & 07777) != 0200)
            return "the slot lost its permissions";
        chmod(bytes(f.slotPath(2)).constData(), 0600);
        if (!f.slotBytes(2).contains("$12\r\n")) return "the new save is not in place";
        return {};
    }));
}

// Two games save one slot over and over while a third reads it: every save is told "Game
// Saved!", since each one was whole and in place when it was renamed, and whatever the
// reader finds is one whole save.
TEST(SlotPlaces, TwoGamesSavingOneSlotAreEachToldTheTruthAndTheFileIsAlwaysWhole) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    constexpr int kSaves = 150;
    auto saver = [&](int game) {
        return [&, game]() -> std::string {
            test::SavesFixture f(dir.path());
            f.newGame(S::RawHub, QStringLiteral("Ada Quill"));
            for (int k = 0; k < kSaves; ++k) {
                const QString n = QStringLiteral("%1.%2").arg(game).arg(k);
                for (const char* box : {"Text1", "Text2", "Text3", "Text4"})
                    f.game.setText(S::RawContenders, box, n + QString(100 + (k * 37) % 900, QLatin1Char('c')));
                f.game.setCaption(fields::kRawHub.balance, n);
                f.platform.messages.clear();
                f.rawSave("Label11");
                if (f.platform.messages != QStringList{"Game Saved!"})
                    return "save " + n.toStdString() + " told: " + str(f.platform.messages);
            }
            return std::string();
        };
    };
    {
        // A first save whose contenders, all empty, begin with its balance as the others' do.
        test::SavesFixture first(dir.path());
        first.newGame(S::RawHub, QStringLiteral("Ada Quill"));
        first.game.setCaption(fields::kRawHub.balance, QString());
        first.rawSave("Label11");
    }
    const QByteArray slot = bytes(test::SavesFixture(dir.path()).slotPath(2));
    const test::Child games[] = {test::startChild(saver(1)), test::startChild(saver(2))};
    // Read while both run: until each has closed its report pipe, that is ended.
    std::string torn;
    int reads = 0;
    auto running = [&] {
        pollfd ends[2] = {{games[0].report, 0, 0}, {games[1].report, 0, 0}};
        return poll(ends, 2, 1) < 2;  // the wait only paces the reads
    };
    while (running()) {
        const slotfile::Decoded d = slotfile::readFile(slot, 11);
        ++reads;
        if (!d.ok()) torn = "unreadable: " + d.error.toStdString();
        for (int i = 4; i <= 6 && torn.empty(); ++i)
            if (d.values[i] != d.values[3] || !d.values[3].startsWith(d.values[7])) torn = "a mix of two saves";
        if (!torn.empty()) break;
    }
    for (const test::Child& g : games) check(test::finish(g));
    EXPECT_EQ(torn, "") << "after " << reads << " reads";
    EXPECT_EQ(test::tree(dir.path() + "/share/matfeud"), QStringList{"save2.txt"});
}

// Folder names are bytes: one that is not valid UTF-8 is still the folder it names, for
// slot 1 beside the game as for the slots in the data folder.
TEST(SlotPlaces, FoldersWhoseNamesAreNotUtf8HoldTheirSaves) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray game = bytes(dir.path()) + "/g\xE9nie";  // Latin-1, not UTF-8
    const QByteArray data = bytes(dir.path()) + "/donn\xE9"
                                                "es\xFF";
    ASSERT_EQ(mkdir(game.constData(), 0700), 0);

    test::SavesFixture f(dir.path());
    f.platform.rawExeFolder = game;
    f.platform.rawDataFolder = data;
    f.newGame(S::RawHub, QStringLiteral("Ada Quill"));
    f.game.setCaption(fields::kRawHub.balance, QStringLiteral("$12"));
    f.rawSave("Label13");
    f.rawSave("Label11");
    EXPECT_EQ(f.platform.messages, (QStringList{"Game Saved!", "Game Saved!"}));
    for (const QByteArray& file : {game + "/save1.txt", data + "/matfeud/save2.txt"}) {
        const slotfile::Decoded d = slotfile::readFile(file, 11);
        EXPECT_TRUE(d.ok() && d.values[7] == "$12") << file.toStdString() << ": " << d.error.toStdString();
    }
    const std::filesystem::directory_iterator entries(bytes(dir.path()).constData());
    EXPECT_EQ(std::distance(begin(entries), end(entries)), 3) << "no folder was made under another name";

    test::SavesFixture b(dir.path());
    b.platform.rawExeFolder = game;
    b.platform.rawDataFolder = data;
    b.toTitle();
    b.openSavedGames();
    for (const int slot : {1, 2})  // what a screen reader hears of each entry
        EXPECT_TRUE(slotSummary(b.game, slot, true).endsWith(QStringLiteral(", $12"))) << slot;
    b.click(S::SavedGames, "Label3");
    EXPECT_EQ(b.platform.messages, QStringList{"Load Successful!"});
    EXPECT_EQ(b.peek(fields::kRawHub.balance), "$12");
    std::filesystem::remove_all(game.constData());  // names Qt cannot spell, for QTemporaryDir
    std::filesystem::remove_all(data.constData());
}

// A folder is the player's own when they own it and may write it, and it is not part of
// the system's hierarchies, which root owns and may write like any folder of its own;
// below a home in /var/home it is, unless the player is root.
TEST(SlotPlaces, OnlyAFolderOfThePlayersOwnHoldsSlotOne) {
    constexpr uid_t kRoot = 0, kAda = 1000, kOther = 1001;
    constexpr bool kInHome = true;
    struct Row {
        const char* path;
        uid_t owner;
        bool writable;
        bool inHome;
        uid_t player;
        bool own;
    };
    const Row rows[] = {
        {"/home/ada/games/matfeud", kAda, true, kInHome, kAda, true},
        {"/home/ada/games/matfeud", kAda, false, kInHome, kAda, false},  // read-only
        {"/home/bo/matfeud", kOther, true, !kInHome, kAda, false},       // someone else's, open to all
        {"/root/matfeud", kRoot, true, kInHome, kRoot, true},            // root's own copy
        {"/usr/games", kRoot, true, !kInHome, kRoot, false},             // the packaged game, run as root
        {"/usr/local/games", kRoot, true, !kInHome, kRoot, false},
        {"/usr", kRoot, true, !kInHome, kRoot, false},
        {"/opt/matfeud/bin", kRoot, true, !kInHome, kRoot, false},
        {"/var/games", kRoot, true, !kInHome, kRoot, false},
        {"/var/games", kRoot, true, kInHome, kRoot, false},  // root whose home is in /var
        {"/", kRoot, true, !kInHome, kRoot, false},
        {"/usrlocal/matfeud", kRoot, true, !kInHome, kRoot, true},  // a name that only begins like one
        {"/home/ada/usr", kAda, true, kInHome, kAda, true},
        {"/var/home/ada/matfeud", kAda, true, kInHome, kAda, true},  // a home kept in /var/home
        {"/var/home/ada/matfeud", kAda, false, kInHome, kAda, false},
        {"/var/home/bo/matfeud", kOther, true, !kInHome, kAda, false},
        {"/var/tmp/matfeud", kAda, true, !kInHome, kAda, false},  // the player's, but outside their home
        {"", kAda, true, kInHome, kAda, false},                   // no such folder
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.path) + " owned by " + std::to_string(r.owner) + " for " + std::to_string(r.player) +
                     (r.inHome ? ", in the home" : ""));
        EXPECT_EQ(slotfile::isPlayersOwn({r.path, r.owner, r.writable, r.inHome}, r.player), r.own);
    }
}

// Where the folder lies in the player's home, through whatever links: /home may be a link
// to /var/home, and $HOME may name either. Folders are made under /var/tmp, a real folder
// of the system's, and given to an ordinary user when the test runs as root.
TEST(SlotPlaces, AGameInAHomeUnderALinkedParentIsThePlayers) {
    struct Row {
        const char* name;
        const char* home;  // $HOME below the test's folder ("home" links to the real homes), or as it stands
        const char* game;  // the game's folder as the player starts it, below the test's folder
        bool own;
    };
    const Row rows[] = {
        {"home through the link, game through the link", "home/ada", "home/ada/matfeud", true},
        {"home through the link, game by its real path", "home/ada", "real/home/ada/matfeud", true},
        {"home by its real path, game through the link", "real/home/ada", "home/ada/matfeud", true},
        {"a game outside the home", "home/ada", "real/shared/matfeud", false},
        {"no home", "", "home/ada/matfeud", false},
        {"a relative home", "./home/ada", "home/ada/matfeud", false},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray real = "/var/tmp/matfeud-home-" + QByteArray::number(getpid());
    ASSERT_TRUE(QDir().mkpath(QString::fromUtf8(real + "/home/ada/matfeud")) &&
                QDir().mkpath(QString::fromUtf8(real + "/shared/matfeud")));
    const QByteArray root = bytes(dir.path());
    ASSERT_EQ(chmod(root.constData(), 0755), 0);  // for the user the child becomes
    ASSERT_EQ(symlink(real.constData(), (root + "/real").constData()), 0);
    ASSERT_EQ(symlink((real + "/home").constData(), (root + "/home").constData()), 0);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        check(test::inChild([&]() -> std::string {
            if (geteuid() == 0) {  // the rule is for players other than root
                for (const char* sub : {"", "/home", "/home/ada", "/home/ada/matfeud", "/shared", "/shared/matfeud"})
                    if (chown((real + sub).constData(), 65534, 65534) != 0) return "chown failed";
                if (setresuid(65534, 65534, 65534) != 0) return "setresuid failed";
            }
            const QByteArray given(row.home);
            const QByteArray home = given.isEmpty() || given.startsWith("./") ? given : root + '/' + given;
            if (home.isEmpty()) unsetenv("HOME");
            else setenv("HOME", home.constData(), 1);
            const bool own = slotfile::isPlayersOwnFolder(root + '/' + row.game);
            return own == row.own ? std::string() : std::string("taken for the player's own: ") + (own ? "yes" : "no");
        }));
    }
    std::filesystem::remove_all(real.constData());
}

// Slot 1 lies beside the game in the player's own folder, and beside slots 2 and 3 where
// not; the save and the load agree on it, and nothing is written in the game's folder.
// A read-only folder is a private read-only mount, which holds for root too; the system's
// folder is a private file system mounted on /usr/local.
TEST(SlotPlaces, SlotOneMovesToTheDataFolderWhereTheGamesFolderIsNotThePlayers) {
    struct Row {
        const char* name;
        // The game's folder, made ready in the child: "" or a skip() reason.
        std::function<std::string(QByteArray& game)> make;
        bool beside;
    };
    const std::vector<Row> rows = {
        {"the player's own folder", [](QByteArray&) { return std::string(); }, true},
        {"a read-only folder",
         [](QByteArray& game) -> std::string {
             if (std::string why = test::enterPrivateMounts(); !why.empty()) return why;
             if (mount(game.constData(), game.constData(), nullptr, MS_BIND, nullptr) != 0 ||
                 mount(nullptr, game.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
                 return test::skip(std::string("cannot mount the game folder read-only: ") + std::strerror(errno));
             return {};
         },
         false},
        {"a folder owned by someone else, open to all",
         [](QByteArray& game) -> std::string {
             if (geteuid() != 0) return test::skip("only root can give a folder away");
             return chown(game.constData(), 65534, 65534) == 0 && chmod(game.constData(), 0777) == 0 ? "" : "chown failed";
         },
         false},
        {"a folder under /usr, run as root",
         [](QByteArray& game) -> std::string {
             if (std::string why = test::enterPrivateMounts(); !why.empty()) return why;
             if (mount("tmpfs", "/usr/local", "tmpfs", 0, "mode=0755") != 0)
                 return test::skip(std::string("cannot mount a file system on /usr/local: ") + std::strerror(errno));
             game = "/usr/local/games";
             return mkdir(game.constData(), 0755) == 0 ? "" : "mkdir failed";
         },
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        check(test::inChild([&]() -> std::string {
            QByteArray game = bytes(dir.path() + "/game");
            QDir().mkpath(QString::fromUtf8(game));
            if (std::string why = row.make(game); !why.empty()) return why;
            const bool own = slotfile::isPlayersOwnFolder(game);  // what the game decides at start-up
            if (own != row.beside) return std::string("taken for the player's own: ") + (own ? "yes" : "no");

            test::SavesFixture f(dir.path());
            f.platform.rawExeFolder = game;
            f.platform.exeFolderIsPlayers = own;
            f.newGame(S::SmackDownHub, QStringLiteral("Ada Quill"));
            f.game.setCaption(fields::kSmackDownHub.balance, QStringLiteral("$12"));
            f.click(S::SmackDownHub, "Label3");  // SmackDown!'s only save: slot 1
            if (f.platform.messages != QStringList{"Game Saved!"}) return "saving told: " + str(f.platform.messages);
            const QString slot =
                row.beside ? QString::fromUtf8(game) + "/save1.txt" : dir.path() + "/share/matfeud/save1.txt";
            if (!QFileInfo(slot).isFile()) return "slot 1 is not at " + slot.toStdString();
            if (!row.beside && !test::tree(QString::fromUtf8(game)).isEmpty())
                return "written in the game's folder: " + str(test::tree(QString::fromUtf8(game)));

            test::SavesFixture b(dir.path());
            b.platform.rawExeFolder = game;
            b.platform.exeFolderIsPlayers = own;
            b.toTitle();
            b.openSavedGames();
            b.click(S::SavedGames, "Label4");
            if (b.platform.messages != QStringList{"Load Successful!"} || b.peek(fields::kSmackDownHub.balance) != "$12")
                return "loading told: " + str(b.platform.messages);
            return {};
        }));
    }
}

}  // namespace
}  // namespace mf
