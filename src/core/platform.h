// What the game needs from the machine it runs on. The real implementation lives with
// the view; tests hand in a scripted one.
#pragma once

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

    virtual QString executableFolder() = 0;  // slot 1 lies here
    virtual QString dataFolder() = 0;        // the user's data folder; slots 2 and 3 lie in it
};

}  // namespace mf
