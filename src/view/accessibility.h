// What assistive technology meets: screens as named frames with a description, their
// controls in reading order, clickable labels and pictures as push buttons, table cells
// that say which column and row they belong to.
#pragma once

#include <QWidget>

namespace mf {

void installAccessibility();

// Says a short text through a screen reader, for a change that a sighted player sees but
// that moves no focus: an object with the notification role that shows for each text,
// which screen readers speak as it appears. It takes no room and draws nothing.
class Announcer : public QWidget {
    Q_OBJECT
public:
    explicit Announcer(QWidget* screen);
    void say(const QString& text);
    QString text() const { return text_; }

protected:
    void paintEvent(QPaintEvent*) override {}

private:
    QString text_;
};

// What a control with nothing behind it says when it has the focus.
QString notAvailable();

}  // namespace mf
