// The high-contrast option: off, the screens keep their designed colours; on, every text
// is light on black (or black on a light button) at 7:1 or more, lines and borders stand
// out as clearly, and Raw's and SmackDown!'s text is told apart by its lettering as well
// as its colour. Pictures are never changed. Every window follows a change at once, and
// the choice is kept for the next start beside the zoom.
#pragma once

#include "core/screen_def.h"
#include "files/settings_file.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QString>

class QKeyEvent;

namespace mf {

class Contrast : public QObject {
    Q_OBJECT
public:
    static Contrast& instance();
    bool high() const { return high_; }
    // Written to the settings file, when one is kept, as soon as it changes.
    void setHigh(bool high);
    // Reads the stored choice from settingsFile now and stores every later change there; an
    // empty name stores nothing.
    void keepIn(const QString& settingsFile);
    // Ctrl+H turns high contrast on and off; true if e was that key.
    bool handleKey(const QKeyEvent& e);

signals:
    void changed();

private:
    bool high_ = false;
    KeptSetting kept_{QStringLiteral("view/highContrast")};
};

inline bool highContrast() { return Contrast::instance().high(); }

// WCAG's relative luminance of a colour and the contrast ratio of two (1 to 21).
double relativeLuminance(const QColor& c);
double contrastRatio(const QColor& a, const QColor& b);

// With high contrast on: the colour behind a screen's controls, and what a control is
// drawn in in front of `screen`. The edge is a control's border, a line's or frame's
// stroke, and the focus ring; lines and frames have no back of their own.
QColor highContrastScreen();
struct ControlColours {
    QColor back, text, edge;
};
ControlColours highContrastColours(const ControlDef& c, const QColor& screen);

// The font a control's text is drawn in at a zoom: the definition's, and with high
// contrast on, underlined for Raw's red text and overlined for SmackDown!'s blue: lines
// that change no letter's width, so every caption still fits its box.
QFont controlFont(const ControlDef& c, qreal zoom = 1.0);

}  // namespace mf
