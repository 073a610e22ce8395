// The real machine: the system clock, Qt's random generator, message boxes and folders.
#pragma once

#include "core/platform.h"

#include <QFontMetrics>
#include <QRandomGenerator>

#include <functional>

namespace mf {

class QtPlatform : public Platform {
public:
    // Finds the folders, once, at start-up, and asks isPlayersOwnFolder whether the program's
    // is the player's own; without it, it is taken not to be.
    explicit QtPlatform(const std::function<bool(const QByteArray&)>& isPlayersOwnFolder = nullptr);

    QDate today() override;
    void reseedRandom() override;
    double nextUniform() override;
    void message(const QString& text) override;
    bool question(const QString& text, const QString& accept, const QString& reject) override;
    void end() override;
    QByteArray executableFolder() override;
    QByteArray dataFolder() override;
    bool executableFolderIsPlayers() override;
    QByteArray fixedSlotFolder() override;

private:
    QRandomGenerator random_;
    QByteArray executableFolder_;
    QByteArray dataFolder_;
    bool executableFolderIsPlayers_ = false;
};

// The user's data folder under the XDG base-directory rules, from the environment's own
// bytes: XDG_DATA_HOME when it is absolute, otherwise HOME/.local/share when HOME is
// absolute, otherwise none (empty).
QByteArray xdgDataHome(const QByteArray& xdgDataHomeVariable, const QByteArray& homeVariable);

// A message's text as a box shows it: a message too long for any screen is cut in its
// middle, where "…" stands for what was left out.
QString fitForAMessageBox(const QString& text);

// The text with every run of it wider than width (a path, a long value) broken into lines
// that fit, after a slash or other separator where one lies near the end of a line.
QString breakLongRuns(const QString& text, const QFontMetrics& metrics, int width);

}  // namespace mf
