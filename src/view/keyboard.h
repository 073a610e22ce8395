// How the keyboard steers a screen: Tab through every control in reading order, the arrows
// to the nearest control that way, Enter and Esc in the dialog, and whether the player is
// steering by keyboard at all.
#pragma once

#include <QRect>

#include <span>
#include <vector>

class QKeyEvent;

namespace mf {

// Indices of the boxes in reading order: top to bottom, then left to right. Boxes whose
// tops lie within the upper half of the first box of a line read as that line.
std::vector<std::size_t> readingOrder(std::span<const QRect> boxes);

// The box nearest to `from` in the direction of an arrow key (Qt::Key_Left ... Qt::Key_Down),
// or -1 when nothing lies that way. Boxes beside the way count before boxes further off it.
int nearestInDirection(const QRect& from, std::span<const QRect> boxes, int key);

// The main Enter key and the keypad's Enter are one key to the player.
bool isEnterKey(const QKeyEvent* e);
// Ctrl+Q, the quit key, with or without Shift.
bool isQuitKey(const QKeyEvent* e);
// Whether the player is steering by keyboard: set by navigation keys, cleared by the mouse.
// Focus rings follow it from screen to screen.
bool keyboardInUse();
void setKeyboardInUse(bool inUse);

}  // namespace mf
