#include "view/accessibility.h"

#include "view/controls.h"
#include "view/screen_window.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>

#include <algorithm>


namespace mf {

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
        if (t == QAccessible::Name && screen() && screen()->namedByDescription()) return screen()->description();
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
                if (QString holds = s->controlState(clickable()); !holds.isEmpty()) return holds;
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

// ---- What a screen tells ----------------------------------------------------------------

// A text box is named by what it holds: its own name in the table, else, in a table, its
// row's first cell and its column.
void ScreenWindow::nameTextBoxes() {
    const auto& defs = def_.controls;
    for (std::size_t i = 0; i < defs.size(); ++i) {
        if (defs[i].kind != ControlKind::TextBox) continue;
        QString name = qstr(defs[i].accessibleName);
        if (const std::optional<Cell> cell = cellOf(i); name.isEmpty() && cell)
            name = currentText(cell->rowStart) + QStringLiteral(", ") + header(*cell->table, cell->column);
        controls_[i]->setAccessibleName(name);
    }
}

std::optional<ScreenWindow::Cell> ScreenWindow::cellOf(std::size_t i) const {
    for (const TableDef& t : def_.tables) {
        const auto columns = static_cast<std::size_t>(t.columns);
        if (i < t.first || i >= t.first + columns * static_cast<std::size_t>(t.rows)) continue;
        const std::size_t row = (i - t.first) / columns;
        return Cell{&t, row, (i - t.first) % columns, t.first + row * columns};
    }
    return std::nullopt;
}

QString ScreenWindow::header(const TableDef& t, std::size_t column) const {
    if (t.headerRow) return currentText(t.first + column);
    return column < t.headers.size() ? qstr(t.headers[column]) : QString();
}

bool ScreenWindow::exposed(std::size_t i) const {
    const QWidget* w = controls_[i];
    if (!w || w->isHidden()) return false;
    switch (def_.controls[i].kind) {
        case ControlKind::Line:
        case ControlKind::Shape:
        case ControlKind::Timer: return false;
        case ControlKind::Label:
            return static_cast<const ClickableWidget*>(w)->isClickable() ||
                   !static_cast<const LabelWidget*>(w)->caption().trimmed().isEmpty();
        case ControlKind::Picture:
        case ControlKind::Button:
        case ControlKind::TextBox: return true;
    }
    return false;
}

QList<QWidget*> ScreenWindow::exposedControls() const {
    QList<QWidget*> out;
    for (std::size_t i : reading_)
        if (exposed(i)) out.push_back(controls_[i]);
    return out;
}

QString ScreenWindow::cellDescription(const QWidget* control) const {
    const int at = indexOf(control);
    if (at < 0) return {};
    const std::optional<Cell> cell = cellOf(static_cast<std::size_t>(at));
    if (!cell || (cell->table->headerRow && cell->row == 0)) return {};  // a header names itself
    const TableDef& t = *cell->table;
    if (cell->column == 0) {
        QStringList parts;
        for (std::size_t c = 1; c < static_cast<std::size_t>(t.columns); ++c) {
            const QString value = currentText(cell->rowStart + c);
            if (!value.isEmpty()) parts << header(t, c) + QLatin1Char(' ') + value;
        }
        // A row the arrows stop on says where it stands among them, as a table's row would.
        if (const auto at = std::find(rowHeads_.begin(), rowHeads_.end(), control); at != rowHeads_.end()) {
            const auto inTable = [&](const QWidget* w) { return cellOf(static_cast<std::size_t>(indexOf(w)))->table == &t; };
            const auto first = std::find_if(rowHeads_.begin(), rowHeads_.end(), inTable);
            parts << QStringLiteral("row %1 of %2")
                         .arg(at - first + 1)
                         .arg(std::count_if(rowHeads_.begin(), rowHeads_.end(), inTable));
        }
        return parts.join(QStringLiteral(", "));
    }
    const QString first = currentText(cell->rowStart);
    return first.isEmpty() ? header(t, cell->column) : header(t, cell->column) + QStringLiteral(", ") + first;
}

QString ScreenWindow::spokenDescription() const {
    const QString state = game_.spokenState(id_);
    // A screen named by what it is would say it twice.
    if (namedByDescription()) return state;
    return state.isEmpty() ? description() : description() + QStringLiteral(". ") + state;
}

QString ScreenWindow::controlState(const QWidget* control) const {
    const int at = indexOf(control);
    return at < 0 ? QString() : game_.spokenState(id_, def_.controls[static_cast<std::size_t>(at)].name);
}

void ScreenWindow::announce(const QString& text) {
    if (!announcer_) announcer_ = new Announcer(this);
    announcer_->say(text);
}

}  // namespace mf
