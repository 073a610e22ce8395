#include "view/view.h"

#include "view/accessibility.h"
#include "view/back_buffer.h"
#include "view/contrast.h"
#include "view/controls.h"
#include "view/help.h"
#include "view/icon.h"
#include "view/metrics.h"
#include "view/window_hints.h"
#include "view/zoom.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QBackingStore>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyleFactory>
#include <QTimer>
#include <QWindow>

#include <algorithm>

namespace mf {

namespace {
bool drawnOnly(ControlKind k) { return k == ControlKind::Label || k == ControlKind::Line || k == ControlKind::Shape; }

}  // namespace

void prepareApplication() {
    installFontSubstitutes();
    installAccessibility();
    // One look on every desktop, and one that honours the buttons' back colours.
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) QApplication::setStyle(fusion);
    // Every window, the message boxes included, shows the game's emblem in task bars and
    // window switchers rather than a generic icon.
    QApplication::setWindowIcon(windowIcon());
}

// ---- Screen window ----------------------------------------------------------------------

ScreenWindow::ScreenWindow(Game& game, ScreenId id) : QWidget(nullptr), game_(game), id_(id), def_(*game.instance(id)->def) {
    setObjectName(qstr(def_.name));
    setWindowRole(qstr(def_.name));
    setWindowTitle(qstr(def_.caption));
    setAttribute(Qt::WA_DeleteOnClose, false);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setScreenColour(this, def_.back);
    if (def_.dialog)
        setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                       Qt::WindowCloseButtonHint);
    placeWindow();
    build();
    connect(&Zoom::instance(), &Zoom::changed, this, &ScreenWindow::applyZoom);
    connect(&Contrast::instance(), &Contrast::changed, this, &ScreenWindow::applyContrast);
}

