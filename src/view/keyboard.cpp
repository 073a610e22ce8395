#include "view/keyboard.h"

#include "view/controls.h"
#include "view/screen_window.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <numeric>

namespace mf {

std::vector<std::size_t> readingOrder(std::span<const QRect> boxes) {
    std::vector<std::size_t> byTop(boxes.size());
    std::iota(byTop.begin(), byTop.end(), std::size_t{0});
    std::stable_sort(byTop.begin(), byTop.end(), [&](std::size_t a, std::size_t b) {
        return boxes[a].top() != boxes[b].top() ? boxes[a].top() < boxes[b].top() : boxes[a].left() < boxes[b].left();
    });
    std::vector<std::size_t> out;
    out.reserve(boxes.size());
    for (std::size_t at = 0; at < byTop.size();) {
        const QRect& first = boxes[byTop[at]];
        const int lineEnd = first.top() + first.height() / 2;
        std::size_t end = at + 1;
        while (end < byTop.size() && boxes[byTop[end]].top() < lineEnd) ++end;
        std::stable_sort(byTop.begin() + static_cast<std::ptrdiff_t>(at), byTop.begin() + static_cast<std::ptrdiff_t>(end),
                         [&](std::size_t a, std::size_t b) { return boxes[a].left() < boxes[b].left(); });
        out.insert(out.end(), byTop.begin() + static_cast<std::ptrdiff_t>(at),
                   byTop.begin() + static_cast<std::ptrdiff_t>(end));
        at = end;
    }
    return out;
}

int nearestInDirection(const QRect& from, std::span<const QRect> boxes, int key) {
    const bool horizontal = key == Qt::Key_Left || key == Qt::Key_Right;
    const int sign = key == Qt::Key_Right || key == Qt::Key_Down ? 1 : -1;
    const QPoint c = from.center();
    // The gap between two spans, 0 when they overlap.
    const auto gap = [](int a0, int a1, int b0, int b1) { return std::max({0, b0 - a1, a0 - b1}); };
    int best = -1;
    long bestScore = std::numeric_limits<long>::max();
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const QRect& b = boxes[i];
        if (b == from) continue;
        const int along = sign * (horizontal ? b.center().x() - c.x() : b.center().y() - c.y());
        if (along <= 0) continue;
        const int aside = horizontal ? gap(from.top(), from.bottom(), b.top(), b.bottom())
                                     : gap(from.left(), from.right(), b.left(), b.right());
        const long score = along + 3L * aside;
        if (score < bestScore) {
            bestScore = score;
            best = static_cast<int>(i);
        }
    }
    return best;
}

