// How the keyboard steers a screen: Tab through every control in reading order, the arrows
// to the nearest control that way, Enter and Esc in the dialog, and whether the player is
// steering by keyboard at all.
#pragma once

#include <QRect>

#include <span>
#include <vector>

class QKeyEvent;
class QWidget;

namespace mf {

class ScreenWindow;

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

// A screen's keys, which its window owns: the controls Tab visits, in reading order but for
// the screen's own order among its text boxes, the rows the arrows stop on, the control
// focused first, and what Tab, the arrows, Enter, Esc and Ctrl+Q do there.
class ScreenKeys {
public:
    explicit ScreenKeys(ScreenWindow& screen) : screen_(screen) {}
    // Once the screen's controls are made and placed.
    void build();
    // Every control but timers, by index, in reading order.
    const std::vector<std::size_t>& readingOrder() const { return reading_; }
    const std::vector<QWidget*>& order() const { return order_; }
    // The first cells of the rows of tables that hold nothing to use (a roster page): the
    // arrow keys stop on them, so each row can be heard, and Tab passes them by.
    const std::vector<QWidget*>& rowHeads() const { return rowHeads_; }
    bool isRowHead(const QWidget* w) const;
    QWidget* initialFocus() const { return initialFocus_; }
    // The focus goes to the first control when the screen first shows, and only then.
    void focusFirstOnce();
    // Keys for the whole screen, seen before the focused control's own handling (focused
    // is null for a key on the window itself). True when used.
    bool handle(QWidget* focused, QKeyEvent* e);
    // Forgets the controls, which are going.
    void clear();

private:
    void buildOrder();
    void findRowHeads();
    void clickButton(bool isDefault);
    void moveFocus(QWidget* from, int key);
    void tabFromRow(QWidget* row, bool forward);

    ScreenWindow& screen_;
    std::vector<std::size_t> reading_;
    std::vector<QWidget*> order_;
    std::vector<QWidget*> rowHeads_;
    QWidget* initialFocus_ = nullptr;
    bool focusedOnce_ = false;
};

}  // namespace mf
