#include "view/accessibility.h"

#include "view/controls.h"
#include "view/view.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>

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

namespace {

ScreenWindow* screenOf(const QWidget* w) { return qobject_cast<ScreenWindow*>(w->window()); }

// A screen window is a frame (the login dialog a dialog) named by its caption and described
// by what it is, so that screens sharing a caption are told apart. Its children are the
// controls a player can read or use, in reading order; lines, frames and empty labels are
// drawing only and stay out.
class ScreenAccessible : public QAccessibleWidget {
public:
    explicit ScreenAccessible(ScreenWindow* w)
        : QAccessibleWidget(w, w->isDialog() ? QAccessible::Dialog : QAccessible::Window) {}
    // Null while the window is being torn down: its controls are gone by then.
    ScreenWindow* screen() const { return qobject_cast<ScreenWindow*>(widget()); }
    QList<QWidget*> shown() const { return screen() ? screen()->exposedControls() : QList<QWidget*>{}; }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Description && screen()) return screen()->spokenDescription();
        // The name is the window title, unless the title is only the screen's name in the
        // tables ("Form24"), which tells a listener nothing: then it is what the screen is.
        if (t == QAccessible::Name && screen() && screen()->windowTitle() == screen()->objectName())
            return screen()->description();
        return QAccessibleWidget::text(t);
    }
    int childCount() const override { return static_cast<int>(shown().size()); }
    QAccessibleInterface* child(int index) const override {
        const QList<QWidget*> all = shown();
        if (index < 0 || index >= all.size()) return nullptr;
        return QAccessible::queryAccessibleInterface(all[index]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child) return -1;
        return static_cast<int>(shown().indexOf(qobject_cast<QWidget*>(child->object())));
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        for (QWidget* w : shown())
            if (w->rect().contains(w->mapFromGlobal(QPoint(x, y)))) return QAccessible::queryAccessibleInterface(w);
        return nullptr;
    }
};

// A label or picture with a Click handler is a push button that can be pressed; any other
// label is text and any other picture an image. Table cells say where they stand.
class ClickableAccessible : public QAccessibleWidget {
public:
    explicit ClickableAccessible(ClickableWidget* w) : QAccessibleWidget(w, QAccessible::StaticText) {}
    ClickableWidget* clickable() const { return static_cast<ClickableWidget*>(widget()); }

    QAccessible::Role role() const override {
        if (clickable()->isClickable()) return QAccessible::Button;
        return qobject_cast<LabelWidget*>(clickable()) ? QAccessible::StaticText : QAccessible::Graphic;
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            const std::string_view named = clickable()->def().accessibleName;
            if (!named.empty()) return qstr(named);
            // A row's first cell, which the arrows stop on, is named by its whole row: screen
            // readers speak a focused label's name but not its description.
            if (const ScreenWindow* s = screenOf(clickable()); s && s->isRowHead(clickable()))
                if (const QString rest = s->cellDescription(clickable()); !rest.isEmpty())
                    return clickable()->accessibleText() + QStringLiteral(", ") + rest;
            return clickable()->accessibleText();
        }
        if (t == QAccessible::Description) {
            if (clickable()->def().noAction) return notAvailable();
            if (const ScreenWindow* s = screenOf(clickable())) {
                if (const QString holds = s->controlState(clickable()); !holds.isEmpty()) return holds;
                return s->cellDescription(clickable());
            }
        }
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override {
        return clickable()->isClickable() ? QStringList{pressAction()} : QStringList{};
    }
    void doAction(const QString& name) override {
        // After the call returns, like a button's own Press: the handler may open a modal
        // message, and the caller must not wait for the player to close it.
        if (name != pressAction()) return;
        QMetaObject::invokeMethod(
            clickable(),
            [w = QPointer<ClickableWidget>(clickable())] {
                if (w) w->press();
            },
            Qt::QueuedConnection);
    }
};

class AnnouncerAccessible : public QAccessibleWidget {
public:
    explicit AnnouncerAccessible(Announcer* w) : QAccessibleWidget(w, QAccessible::Notification) {}
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return static_cast<const Announcer*>(widget())->text();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* accessibleFactory(const QString&, QObject* object) {
    if (auto* w = qobject_cast<ClickableWidget*>(object)) return new ClickableAccessible(w);
    if (auto* a = qobject_cast<Announcer*>(object)) return new AnnouncerAccessible(a);
    if (auto* s = qobject_cast<ScreenWindow*>(object)) return new ScreenAccessible(s);
    return nullptr;
}
}  // namespace

void installAccessibility() { QAccessible::installFactory(accessibleFactory); }

QString notAvailable() { return QStringLiteral("not available"); }

Announcer::Announcer(QWidget* screen) : QWidget(screen) {
    setObjectName(QStringLiteral("announcement"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 0, 0);
    hide();
}

void Announcer::say(const QString& text) {
    // Hidden first, so that the same text said twice appears twice.
    hide();
    text_ = text;
    show();
}

}  // namespace mf
