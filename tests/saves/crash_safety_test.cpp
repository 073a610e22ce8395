// A game killed while it saves: a child process saves slot 2 from the Raw hub over and over,
// each save a different game of a different length, and is killed at a random moment. The
// slot must then load as one whole save, never a mix of two, never cut short.
#include "saves/slot_file.h"
#include "saves_fixture.h"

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
    const std::pair<S, const char*> contenders[] = {{S::Form6, "Text1"}, {S::Form6, "Text5"}, {S::Form6, "Text6"},
                                                    {S::Form7, "Text1"}, {S::Form7, "Text2"}, {S::Form7, "Text3"},
                                                    {S::Form7, "Text4"}};
    for (const auto& [screen, box] : contenders)
        f.game.setText(screen, box, n + QLatin1Char(':') + QString(length, QLatin1Char('c')));
    f.game.setCaption(S::Form3, "Label10", QLatin1Char('$') + n);
    f.game.setCaption(S::Form4, "Label10", QLatin1Char('$') + n);
}

[[noreturn]] void saveForever(const QString& root, int child) {
    test::SavesFixture f(root);
    f.newGame(S::Form3, QStringLiteral("Ada Quill"));
    f.game.click(S::Form3, "Label3");
    for (int k = 0;; ++k) {
        setUpSave(f, QStringLiteral("%1.%2").arg(child).arg(k));
        f.game.click(S::Form3, "Label11");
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
        first.newGame(S::Form3, QStringLiteral("Ada Quill"));
        setUpSave(first, QStringLiteral("0.0"));
        first.rawSave("Label11");
        ASSERT_EQ(first.platform.messages, QStringList{"Game Saved!"});
    }
    const QString slot = test::SavesFixture(dir.path()).slotPath(2);

    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMicroseconds(0, 15000);

    constexpr int kRounds = 200;
    int changed = 0;
    QString previous = QStringLiteral("0.0");
    for (int round = 1; round <= kRounds; ++round) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) saveForever(dir.path(), round);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child stopped by itself in round " << round;

        QFile file(slot);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "the slot is gone after round " << round;
        QString number;
        const std::string wrong = wholeSave(file.readAll(), number);
        ASSERT_EQ(wrong, "") << "round " << round;
        if (number != previous) ++changed;
        previous = number;

        // And the game itself loads it.
        test::SavesFixture loader(dir.path());
        loader.toTitle();
        loader.openSavedGames();
        loader.game.click(S::Form9, "Label6");
        ASSERT_EQ(loader.platform.messages, QStringList{"Load Successful!"}) << "round " << round;
        ASSERT_EQ(loader.peek(S::Form3, "Label10"), QLatin1Char('$') + number);
    }
    // Killed too early every time, the child would prove nothing.
    EXPECT_GT(changed, kRounds / 4) << "rounds in which the slot held a newer save";
}

}  // namespace
}  // namespace mf
