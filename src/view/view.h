// The one Qt Widgets layer: mirrors the game's screen instances into windows and feeds
// clicks, typing, keys, timers and window closing back into the game.
#pragma once

#include "core/game.h"
#include "view/help.h"
#include "view/screen_window.h"

#include <QPointer>

#include <memory>
#include <vector>

class QAbstractNativeEventFilter;

namespace mf {

class View : public GameObserver {
public:
    View(Game& game, HelpWindow::SlotFiles slotFiles);
    ~View() override;
    HelpWindow& help();  // made on first use

    ScreenWindow* window(ScreenId id) const {
        const auto i = static_cast<std::size_t>(id);
        return i < windows_.size() ? windows_[i].data() : nullptr;
    }

    void created(ScreenId) override;
    void unloaded(ScreenId) override;
    void visibilityChanged(ScreenId, bool visible) override;
    void controlChanged(ScreenId, int controlIndex) override;
    void announced(ScreenId, const QString& text) override;

private:
    QWidget* owner() const;
    ScreenWindow* shownDialogBesides(const ScreenWindow* w) const;  // the dialog shown, if another window than w

    Game& game_;
    std::vector<QPointer<ScreenWindow>> windows_;                // by screen number
    QPointer<ScreenWindow> lastShown_;                           // the screen shown most recently, the dialog aside
    std::unique_ptr<QObject> zoomKeys_;                          // Ctrl+Plus, Ctrl+Minus and Ctrl+0 on every window
    std::unique_ptr<QAbstractNativeEventFilter> blockedCloses_;  // close boxes behind a message box
    HelpWindow::SlotFiles slotFiles_;                            // for the help, when it is made
    std::unique_ptr<HelpWindow> help_;                           // on F1, from every window; made on the first
    std::unique_ptr<QObject> helpKeys_;                          // F1 and Ctrl+H on every window
    std::unique_ptr<QObject> quitKey_;                           // Ctrl+Q where no screen takes it
};

// Sets up fonts, style and accessibility once, before the first window.
void prepareApplication();

}  // namespace mf
