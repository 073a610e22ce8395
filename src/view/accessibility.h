// What assistive technology meets: screens as named frames with a description, their
// controls in reading order, clickable labels and pictures as push buttons, table cells
// that say which column and row they belong to. And the reading order the keyboard follows.
#pragma once

#include <QRect>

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

}  // namespace mf
