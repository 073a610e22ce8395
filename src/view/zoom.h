// How much larger than designed the screens are drawn: 100% is the design in pixels of a
// 96-DPI display, and a player on a large display can take it up to 400% in 25% steps,
// but never so far that the largest screen no longer fits the display. Every window
// follows a change at once; the choice is kept for the next start, and a choice too large
// for this display is drawn at the largest that fits but kept for a larger one.
#pragma once

#include "files/settings_file.h"

#include "core/screen_def.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>

#include <algorithm>
#include <span>

class QKeyEvent;
class QScreen;
class QWindow;

namespace mf {

class Zoom : public QObject {
    Q_OBJECT
public:
    static constexpr int kMin = 100, kMax = 400, kStep = 25;

    static Zoom& instance();
    // What the screens are drawn at: the player's choice, or the limit where that is less.
    int percent() const { return std::min(chosen_, limit_); }
    qreal factor() const { return percent() / 100.0; }
    int limit() const { return limit_; }

    // Clamped to the range, the limit and a whole step. Written to the settings file, when
    // one is kept, as soon as it changes.
    void setPercent(int percent);
    // The largest zoom this display takes, down to a whole step and never below 100%.
    void setLimit(int percent);
    // The largest step at which a screen of `extent` pixels at 100% fits `available`.
    static int largestFitting(QSize extent, QSize available);
    // Reads the stored zoom from settingsFile now and stores every later change there; an
    // empty name stores nothing.
    void keepIn(const QString& settingsFile);
    // Ctrl+Plus (or Ctrl+=) zooms in, Ctrl+Minus out, Ctrl+0 back to 100%; true if e was one.
    bool handleKey(const QKeyEvent& e);

signals:
    void changed();

private:
    int chosen_ = kMin;
    int limit_ = kMax;
    KeptSetting kept_{QStringLiteral("view/zoomPercent")};
};

inline qreal zoomFactor() { return Zoom::instance().factor(); }

// A design length or rectangle in pixels at the current zoom. Rectangles scale their
// edges, so controls that touch at 100% still touch when zoomed.
int zoomed(int pixels);
QRect zoomed(const QRect& r);

// Keeps the zoom's limit to the display of the window with the keyboard: on start, when the
// keyboard goes to a window on another screen, when a window moves to another screen,
// and when a screen's free area changes (a panel added, a resolution changed).
class ZoomFit : public QObject {
public:
    explicit ZoomFit(std::span<const ScreenDef* const> screens);

private:
    void follow(QWindow* window);
    void fit();

    QSize extent_;  // the largest screen at 100%, every control taken in
    QPointer<QWindow> window_;
    QPointer<QScreen> screen_;
    // The inside a maximized window was last given on screen_: a compositor may report the
    // whole output as free where its panel takes part of it.
    QSize maximized_;
    QMetaObject::Connection movedScreen_, areaChanged_, resized_, stateChanged_;
};

// Watches every key press of the application for the zoom keys, whatever has the focus.
class ZoomKeys : public QObject {
public:
    explicit ZoomKeys(QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
};

}  // namespace mf
