// A scripted machine: a fixed today, queued random values, recorded messages and given
// folders. Tests drive the game with it, and so do the screen renderer and the benchmarks,
// whose output must not depend on the day or on chance.
#pragma once

#include "core/platform.h"

#include <QFile>
#include <QStringList>

#include <deque>
#include <functional>
#include <utility>

namespace mf {

class ScriptedPlatform : public Platform {
public:
    QDate todayValue{2026, 12, 13};  // a Sunday
    std::deque<double> uniforms;     // next values of the random source
    double uniformWhenEmpty = 0.0;   // what the source gives once the queue is used up
    int reseeds = 0;
    QStringList messages;
    QStringList questions;             // "text|accept|reject" of each question asked
    std::deque<bool> answers;          // true chooses accept; a question with none left is rejected
    std::function<void()> whileAsked;  // runs inside the next question, as events do under a modal box
    std::function<void()> whileShown;  // runs inside the next message, the same way
    int ends = 0;
    QString exeFolder = QStringLiteral("/nonexistent-exe");
    QString userDataFolder = QStringLiteral("/nonexistent-data");
    // Folder names as bytes, for names that are not valid UTF-8; used when not empty.
    QByteArray rawExeFolder, rawDataFolder;
    bool exeFolderIsPlayers = true;
    QByteArray fixedFolder;  // slots 2 and 3 as on Windows (c:\matfeud) when not empty

    QDate today() override { return todayValue; }
    void reseedRandom() override { ++reseeds; }
    double nextUniform() override {
        if (uniforms.empty()) return uniformWhenEmpty;
        const double r = uniforms.front();
        uniforms.pop_front();
        return r;
    }
    void message(const QString& text) override {
        messages << text;
        if (auto during = std::exchange(whileShown, nullptr)) during();
    }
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
    bool executableFolderIsPlayers() override { return exeFolderIsPlayers; }
    QByteArray fixedSlotFolder() override { return fixedFolder; }
};

}  // namespace mf
