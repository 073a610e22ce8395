// What the game needs from the machine it runs on. The real implementation lives with
// the view; tests hand in a scripted one.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

namespace mf {

class Platform {
public:
    virtual ~Platform() = default;

    virtual QDate today() = 0;
    virtual void reseedRandom() = 0;
    virtual double nextUniform() = 0;  // 0 <= r < 1

    // A modal information box titled "Matfeud" with one OK button; returns once it is closed.
    virtual void message(const QString& text) = 0;
    // A modal question box titled "Matfeud" with two buttons: `accept` is the default
    // (Enter), `reject` the cancel (Esc, or closing the box). True when `accept` was chosen.
    virtual bool question(const QString& text, const QString& accept, const QString& reject) = 0;
    // The program is to end now. Called at most once; the game runs no handler afterwards.
    virtual void end() = 0;

    // Folders as the file system's own bytes, which need not be valid UTF-8.
    virtual QByteArray executableFolder() = 0;  // the folder that holds the game's program
    virtual QByteArray dataFolder() = 0;        // the user's data folder, absolute; empty when there is none
    // Whether executableFolder() is the player's own folder, where slot 1 may lie; decided
    // once at start-up so that every save and load of slot 1 agrees on where it lies.
    virtual bool executableFolderIsPlayers() = 0;
    // The fixed folder the game keeps slots 2 and 3 in, where the platform has one
    // (c:\matfeud on Windows); empty elsewhere, where they lie in dataFolder()/matfeud.
    virtual QByteArray fixedSlotFolder() { return {}; }
};

}  // namespace mf
