// The one Qt Widgets layer: mirrors the game's screen instances into windows and feeds
// clicks, typing, keys, timers and window closing back into the game.
#pragma once

#include "core/game.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <vector>

class QTimer;

namespace mf {

class ScreenWindow : public QWidget {
    Q_OBJECT
public:
    ScreenWindow(Game& game, ScreenId id);
    ScreenId id() const { return id_; }
    void refresh(int controlIndex);
    // Shows the window in its defined state and brings it to the front; with activate, it
    // also takes the keyboard.
    void present(bool activate = true);
    bool isDialog() const { return def_.dialog; }
    QWidget* control(int index) const { return controls_[static_cast<std::size_t>(index)]; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void build();
    void placeWindow();  // size and position at the current zoom
    void applyZoom();
    void clickButton(bool isDefault);

    Game& game_;
    ScreenId id_;
    const ScreenDef& def_;
    std::vector<QWidget*> controls_;     // parallel to the definition's controls
    std::vector<QWidget*> focusOrder_;   // text boxes and buttons in keyboard order
    std::vector<std::pair<std::size_t, QTimer*>> timers_;  // control index, its timer
    bool focusedOnce_ = false;
};

class View : public GameObserver {
public:
    explicit View(Game& game);
    ~View() override;

    ScreenWindow* window(ScreenId id) const {
        const auto i = static_cast<std::size_t>(id);
        return i < windows_.size() ? windows_[i].data() : nullptr;
    }

    void created(ScreenId) override;
    void unloaded(ScreenId) override;
    void visibilityChanged(ScreenId, bool visible) override;
    void controlChanged(ScreenId, int controlIndex) override;

private:
    Game& game_;
    std::vector<QPointer<ScreenWindow>> windows_;  // by screen number
    std::unique_ptr<QObject> zoomKeys_;  // Ctrl+Plus, Ctrl+Minus and Ctrl+0 on every window
};

// Sets up fonts, style and accessibility once, before the first window.
void prepareApplication();

}  // namespace mf
