// Times saving and loading a slot through the game, as the hub and the saved-games screen
// do it: reading the controls, encoding, writing beside the old file, syncing it to disk
// and renaming it into place; then reading, checking and storing the values back.
// Usage: matfeud-bench-saves FOLDER ROUNDS [OPERATION...]   (save1 load1 save3 load3; all when none)
// FOLDER should lie on the disk the player's saves would (not a RAM disk), or the sync is free.
// Prints one JSON object: microseconds per operation, one entry per round.
#include "core/game.h"
#include "core/scripted_platform.h"
#include "saves/slots.h"
#include "screens/catalogue.h"
#include "screens/fields.h"

#include <QDir>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

template <typename Op>
std::vector<double> timeRounds(int rounds, Op op) {
    std::vector<double> us;
    us.reserve(static_cast<std::size_t>(rounds));
    for (int i = 0; i < rounds; ++i) {
        const auto start = Clock::now();
        const bool ok = op();
        const auto end = Clock::now();
        if (!ok) return {};
        us.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    return us;
}

std::string json(const std::vector<double>& v) {
    std::string s = "[";
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (i) s += ",";
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.1f", v[i]);
        s += buf;
    }
    return s + "]";
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s FOLDER ROUNDS [save1|load1|save3|load3...]\n", argv[0]);
        return 2;
    }
    const QString folder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    const int rounds = std::atoi(argv[2]);
    if (rounds <= 0 || !QDir().mkpath(folder)) {
        std::fprintf(stderr, "bad folder or round count\n");
        return 2;
    }
    mf::ScriptedPlatform platform;
    platform.uniformWhenEmpty = 0.5;
    platform.exeFolder = platform.userDataFolder = folder;
    const auto lastMessage = [&] { return platform.messages.value(platform.messages.size() - 1); };
    mf::Game game(platform, mf::allScreens());
    game.start();
    // A game in progress: the hubs and the contenders screens exist and hold values, so
    // the timed rounds measure the slot work, not the first creation of those screens.
    game.setText(mf::fields::contender::kRawUndisputed, QStringLiteral("Rex Calder"));
    game.setText(mf::fields::contender::kSmackDownUndisputed, QStringLiteral("Dirk Vanholt"));
    if (!mf::saveSlot(game, 1) || !mf::saveSlot(game, 3)) {
        std::fprintf(stderr, "warm-up save failed: %s\n", qPrintable(lastMessage()));
        return 1;
    }

    struct Row {
        const char* name;
        bool (*op)(mf::Game&, int);
        int slot;
    };
    const Row rows[] = {
        {"save1", mf::saveSlot, 1}, {"load1", mf::loadSlot, 1}, {"save3", mf::saveSlot, 3}, {"load3", mf::loadSlot, 3},
    };
    const auto wanted = [&](const char* name) {
        if (argc == 3) return true;
        for (int i = 3; i < argc; ++i)
            if (std::strcmp(argv[i], name) == 0) return true;
        return false;
    };
    std::string out = "{";
    for (const Row& r : rows) {
        if (!wanted(r.name)) continue;
        const auto us = timeRounds(rounds, [&] { return r.op(game, r.slot); });
        if (us.empty()) {
            std::fprintf(stderr, "%s failed: %s\n", r.name, qPrintable(lastMessage()));
            return 1;
        }
        if (out.size() > 1) out += ",";
        out += std::string("\"") + r.name + "\":" + json(us);
    }
    std::printf("%s}\n", out.c_str());
    return 0;
}
