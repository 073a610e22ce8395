// The widgets behind the definition's control kinds. They draw and report input; they
// decide nothing: a click is handed to the game, which runs the bound handler.
#pragma once

#include "core/screen_def.h"

#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QWidget>

#include <functional>

namespace mf {

// Whether the press before the one being handled went to this control too, so that the
// two make a double-click: one Click, not two.
bool secondHalfOfADoubleClick(const QWidget* control);

// A label or picture box: something drawn that a click may be bound to. One with a Click
// handler takes the keyboard focus like a button, and Enter or Space clicks it.
class ClickableWidget : public QWidget {
    Q_OBJECT
public:
    ClickableWidget(const ControlDef& def, QWidget* parent);
    const ControlDef& def() const { return def_; }
    void setClickHandler(std::function<void()> onClick);
    bool isClickable() const { return static_cast<bool>(onClick_); }
    void press() const {
        if (onClick_) onClick_();
    }
    virtual QString accessibleText() const = 0;

protected:
    // A tooltip, while the pointer rests on a control that holds more than its caption says
    // (a saved-games entry: its slot's date and balance), says what a screen reader hears.
    bool event(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    // Only once the player has moved the focus by keyboard, so a mouse player sees the
    // screens exactly as designed.
    void drawFocusRing(QPainter& p) const;

private:
    const ControlDef& def_;
    std::function<void()> onClick_;
    bool pressed_ = false;
};

class LabelWidget : public ClickableWidget {
    Q_OBJECT
public:
    LabelWidget(const ControlDef& def, QWidget* parent);
    void setCaption(const QString& caption);
    QString caption() const { return caption_; }
    QString accessibleText() const override { return caption_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString caption_;
};

class PictureWidget : public ClickableWidget {
    Q_OBJECT
public:
    PictureWidget(const ControlDef& def, QWidget* parent);
    QString accessibleText() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QImage image_;
};

// Lines and shapes are drawn only: clicks pass through to what lies beneath.
class LineWidget : public QWidget {
    Q_OBJECT
public:
    LineWidget(const ControlDef& def, QWidget* parent);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    const ControlDef& def_;
};

class ShapeWidget : public QWidget {
    Q_OBJECT
public:
    ShapeWidget(const ControlDef& def, QWidget* parent);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    const ControlDef& def_;
};

// A command button whose caption wraps at spaces, as the classic buttons did: the hubs'
// "Unemployed/ Other Wrestlers" is meant to stand on two lines.
class ButtonWidget : public QPushButton {
    Q_OBJECT
public:
    ButtonWidget(const ControlDef& def, const QString& caption, QWidget* parent);
    // Draws the panel this button shows in an active window, so that Fusion has it ready
    // for the first frame of the button's screen.
    void readyActivePanel(qreal devicePixelRatio) const;

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    QStyleOptionButton panelOption() const;
    QColor drawHighContrastPanel(QPainter& p, const QRect& r) const;  // gives the text colour
    const ControlDef& def_;
};

// A single-line text box with no length limit. Whatever is typed or pasted, line breaks
// become spaces (see oneLine), so the text can always go into a save file as one line.
class TextBoxWidget : public QLineEdit {
    Q_OBJECT
public:
    TextBoxWidget(const ControlDef& def, QWidget* parent);
    void setValue(const QString& text);  // from the game; never reported back as typing
    void restyle();                      // its colours, for high contrast on or off

signals:
    // Every change that did not come from the game: keys, pasting, and text that assistive
    // technology sets or inserts, which reaches the box without any key.
    void typed(const QString& text);

protected:
    void paintEvent(QPaintEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;

private:
    void onChanged(const QString& text);
    const ControlDef& def_;
    bool settingValue_ = false;
};

// Puts a control's widget where its table says at the current zoom; a text box gets its
// font at that zoom too (the others scale their drawing).
void placeControl(QWidget* w, const ControlDef& c);
// How much room a screen takes at 100%: its design size, grown to take in every control.
QSize designExtent(const ScreenDef& s);
// The widget for a control, showing text (a caption or a text box's value); none for a
// timer. Its clicks and typing are left for the caller to connect.
QWidget* createControl(const ControlDef& c, const QString& text, QWidget* parent);
// A screen's back colour, in its palette: the screen window paints it, and controls
// without a back colour of their own show it.
// With high contrast on, every screen is black.
void setScreenColour(QWidget* screen, Rgb back);
// Fonts and colours again after high contrast was turned on or off.
void restyleControl(QWidget* w, const ControlDef& c);

}  // namespace mf
