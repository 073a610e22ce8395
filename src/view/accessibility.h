// What assistive technology meets: screens as named frames with a description, their
// controls in reading order, clickable labels and pictures as push buttons, table cells
// that say which column and row they belong to. And the reading order the keyboard follows.
#pragma once

#include <QRect>
#include <QWidget>

#include <span>
#include <vector>

namespace mf {

// Indices of the boxes in reading order: top to bottom, then left to right. Boxes whose
// tops lie within the upper half of the first box of a line read as that line.
std::vector<std::size_t> readingOrder(std::span<const QRect> boxes);

// The box nearest to `from` in the direction of an arrow key (Qt::Key_Left ... Qt::Key_Down),
// or -1 when nothing lies that way. Boxes beside the way count before boxes further off it.
int nearestInDirection(const QRect& from, std::span<const QRect> boxes, int key);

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