void ScreenWindow::placeWindow() {
    const QSize design = zoomed(QRect(0, 0, px(def_.width), px(def_.height))).size();
    // A maximized (or full-screen) window's place and size are its manager's: moving or
    // sizing it would take it out of that state, and on Wayland break the protocol.
    if (isVisible() && (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) return;
    if (def_.dialog && onWayland()) {
        // A compositor may configure any window maximized or full screen, and the window
        // must then take the size it is given: with a fixed size, the connection would end.
        // There the dialog only keeps its size as its smallest, and goes straight back to
        // it from either state (see changeEvent).
        setMinimumSize(design);
        resize(design);
    } else if (def_.dialog) {
        setFixedSize(design);
    }
    // The normal size: where nothing maximizes, the whole design still shows.
    else
        resize(design);
    if (def_.start == StartPosition::Design) move(zoomed(px(def_.left)), zoomed(px(def_.top)));
    if (def_.start == StartPosition::CentreScreen)
        if (const QScreen* s = QGuiApplication::primaryScreen())
            move(s->availableGeometry().center() - QPoint(design.width() / 2, design.height() / 2));
}

void ScreenWindow::applyZoom() {
    placeWindow();
    const auto& defs = def_.controls;
    for (std::size_t i = 0; i < defs.size(); ++i)
        if (controls_[i]) placeControl(controls_[i], defs[i]);
}

void ScreenWindow::applyContrast() {
    setScreenColour(this, def_.back);
    const auto& defs = def_.controls;
    for (std::size_t i = 0; i < defs.size(); ++i)
        if (controls_[i]) restyleControl(controls_[i], defs[i]);
    update();
}

void ScreenWindow::build() {
    const Instance& inst = *game_.instance(id_);
    const auto& defs = def_.controls;
    controls_.assign(defs.size(), nullptr);

    // Qt stacks later siblings on top. Among labels, lines and shapes the first in the
    // list is in front, and pictures, buttons and text boxes are always in front of those:
    // so create the drawn-only kinds first, each list back to front.
    const auto create = [&](std::size_t i) {
        const ControlDef& c = defs[i];
        const std::string_view name = c.name;
        if (c.kind == ControlKind::Timer) {
            auto* timer = new QTimer(this);
            timer->setObjectName(qstr(name));
            timer->setInterval(c.interval);
            connect(timer, &QTimer::timeout, this, [this, name] { game_.tick(id_, name); });
            if (inst.controls[i].enabled) timer->start();
            timers_.push_back({i, timer});
            return;
        }
        QWidget* w = createControl(c, inst.controls[i].text, this);
        if (auto* b = qobject_cast<ButtonWidget*>(w))
            connect(b, &QPushButton::clicked, this, [this, name] { game_.click(id_, name); });
        if (auto* t = qobject_cast<TextBoxWidget*>(w))
            connect(t, &TextBoxWidget::typed, this, [this, name](const QString& v) { game_.typed(id_, name, v); });
        if (auto* clickable = qobject_cast<ClickableWidget*>(w)) {
            const bool bound = std::any_of(def_.bindings.begin(), def_.bindings.end(),
                                           [&](const Binding& b) { return b.event == Event::Click && b.control == c.name; });
            // An entry with nothing behind it yet is reached and pressed like the others of
            // its menu; the game has it say that it is not available.
            if (bound || c.noAction) clickable->setClickHandler([this, name] { game_.click(id_, name); });
        }
        if (c.noAction && !qobject_cast<ClickableWidget*>(w)) w->setAccessibleDescription(notAvailable());
        w->setVisible(inst.controls[i].visible);
        controls_[i] = w;
    };
    for (std::size_t i = defs.size(); i-- > 0;)
        if (drawnOnly(defs[i].kind)) create(i);
    for (std::size_t i = defs.size(); i-- > 0;)
        if (!drawnOnly(defs[i].kind)) create(i);

    buildKeyboardOrder();
    findRowHeads();
    nameTextBoxes();
}

ScreenWindow::~ScreenWindow() {
    // The controls go first, while this window can still answer questions about them.
    for (QWidget*& w : controls_) {
        delete w;
        w = nullptr;
    }
    reading_.clear();
    keyboardOrder_.clear();
}

void ScreenWindow::buildKeyboardOrder() {
    const auto& defs = def_.controls;
    std::vector<std::size_t> shown;
    std::vector<QRect> boxes;
    for (std::size_t i = 0; i < defs.size(); ++i)
        if (controls_[i]) {
            shown.push_back(i);
            boxes.push_back(controls_[i]->geometry());
        }
    for (std::size_t k : readingOrder(boxes)) reading_.push_back(shown[k]);

    // Every control that can be used, in reading order: Tab goes through them all.
    for (std::size_t i : reading_) {
        QWidget* w = controls_[i];
        w->installEventFilter(this);
        if (w->focusPolicy() & Qt::TabFocus) keyboardOrder_.push_back(w);
    }
    for (std::size_t k = 1; k < keyboardOrder_.size(); ++k) QWidget::setTabOrder(keyboardOrder_[k - 1], keyboardOrder_[k]);

    // The first focus stays where the screen always put it: the first text box or button by
    // the defined tab index, else in definition order; where there is none, the first
    // clickable control in reading order.
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < defs.size(); ++i)
        if (defs[i].kind == ControlKind::TextBox || defs[i].kind == ControlKind::Button) order.push_back(i);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const int ta = defs[a].tabIndex < 0 ? 1000 + static_cast<int>(a) : defs[a].tabIndex;
        const int tb = defs[b].tabIndex < 0 ? 1000 + static_cast<int>(b) : defs[b].tabIndex;
        return ta < tb;
    });
    if (!order.empty()) initialFocus_ = controls_[order.front()];
    else if (!keyboardOrder_.empty()) initialFocus_ = keyboardOrder_.front();
}

void ScreenWindow::findRowHeads() {
    for (const TableDef& t : def_.tables) {
        const auto columns = static_cast<std::size_t>(t.columns);
        const std::size_t end = t.first + columns * static_cast<std::size_t>(t.rows);
        const bool usable = std::any_of(controls_.begin() + static_cast<std::ptrdiff_t>(t.first),
                                        controls_.begin() + static_cast<std::ptrdiff_t>(end),
                                        [](const QWidget* w) { return w && (w->focusPolicy() & Qt::TabFocus); });
        if (usable) continue;  // the arrows there already go from control to control
        for (std::size_t i = t.first + (t.headerRow ? columns : 0); i < end; i += columns)
            if (auto* head = qobject_cast<LabelWidget*>(controls_[i]); head && !head->caption().trimmed().isEmpty())
                rowHeads_.push_back(head);
    }
}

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

