#include "view/screen_window.h"

#include "view/accessibility.h"
#include "view/back_buffer.h"
#include "view/contrast.h"
#include "view/controls.h"
#include "view/keyboard.h"
#include "view/placement.h"
#include "view/title_bar.h"
#include "view/window_hints.h"
#include "view/zoom.h"

#include <QBackingStore>
#include <QCloseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <algorithm>

namespace mf {

namespace {
bool drawnOnly(ControlKind k) { return k == ControlKind::Label || k == ControlKind::Line || k == ControlKind::Shape; }

}  // namespace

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
    if (def_.dialog) {
        titleBar_ = addTitleBarWhereNeeded(this);
        keeper_ = new DialogKeeper(this, [this] { return designSize(); });
    }
    placeWindow();
    build();
    connect(&Zoom::instance(), &Zoom::changed, this, &ScreenWindow::applyZoom);
    connect(&Contrast::instance(), &Contrast::changed, this, &ScreenWindow::applyContrast);
}

// The window with the keyboard says what changed, since the player may not see it.
void ScreenWindow::applyZoom() {
    placeWindow();
    const auto& defs = def_.controls;
    for (std::size_t i = 0; i < defs.size(); ++i)
        if (controls_[i]) placeControl(controls_[i], defs[i]);
    if (isActiveWindow()) announce(QStringLiteral("Zoom %1%").arg(Zoom::instance().percent()));
}

void ScreenWindow::applyContrast() {
    setScreenColour(this, def_.back);
    const auto& defs = def_.controls;
    for (std::size_t i = 0; i < defs.size(); ++i)
        if (controls_[i]) restyleControl(controls_[i], defs[i]);
    update();
    if (isActiveWindow())
        announce(highContrast() ? QStringLiteral("High contrast on") : QStringLiteral("High contrast off"));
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
            connect(timer, &QTimer::timeout, this, [this, name] { timerDue(name); });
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

    keys_.build();
    nameTextBoxes();
}

ScreenWindow::~ScreenWindow() {
    // The controls go first, while this window can still answer questions about them.
    for (QWidget*& w : controls_) {
        delete w;
        w = nullptr;
    }
    keys_.clear();
}

int ScreenWindow::indexOf(const QWidget* control) const {
    const auto it = std::find(controls_.begin(), controls_.end(), control);
    return it == controls_.end() ? -1 : static_cast<int>(it - controls_.begin());
}

QString ScreenWindow::currentText(std::size_t index) const {
    const Instance* inst = game_.instance(id_);
    return inst ? inst->controls[index].text : QString();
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
    if (keeper_) keeper_->beforeShow(activate, owner);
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

// A timer runs from its screen's creation, but a tick that falls due while the screen is
// shown and not yet drawn waits for its first frame: on a start slow enough for the splash's
// time to pass before it is drawn, the splash is still seen, if only for a frame, rather than
// skipped. Nothing the timer does can then run before the first frame, however slow the start.
void ScreenWindow::timerDue(std::string_view name) {
    if (isVisible() && !drawn_) {
        if (std::find(heldTicks_.begin(), heldTicks_.end(), name) == heldTicks_.end()) heldTicks_.push_back(name);
        return;
    }
    game_.tick(id_, name);
}

// Queued, so that the frame being drawn goes to the screen first.
void ScreenWindow::releaseHeldTicks() {
    if (heldTicks_.empty()) return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            for (const std::string_view name : std::exchange(heldTicks_, {})) game_.tick(id_, name);
        },
        Qt::QueuedConnection);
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
    releaseHeldTicks();  // hidden undrawn, it has no first frame to wait for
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
    if (!drawn_) {
        drawn_ = true;
        releaseHeldTicks();
    }
}

namespace {
quint64 shows = 0;  // windows shown since the start
}

void ScreenWindow::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    shownAt_ = ++shows;
    keys_.focusFirstOnce();
    // A player steering by keyboard sees where the focus is on every new screen at once.
    setAttribute(Qt::WA_KeyboardFocusChange, keyboardInUse());
}

void ScreenWindow::closeEvent(QCloseEvent* e) {
    // The game decides: the dialog only hides, any other screen ends the game.
    e->ignore();
    game_.closeByFrame(id_);
}

}  // namespace mf
