// A game killed while it saves: a child process saves slot 2 from the Raw hub over and over,
// each save a different game of a different length, and is killed at a random moment after
// it has reported its first whole save. The slot must then load as one whole save of that
// child, never a mix of two, never cut short; and the next save clears what the killed
// ones left behind. The kills follow the child's reports, not the clock, so a slow machine
// proves the same as a fast one.
#include "saves/slot_file.h"
#include "saves_fixture.h"
#include "screens/fields.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <chrono>
#include <csignal>
#include <random>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace mf {
namespace {

using S = ScreenId;

// The contenders' length for save number n: different from one save to the next.
int lengthFor(const QString& n) { return 200 + static_cast<int>(qHash(n, 0) % 3000); }

// Save number n: the contenders and balances carry n.
void setUpSave(test::SavesFixture& f, const QString& n) {
    const int length = lengthFor(n);
    const std::pair<S, const char*> contenders[] = {{S::SmackDownContenders, "Text1"}, {S::SmackDownContenders, "Text5"},
                                                    {S::SmackDownContenders, "Text6"}, {S::RawContenders, "Text1"},
                                                    {S::RawContenders, "Text2"},       {S::RawContenders, "Text3"},
                                                    {S::RawContenders, "Text4"}};
    for (const auto& [screen, box] : contenders)
        f.game.setText(screen, box, n + QLatin1Char(':') + QString(length, QLatin1Char('c')));
    f.game.setCaption(fields::kRawHub.balance, QLatin1Char('$') + n);
    f.game.setCaption(fields::kSmackDownHub.balance, QLatin1Char('$') + n);
}

// Saves until killed, writing one byte to progress after each save the game called saved.
[[noreturn]] void saveForever(const QString& root, int child, int progress) {
    test::SavesFixture f(root);
    f.newGame(S::RawHub, QStringLiteral("Ada Quill"));
    f.click(S::RawHub, "Label3");
    for (int k = 0;; ++k) {
        setUpSave(f, QStringLiteral("%1.%2").arg(child).arg(k));
        f.click(S::RawHub, "Label11");
        if (f.platform.messages != QStringList{"Game Saved!"} || write(progress, "s", 1) != 1) _exit(1);
        f.platform.messages.clear();
    }
}

// Empty when the file is one whole save; otherwise what is wrong with it. Sets the save's number.
std::string wholeSave(const QByteArray& bytes, QString& number) {
    const slotfile::Decoded d = slotfile::decode(bytes, 11);
    if (!d.ok()) return "unreadable: " + d.error.toStdString();
    if (!bytes.endsWith("\r\n") || bytes.count('\n') != 11) return "not exactly eleven whole lines";
    number = d.values[7].mid(1);
    QString expected = d.values[0];
    for (int i = 0; i < 7; ++i)
        if (d.values[i] != expected || !expected.startsWith(number + QLatin1Char(':')))
            return "contender " + std::to_string(i + 1) + " is from another save";
    if (d.values[8] != d.values[7]) return "the balances are from different saves";
    if (expected.size() != number.size() + 1 + lengthFor(number)) return "a contender was cut short";
    return {};
}

TEST(SaveCrashSafety, AGameKilledWhileSavingLeavesOneWholeSave) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    {
        test::SavesFixture first(dir.path());
        first.newGame(S::RawHub, QStringLiteral("Ada Quill"));
        setUpSave(first, QStringLiteral("0.0"));
        first.rawSave("Label11");
        ASSERT_EQ(first.platform.messages, QStringList{"Game Saved!"});
    }
    const QString slot = test::SavesFixture(dir.path()).slotPath(2);

    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> furtherSaves(0, 2);
    std::uniform_int_distribution<int> delayMicroseconds(0, 3000);

    constexpr int kRounds = 200;
    int leftoversSeen = 0;
    for (int round = 1; round <= kRounds; ++round) {
        int progress[2];
        ASSERT_EQ(pipe(progress), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(progress[0]);
            saveForever(dir.path(), round, progress[1]);
        }
        close(progress[1]);
        // The first save is whole before any kill; then a few more, and a kill at a random
        // point of the one after.
        const int wanted = 1 + furtherSaves(random);
        char byte = 0;
        int reported = 0;
        while (reported < wanted && read(progress[0], &byte, 1) == 1) ++reported;
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        kill(pid, SIGKILL);
        close(progress[0]);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_EQ(reported, wanted) << "the saving child stopped reporting in round " << round;
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child stopped by itself in round " << round;

        QFile file(slot);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "the slot is gone after round " << round;
        QString number;
        const std::string wrong = wholeSave(file.readAll(), number);
        ASSERT_EQ(wrong, "") << "round " << round;
        // Whatever the moment of the kill, a save this child reported is in place, or a later one.
        ASSERT_TRUE(number.startsWith(QStringLiteral("%1.").arg(round)))
            << "round " << round << " holds save " << number.toStdString();
        ASSERT_GE(number.section(QLatin1Char('.'), 1).toInt(), wanted - 1) << "round " << round;
        leftoversSeen += static_cast<int>(test::tree(dir.path() + "/share/matfeud").size()) - 1;

        // And the game itself loads it.
        test::SavesFixture loader(dir.path());
        loader.toTitle();
        loader.openSavedGames();
        loader.click(S::SavedGames, "Label6");
        ASSERT_EQ(loader.platform.messages, QStringList{"Load Successful!"}) << "round " << round;
        ASSERT_EQ(loader.peek(fields::kRawHub.balance), QLatin1Char('$') + number);
    }

    // Temporary files of saves killed before their rename go with the next save.
    test::SavesFixture last(dir.path());
    last.newGame(S::RawHub, QStringLiteral("Ada Quill"));
    last.rawSave("Label11");
    EXPECT_EQ(last.platform.messages, QStringList{"Game Saved!"});
    EXPECT_EQ(test::tree(dir.path() + "/share/matfeud"), QStringList{"save2.txt"})
        << leftoversSeen << " leftovers were seen over the rounds";
}

}  // namespace
}  // namespace mf