int ScreenWindow::indexOf(const QWidget* control) const {
    const auto it = std::find(controls_.begin(), controls_.end(), control);
    return it == controls_.end() ? -1 : static_cast<int>(it - controls_.begin());
}

QString ScreenWindow::currentText(std::size_t index) const {
    const Instance* inst = game_.instance(id_);
    return inst ? inst->controls[index].text : QString();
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
        return parts.join(QStringLiteral(", "));
    }
    const QString first = currentText(cell->rowStart);
    return first.isEmpty() ? header(t, cell->column) : header(t, cell->column) + QStringLiteral(", ") + first;
}

QString ScreenWindow::spokenDescription() const {
    const QString state = game_.spokenState(id_);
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

void ScreenWindow::refresh(int index) {
    const Instance* inst = game_.instance(id_);
    if (!inst) return;
    const auto i = static_cast<std::size_t>(index);
    const ControlState& state = inst->controls[i];
    for (const auto& [at, timer] : timers_)
        if (at == i) {
            if (state.enabled && !timer->isActive()) timer->start();
            if (!state.enabled) timer->stop();
            return;
        }
    QWidget* w = controls_[i];
    if (!w) return;
    w->setVisible(state.visible);
    if (auto* l = qobject_cast<LabelWidget*>(w)) l->setCaption(state.text);
    else if (auto* t = qobject_cast<TextBoxWidget*>(w)) t->setValue(state.text);
    else if (auto* b = qobject_cast<QPushButton*>(w)) b->setText(state.text);
}

void ScreenWindow::present(bool activate, QWidget* owner) {
    // A Wayland compositor raises a window only when it is shown anew: a dialog that is
    // buried, or minimized where nothing tells the game, is shown again.
    if (def_.dialog && activate && onWayland() && isVisible() && !isActiveWindow()) hide();
    if (def_.dialog && !isVisible()) {
        keepOutOfTaskBar(this);
        setOwner(this, owner);
    }
    // A minimized window comes back as it was; showing alone leaves it minimized.
    if (windowState() & Qt::WindowMinimized) setWindowState(windowState() & ~Qt::WindowMinimized);
    if (def_.maximized) {
        // Where no window manager maximizes it, the window takes the screen's available
        // area itself, so that controls placed beyond the design size show.
        // A window manager that lets a maximized window go gives it back its normal size.
        // Shown again at that size, the window would be drawn once at it and again when
        // the manager maximizes it, a round trip later: it is put back where it was.
        if (!isVisible()) {
            if (!windowManagerMaximizes()) {
                if (const QScreen* s = screen()) setGeometry(s->availableGeometry());
            } else if (maximizedGeometry_.isValid()) {
                setGeometry(maximizedGeometry_);
            }
        }
        showMaximized();
    } else {
        show();
    }
    raise();
    if (activate) activateWindow();
}

namespace {
constexpr Qt::WindowStates kSizedByOthers = Qt::WindowMaximized | Qt::WindowFullScreen;
}

void ScreenWindow::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() != QEvent::WindowStateChange || !def_.dialog || !(windowState() & kSizedByOthers)) return;
    // The dialog has one size. Asked to be maximized or full screen (by a title-bar button,
    // a shortcut or the compositor), it has answered with that state, as it must, and now
    // asks to be as it was. The size comes back with the state: on Wayland, sizing the
    // window before the compositor has agreed would break the protocol.
    QTimer::singleShot(0, this, [this] {
        if (QWindow* w = windowHandle(); w && (w->windowStates() & kSizedByOthers))
            w->setWindowStates(w->windowStates() & ~kSizedByOthers);
    });
}

void ScreenWindow::releasePixels() {
    // The smallest buffer there is: Qt makes a full one again when the window next shows,
    // since its size no longer matches the window's.
    if (QBackingStore* store = backingStore(); store && store->size() != QSize(1, 1)) store->resize(QSize(1, 1));
    prefaulted_ = {nullptr, 0};  // the next buffer is new memory, wherever it starts
}

void ScreenWindow::hideEvent(QHideEvent* e) {
    QWidget::hideEvent(e);
    // Shown again with the window, the last announcement would be spoken again, out of time.
    if (announcer_) announcer_->hide();
    if (isMaximized()) maximizedGeometry_ = geometry();
}

