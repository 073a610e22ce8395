#include "view/view.h"

#include "view/accessibility.h"
#include "view/help.h"
#include "view/icon.h"
#include "view/keyboard.h"
#include "view/metrics.h"
#include "view/placement.h"
#include "view/window_hints.h"
#include "view/zoom.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QKeyEvent>
#include <QStyleFactory>
#include <QWindow>

#include <functional>

namespace mf {

void prepareApplication() {
    installFontSubstitutes();
    installAccessibility();
    // One look on every desktop, and one that honours the buttons' back colours.
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) QApplication::setStyle(fusion);
    // Every window, the message boxes included, shows the game's emblem in task bars and
    // window switchers rather than a generic icon.
    QApplication::setWindowIcon(windowIcon());
}

namespace {
// Ctrl+Q in the windows that are not screens, which take it themselves: a message box, the
// quit question, the help. The game answers as for a close box: at once, or, behind a
// message, once the handler that showed it is done.
class QuitKey : public QObject {
public:
    explicit QuitKey(std::function<void()> quit) : quit_(std::move(quit)) {
        if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() != QEvent::KeyPress || !watched->isWidgetType() || !isQuitKey(static_cast<QKeyEvent*>(e)))
            return false;
        if (qobject_cast<const ScreenWindow*>(static_cast<QWidget*>(watched)->window())) return false;
        quit_();
        return true;
    }

private:
    std::function<void()> quit_;
};
}  // namespace

View::View(Game& game, HelpWindow::SlotFiles slotFiles)
    : game_(game),
      zoomKeys_(std::make_unique<ZoomKeys>()),
      slotFiles_(std::move(slotFiles)),
      helpKeys_(std::make_unique<HelpAndContrastKeys>([this]() -> HelpWindow& { return help(); })),
      quitKey_(std::make_unique<QuitKey>([this] {
          if (const auto* front = qobject_cast<const ScreenWindow*>(owner())) game_.quit(front->id());
      })) {
    game_.setObserver(this);
    // Behind "Game Saved!" the game is still in the save's handler: it answers the close
    // once the handler is done.
    blockedCloses_ = watchBlockedCloses([this](QWindow* closed) {
        for (const auto& w : windows_)
            if (w && w->windowHandle() == closed) game_.closeByFrame(w->id());
    });
}

HelpWindow& View::help() {
    if (!help_) help_ = std::make_unique<HelpWindow>(slotFiles_);
    return *help_;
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
        ScreenWindow* next = shownDialogBesides(w);
        if (!next && lastShown_ != w && lastShown_ && lastShown_->isVisible()) next = lastShown_;
        if (next) next->activateWindow();
        return;
    }
    ScreenWindow* dialog = shownDialogBesides(w);
    if (!w->isDialog()) lastShown_ = w;
    // While the login dialog shows, it stays in front with the keyboard.
    if (dialog) showUnderDialog(*w, *dialog, [this] { return owner(); });
    else w->present(true, w->isDialog() ? owner() : nullptr);
}

ScreenWindow* View::shownDialogBesides(const ScreenWindow* w) const {
    for (const auto& other : windows_)
        if (other && other != w && other->isDialog() && other->isVisible()) return other;
    return nullptr;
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
