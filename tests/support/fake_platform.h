// A scripted machine for tests: a fixed today, queued random values, recorded messages.
#pragma once

#include "core/game.h"
#include "core/platform.h"

#include <QFile>
#include <QStringList>

#include <deque>
#include <functional>
#include <utility>
#include <set>
#include <ostream>

// Readable QString values in test failures.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace mf::test {

class FakePlatform : public Platform {
public:
    QDate todayValue{2026, 12, 13};  // a Sunday
    std::deque<double> uniforms;      // next values of the random source; 0.0 when empty
    int reseeds = 0;
    QStringList messages;
    QStringList questions;       // "text|accept|reject" of each question asked
    std::deque<bool> answers;    // true chooses accept; a question with none left is rejected
    std::function<void()> whileAsked;  // runs inside the next question, as events do under a modal box
    int ends = 0;
    QString exeFolder = QStringLiteral("/nonexistent-exe");
    QString userDataFolder = QStringLiteral("/nonexistent-data");
    // Folder names as bytes, for names that are not valid UTF-8; used when not empty.
    QByteArray rawExeFolder, rawDataFolder;
    bool exeFolderWritable = true;

    QDate today() override { return todayValue; }
    void reseedRandom() override { ++reseeds; }
    double nextUniform() override {
        if (uniforms.empty()) return 0.0;
        const double r = uniforms.front();
        uniforms.pop_front();
        return r;
    }
    void message(const QString& text) override { messages << text; }
    bool question(const QString& text, const QString& accept, const QString& reject) override {
        questions << text + u'|' + accept + u'|' + reject;
        if (auto during = std::exchange(whileAsked, nullptr)) during();
        if (answers.empty()) return false;
        const bool a = answers.front();
        answers.pop_front();
        return a;
    }
    void end() override { ++ends; }
    QByteArray executableFolder() override { return rawExeFolder.isEmpty() ? QFile::encodeName(exeFolder) : rawExeFolder; }
    QByteArray dataFolder() override { return rawDataFolder.isEmpty() ? QFile::encodeName(userDataFolder) : rawDataFolder; }
    bool executableFolderWritable() override { return exeFolderWritable; }
};

// A game on a fake machine, with the shorthand tests use most.
struct GameFixture {
    FakePlatform platform;
    Game game{platform};

    bool shown(ScreenId id) const { return game.isShown(id); }
    std::set<ScreenId> shownScreens() const {
        std::set<ScreenId> out;
        for (int i = 0; i < kScreenCount; ++i)
            if (shown(static_cast<ScreenId>(i))) out.insert(static_cast<ScreenId>(i));
        return out;
    }
    bool exists(ScreenId id) const { return game.instance(id) != nullptr; }
    // Reads a value without touching the screen: empty when the screen is absent.
    QString peek(ScreenId id, std::string_view control) const {
        const Instance* inst = game.instance(id);
        if (!inst) return {};
        const int i = inst->indexOf(control);
        return i < 0 ? QString() : inst->controls[static_cast<std::size_t>(i)].text;
    }
};

}  // namespace mf::test