void ScreenWindow::paintEvent(QPaintEvent* e) {
    // The first frame into a new back buffer has its memory supplied at once.
    if (QBackingStore* store = backingStore())
        if (QPaintDevice* d = store->paintDevice(); d && d->devType() == QInternal::Image) {
            const auto* pixels = static_cast<const QImage*>(d);
            const std::pair<const void*, qsizetype> buffer{pixels->constBits(), pixels->sizeInBytes()};
            if (buffer != prefaulted_) {
                prefaulted_ = buffer;
                prefault(*pixels);
            }
        }
    // The screen's colour, painted here rather than by Qt, so that it comes after the above.
    QPainter p(this);
    p.fillRect(e->rect(), palette().window());
}

namespace {
quint64 shows = 0;  // windows shown since the start
}

void ScreenWindow::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    shownAt_ = ++shows;
    if (!focusedOnce_ && initialFocus_) {
        focusedOnce_ = true;
        initialFocus_->setFocus(Qt::TabFocusReason);
    }
    // A player steering by keyboard sees where the focus is on every new screen at once.
    setAttribute(Qt::WA_KeyboardFocusChange, keyboardInUse());
}

void ScreenWindow::clickButton(bool isDefault) {
    if (const ControlDef* button = isDefault ? defaultButton(def_) : cancelButton(def_)) game_.click(id_, button->name);
}

namespace {
bool isArrow(int key) { return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down; }
}  // namespace

void ScreenWindow::keyPressEvent(QKeyEvent* e) {
    if (!handleKey(nullptr, e)) QWidget::keyPressEvent(e);
}

bool ScreenWindow::eventFilter(QObject* watched, QEvent* e) {
    auto* w = qobject_cast<QWidget*>(watched);
    if (e->type() == QEvent::MouseButtonPress && keyboardInUse()) {
        // Back to the mouse: the focus ring goes until the keyboard is used again.
        setKeyboardInUse(false);
        setAttribute(Qt::WA_KeyboardFocusChange, false);
        if (QWidget* f = focusWidget()) f->update();
    }
    if (e->type() == QEvent::KeyPress && w) return handleKey(w, static_cast<QKeyEvent*>(e));
    return QWidget::eventFilter(watched, e);
}

// Keys for the whole screen, seen before the focused control's own handling. True when used.
bool ScreenWindow::handleKey(QWidget* focused, QKeyEvent* e) {
    const int key = e->key();
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab) setKeyboardInUse(true);
    if ((key == Qt::Key_Tab || key == Qt::Key_Backtab) && focused && isRowHead(focused)) {
        tabFromRow(focused, key == Qt::Key_Tab);
        return true;
    }
    // In a dialog, Enter clicks the default button unless the focus is on the cancel
    // button, and Esc clicks the cancel button.
    if (def_.dialog && isEnterKey(e)) {
        const int at = focused ? indexOf(focused) : -1;
        clickButton(!(at >= 0 && def_.controls[static_cast<std::size_t>(at)].isCancel));
        return true;
    }
    if (def_.dialog && key == Qt::Key_Escape) {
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
        moveFocus(focused ? focused : focusWidget(), key);
        return true;
    }
    return false;
}