bool isEnterKey(const QKeyEvent* e) {
    return (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
           (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

bool isQuitKey(const QKeyEvent* e) {
    return e->key() == Qt::Key_Q && (e->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) == Qt::ControlModifier;
}

namespace {
bool keyboardSteering = false;
}
bool keyboardInUse() { return keyboardSteering; }
void setKeyboardInUse(bool inUse) { keyboardSteering = inUse; }

// ---- A screen's keys --------------------------------------------------------------------

void ScreenKeys::build() {
    buildOrder();
    findRowHeads();
}

bool ScreenKeys::isRowHead(const QWidget* w) const {
    return std::find(rowHeads_.begin(), rowHeads_.end(), w) != rowHeads_.end();
}

void ScreenKeys::focusFirstOnce() {
    if (focusedOnce_ || !initialFocus_) return;
    focusedOnce_ = true;
    initialFocus_->setFocus(Qt::TabFocusReason);
}

void ScreenKeys::clear() {
    reading_.clear();
    order_.clear();
    rowHeads_.clear();
    initialFocus_ = nullptr;
}

void ScreenKeys::buildOrder() {
    const auto& defs = screen_.def_.controls;
    const auto& controls = screen_.controls_;
    std::vector<std::size_t> shown;
    std::vector<QRect> boxes;
    for (std::size_t i = 0; i < defs.size(); ++i)
        if (controls[i]) {
            shown.push_back(i);
            boxes.push_back(controls[i]->geometry());
        }
    for (std::size_t k : mf::readingOrder(boxes)) reading_.push_back(shown[k]);

    // Every control that can be used, in reading order: Tab goes through them all. Text
    // boxes given an order of their own keep it among themselves, in the places reading
    // order gives them ("Text4" before "Text3" though below it).
    std::vector<std::size_t> byIndex;
    for (std::size_t i : reading_) {
        QWidget* w = controls[i];
        w->installEventFilter(&screen_);
        if (!(w->focusPolicy() & Qt::TabFocus)) continue;
        order_.push_back(w);
        if (defs[i].tabIndex >= 0) byIndex.push_back(i);
    }
    std::stable_sort(byIndex.begin(), byIndex.end(),
                     [&](std::size_t a, std::size_t b) { return defs[a].tabIndex < defs[b].tabIndex; });
    for (std::size_t k = 0, next = 0; k < order_.size(); ++k)
        if (defs[static_cast<std::size_t>(screen_.indexOf(order_[k]))].tabIndex >= 0) order_[k] = controls[byIndex[next++]];
    for (std::size_t k = 1; k < order_.size(); ++k) QWidget::setTabOrder(order_[k - 1], order_[k]);

    // The screen opens on the first of its own order, else on the first entry in reading
    // order that does something: one that is not available is no place to start.
    if (!byIndex.empty()) {
        initialFocus_ = controls[byIndex.front()];
        return;
    }
    for (QWidget* w : order_)
        if (!defs[static_cast<std::size_t>(screen_.indexOf(w))].noAction) {
            initialFocus_ = w;
            return;
        }
    if (!order_.empty()) initialFocus_ = order_.front();
}

void ScreenKeys::findRowHeads() {
    const auto& controls = screen_.controls_;
    for (const TableDef& t : screen_.def_.tables) {
        const auto columns = static_cast<std::size_t>(t.columns);
        const std::size_t end = t.first + columns * static_cast<std::size_t>(t.rows);
        const bool usable = std::any_of(controls.begin() + static_cast<std::ptrdiff_t>(t.first),
                                        controls.begin() + static_cast<std::ptrdiff_t>(end),
                                        [](const QWidget* w) { return w && (w->focusPolicy() & Qt::TabFocus); });
        if (usable) continue;  // the arrows there already go from control to control
        for (std::size_t i = t.first + (t.headerRow ? columns : 0); i < end; i += columns)
            if (auto* head = qobject_cast<LabelWidget*>(controls[i]); head && !head->caption().trimmed().isEmpty())
                rowHeads_.push_back(head);
    }
}

void ScreenKeys::clickButton(bool isDefault) {
    const ScreenDef& def = screen_.def_;
    if (const ControlDef* button = isDefault ? defaultButton(def) : cancelButton(def))
        screen_.game_.click(screen_.id_, button->name);
}

namespace {
bool isArrow(int key) { return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down; }
}  // namespace

void ScreenWindow::keyPressEvent(QKeyEvent* e) {
    if (!keys_.handle(nullptr, e)) QWidget::keyPressEvent(e);
}

bool ScreenWindow::eventFilter(QObject* watched, QEvent* e) {
    auto* w = qobject_cast<QWidget*>(watched);
    if (e->type() == QEvent::MouseButtonPress && keyboardInUse()) {
        // Back to the mouse: the focus ring goes until the keyboard is used again.
        setKeyboardInUse(false);
        setAttribute(Qt::WA_KeyboardFocusChange, false);
        if (QWidget* f = focusWidget()) f->update();
    }
    if (e->type() == QEvent::KeyPress && w) return keys_.handle(w, static_cast<QKeyEvent*>(e));
    return QWidget::eventFilter(watched, e);
}

bool ScreenKeys::handle(QWidget* focused, QKeyEvent* e) {
    const int key = e->key();
    const ScreenDef& def = screen_.def_;
    // Ctrl+Q asks what the close box asks, on every screen: the way out by keyboard where
    // the desktop binds no key to closing a window.
    if (isQuitKey(e)) {
        screen_.game_.quit(screen_.id_);
        return true;
    }
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab) setKeyboardInUse(true);
    if ((key == Qt::Key_Tab || key == Qt::Key_Backtab) && focused && isRowHead(focused)) {
        tabFromRow(focused, key == Qt::Key_Tab);
        return true;
    }
    // In a dialog, Enter clicks the default button unless the focus is on the cancel
    // button, and Esc clicks the cancel button.
    if (def.dialog && isEnterKey(e)) {
        const int at = focused ? screen_.indexOf(focused) : -1;
        clickButton(!(at >= 0 && def.controls[static_cast<std::size_t>(at)].isCancel));
        return true;
    }
    if (def.dialog && key == Qt::Key_Escape) {
        clickButton(false);
        return true;
    }
    // Enter clicks a focused button too (Space it already does); labels and pictures take
    // both themselves.
    if (isEnterKey(e))
        if (auto* b = qobject_cast<QPushButton*>(focused)) {
            b->click();
            return true;
        }
    if (isArrow(key) && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        // Left and Right move the cursor in a text box; Up and Down leave it.
        if (qobject_cast<QLineEdit*>(focused) && (key == Qt::Key_Left || key == Qt::Key_Right)) return false;
        moveFocus(focused ? focused : screen_.focusWidget(), key);
        return true;
    }
    return false;
}

void ScreenKeys::moveFocus(QWidget* from, int key) {
    std::vector<QWidget*> candidates;
    std::vector<QRect> boxes;
    for (const auto* list : {&order_, &rowHeads_})
        for (QWidget* w : *list)
            if (w->isVisibleTo(&screen_) && w->isEnabled() && w != from) {
                candidates.push_back(w);
                boxes.push_back(w->geometry());
            }
    setKeyboardInUse(true);
    screen_.setAttribute(Qt::WA_KeyboardFocusChange, true);
    if (!from) {
        if (initialFocus_) initialFocus_->setFocus(Qt::OtherFocusReason);
        return;
    }
    const int next = nearestInDirection(from->geometry(), boxes, key);
    if (next >= 0) candidates[static_cast<std::size_t>(next)]->setFocus(Qt::OtherFocusReason);
    else from->update();  // nowhere to go: at least show where the focus is
}

// A row is not one of Tab's stops: Tab goes on to the control that follows the row in
// reading order, Shift+Tab back to the one before it, round the screen as Tab does.
void ScreenKeys::tabFromRow(QWidget* row, bool forward) {
    const auto at = [&](const QWidget* w) {
        return std::find(reading_.begin(), reading_.end(), static_cast<std::size_t>(screen_.indexOf(w))) - reading_.begin();
    };
    const auto here = at(row);
    std::vector<QWidget*> stops;
    for (QWidget* w : order_)
        if (w->isVisibleTo(&screen_) && w->isEnabled()) stops.push_back(w);
    if (stops.empty()) return;
    QWidget* next = forward ? stops.front() : stops.back();
    if (forward) {
        for (QWidget* w : stops)
            if (at(w) > here) {
                next = w;
                break;
            }
    } else {
        for (auto it = stops.rbegin(); it != stops.rend(); ++it)
            if (at(*it) < here) {
                next = *it;
                break;
            }
    }
    next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

}  // namespace mf
