// How much larger than designed the screens are drawn: 100% is the design in pixels of a
// 96-DPI display, and a player on a large display can take it up to 400% in 25% steps.
// Every window follows a change at once; the choice is kept for the next start.
#pragma once

#include "files/settings_file.h"

#include <QObject>
#include <QRect>
#include <QString>

class QKeyEvent;

namespace mf {

class Zoom : public QObject {
    Q_OBJECT
public:
    static constexpr int kMin = 100, kMax = 400, kStep = 25;

    static Zoom& instance();
    int percent() const { return percent_; }
    qreal factor() const { return percent_ / 100.0; }

    // Clamped to the range and to a whole step. Written to the settings file, when one is
    // kept, as soon as it changes.
    void setPercent(int percent);
    // Reads the stored zoom from settingsFile now and stores every later change there; an
    // empty name stores nothing.
    void keepIn(const QString& settingsFile);
    // Ctrl+Plus (or Ctrl+=) zooms in, Ctrl+Minus out, Ctrl+0 back to 100%; true if e was one.
    bool handleKey(const QKeyEvent& e);

signals:
    void changed();

private:
    int percent_ = kMin;
    SettingsFile settings_;
};

inline qreal zoomFactor() { return Zoom::instance().factor(); }

// A design length or rectangle in pixels at the current zoom. Rectangles scale their
// edges, so controls that touch at 100% still touch when zoomed.
int zoomed(int pixels);
QRect zoomed(const QRect& r);

// Watches every key press of the application for the zoom keys, whatever has the focus.
class ZoomKeys : public QObject {
public:
    explicit ZoomKeys(QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
};

}  // namespace mf