void ScreenWindow::moveFocus(QWidget* from, int key) {
    std::vector<QWidget*> candidates;
    std::vector<QRect> boxes;
    for (const auto* list : {&keyboardOrder_, &rowHeads_})
        for (QWidget* w : *list)
            if (w->isVisibleTo(this) && w->isEnabled() && w != from) {
                candidates.push_back(w);
                boxes.push_back(w->geometry());
            }
    setKeyboardInUse(true);
    setAttribute(Qt::WA_KeyboardFocusChange, true);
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
void ScreenWindow::tabFromRow(QWidget* row, bool forward) {
    const auto at = [&](const QWidget* w) {
        return std::find(reading_.begin(), reading_.end(), static_cast<std::size_t>(indexOf(w))) - reading_.begin();
    };
    const auto here = at(row);
    std::vector<QWidget*> stops;
    for (QWidget* w : keyboardOrder_)
        if (w->isVisibleTo(this) && w->isEnabled()) stops.push_back(w);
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

void ScreenWindow::closeEvent(QCloseEvent* e) {
    // The game decides: the dialog only hides, any other screen ends the game.
    e->ignore();
    game_.closeByFrame(id_);
}

QWidget* frontWindow() {
    if (QWidget* active = QApplication::activeWindow(); active && active->isVisible()) return active;
    ScreenWindow* front = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* s = qobject_cast<ScreenWindow*>(w); s && s->isVisible() && (!front || s->shownAt_ > front->shownAt_))
            front = s;
    return front;
}

void setOwner(QWidget* window, QWidget* owner) {
    if (!owner || owner == window || !owner->isWindow()) return;
    window->createWinId();
    owner->createWinId();
    if (QWindow* handle = window->windowHandle()) handle->setTransientParent(owner->windowHandle());
}

// ---- View -------------------------------------------------------------------------------

View::View(Game& game, HelpWindow::SlotFiles slotFiles)
    : game_(game),
      zoomKeys_(std::make_unique<ZoomKeys>()),
      help_(std::make_unique<HelpWindow>(std::move(slotFiles))),
      helpKeys_(std::make_unique<HelpAndContrastKeys>(*help_)) {
    game_.setObserver(this);
    // Behind "Game Saved!" the game is still in the save's handler: it answers the close
    // once the handler is done.
    blockedCloses_ = watchBlockedCloses([this](QWindow* closed) {
        for (const auto& w : windows_)
            if (w && w->windowHandle() == closed) game_.closeByFrame(w->id());
    });
}

View::~View() {
    game_.setObserver(nullptr);
    for (auto& w : windows_) delete w.data();
}

void View::created(ScreenId id) {
    const auto i = static_cast<std::size_t>(id);
    if (i >= windows_.size()) windows_.resize(i + 1);
    windows_[i] = new ScreenWindow(game_, id);
}

void View::unloaded(ScreenId id) {
    // The unloading handler may run inside this very window's event: let Qt delete it later.
    if (ScreenWindow* w = window(id)) {
        w->hide();
        w->deleteLater();
    }
    if (static_cast<std::size_t>(id) < windows_.size()) windows_[static_cast<std::size_t>(id)] = nullptr;
}

void View::visibilityChanged(ScreenId id, bool visible) {
    ScreenWindow* w = window(id);
    if (!w) return;
    if (!visible) {
        const bool hadKeyboard = w->isActiveWindow();
        w->hide();
        // The two hubs, which the player comes back to from every other screen, keep theirs
        // and come back at once; that costs two screens' pixels, however many are visited.
        if (w->shownOnce()) w->releaseWindow();
        else if (!w->isHub()) w->releasePixels();
        if (!hadKeyboard) return;
        // The keyboard goes on to the login dialog while it shows, else to the screen shown
        // last, as when OK closes the dialog over the brand choice: where no window manager
        // runs, nothing else would give that screen the focus.
        ScreenWindow* next = lastShown_ != w && lastShown_ && lastShown_->isVisible() ? lastShown_.data() : nullptr;
        for (const auto& other : windows_)
            if (other && other != w && other->isDialog() && other->isVisible()) next = other;
        if (next) next->activateWindow();
        return;
    }
    // The login dialog stays in front of the game's other windows while it is shown, and
    // keeps the keyboard: a screen shown behind it, such as the saved-games screen, must
    // not bury it. Activating the new screen would have the window manager raise it over
    // the dialog once it is mapped, so only the dialog is activated.
    // On Wayland the dialog is shown anew after the screen, which is how it comes in front.
    ScreenWindow* dialog = nullptr;
    for (const auto& other : windows_)
        if (other && other != w && other->isDialog() && other->isVisible()) dialog = other;
    if (dialog && onWayland()) dialog->hide();
    w->present(!dialog, w->isDialog() ? owner() : nullptr);
    if (!w->isDialog()) lastShown_ = w;
    if (dialog) dialog->present(true, owner());
}

// The dialog belongs to the screen that opened it, or else to the game's front screen.
QWidget* View::owner() const {
    if (lastShown_ && lastShown_->isVisible()) return lastShown_;
    QWidget* front = frontWindow();
    const auto* screen = qobject_cast<const ScreenWindow*>(front);
    return screen && !screen->isDialog() ? front : nullptr;
}

void View::controlChanged(ScreenId id, int controlIndex) {
    if (ScreenWindow* w = window(id)) w->refresh(controlIndex);
}

void View::announced(ScreenId id, const QString& text) {
    if (ScreenWindow* w = window(id)) w->announce(text);
}

}  // namespace mf
