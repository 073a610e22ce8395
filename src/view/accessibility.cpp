#include "view/accessibility.h"

#include "view/controls.h"
#include "view/screen_window.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPointer>
#include <QWindow>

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
    // Active while it has the keyboard, as the windowing system says. Qt reports a window's
    // activation at each focus change of its native window, when QApplication still names
    // the window that had the keyboard before: the screen losing it was reported activated
    // and the one gaining it deactivated, just before its real activation, and a screen
    // reader that heard those in another order announced the new screen twice.
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        if (screen()) s.active = screen()->windowHandle() && QGuiApplication::focusWindow() == screen()->windowHandle();
        return s;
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

// A text box as Qt's own line edit shows it, with one difference: its text is one run of
// attributes from start to end. Qt's line edit reports an empty run at every offset, and
// Orca, which cuts a line it reads into runs, then drops its last letter ("Brick Callowa").
class TextBoxAccessible : public QAccessibleWidget,
                          public QAccessibleTextInterface,
                          public QAccessibleEditableTextInterface {
public:
    explicit TextBoxAccessible(TextBoxWidget* w) : QAccessibleWidget(w, QAccessible::EditableText) {
        addControllingSignal(QStringLiteral("textChanged(const QString&)"));
        addControllingSignal(QStringLiteral("returnPressed()"));
    }
    QLineEdit* box() const { return static_cast<QLineEdit*>(widget()); }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return box()->text();
        return QAccessibleWidget::text(t);
    }
    void setText(QAccessible::Text t, const QString& text) override {
        if (t != QAccessible::Value) return QAccessibleWidget::setText(t, text);
        if (!box()->isReadOnly()) box()->setText(text);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = !box()->isReadOnly();
        s.readOnly = box()->isReadOnly();
        s.selectableText = true;
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        if (t == QAccessible::EditableTextInterface) return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // ---- Text
    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        if (index != 0 || !box()->hasSelectedText()) return;
        *start = box()->selectionStart();
        *end = box()->selectionEnd();
    }
    int selectionCount() const override { return box()->hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override {
        if (index == 0) box()->deselect();
    }
    void setSelection(int index, int start, int end) override {
        if (index == 0) box()->setSelection(start, end - start);
    }
    int cursorPosition() const override { return box()->cursorPosition(); }
    void setCursorPosition(int position) override { box()->setCursorPosition(position); }
    QString text(int start, int end) const override { return box()->text().mid(start, end - start); }
    int characterCount() const override { return static_cast<int>(box()->text().size()); }
    QRect characterRect(int offset) const override {
        // Where the cursor would stand before the character, as wide as the character.
        const QString t = box()->text();
        if (offset < 0 || offset >= t.size()) return {};
        const QFontMetrics fm(box()->font());
        const QRect cursor = box()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const int at = cursor.center().x() - fm.horizontalAdvance(t.left(box()->cursorPosition())) +
                       fm.horizontalAdvance(t.left(offset));
        return QRect(box()->mapToGlobal(QPoint(at, cursor.top())),
                     QSize(fm.horizontalAdvance(t.at(offset)), cursor.height()));
    }
    int offsetAtPoint(const QPoint& point) const override { return box()->cursorPositionAt(box()->mapFromGlobal(point)); }
    void scrollToSubstring(int, int end) override { box()->setCursorPosition(end); }
    QString attributes(int offset, int* start, int* end) const override {
        // No attributes, over the whole text: one run.
        const int count = characterCount();
        if (offset < 0 || offset > count) {
            *start = *end = -1;
            return {};
        }
        *start = 0;
        *end = count;
        return {};
    }

    // ---- Editable text, as typing would change it
    void deleteText(int start, int end) override { replaceText(start, end, QString()); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int start, int end, const QString& text) override {
        if (box()->isReadOnly()) return;
        QString t = box()->text();
        t.replace(start, end - start, text);
        box()->setText(t);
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
    if (auto* t = qobject_cast<TextBoxWidget*>(object)) return new TextBoxAccessible(t);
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
    for (std::size_t i : keys_.readingOrder())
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
        const std::vector<QWidget*>& rows = keys_.rowHeads();
        if (const auto at = std::find(rows.begin(), rows.end(), control); at != rows.end()) {
            const auto inTable = [&](const QWidget* w) { return cellOf(static_cast<std::size_t>(indexOf(w)))->table == &t; };
            const auto first = std::find_if(rows.begin(), rows.end(), inTable);
            parts
                << QStringLiteral("row %1 of %2").arg(at - first + 1).arg(std::count_if(rows.begin(), rows.end(), inTable));
        }
        return parts.join(QStringLiteral(", "));
    }
    const QString first = currentText(cell->rowStart);
    return first.isEmpty() ? header(t, cell->column) : header(t, cell->column) + QStringLiteral(", ") + first;
}

QString ScreenWindow::spokenDescription() const {
    QString state = game_.spokenState(id_);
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
