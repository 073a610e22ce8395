// A screen's window: builds its controls from the screen's table, refreshes them as the
// game changes them and shows the window as the game asks. Its keys are a ScreenKeys it
// owns (keyboard.cpp), what it tells a screen reader lives in accessibility.cpp and its
// size, place, state and owner in placement.cpp.
#pragma once

#include "core/game.h"
#include "view/keyboard.h"

#include <QWidget>

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

class QTimer;

namespace mf {

class ScreenWindow : public QWidget {
    Q_OBJECT
public:
    ScreenWindow(Game& game, ScreenId id);
    ~ScreenWindow() override;
    ScreenId id() const { return id_; }
    void refresh(int controlIndex);
    // Shows the window in its defined state and brings it to the front, restored if it was
    // minimized; with activate, it also takes the keyboard. A dialog shown anew stays above
    // owner, the window it belongs to.
    void present(bool activate = true, QWidget* owner = nullptr);
    bool isDialog() const { return def_.dialog; }
    bool isHub() const { return def_.hub; }
    // Gives back the window and its pixels, a full screen's worth for each window the game
    // has shown, for a screen that is hidden for good. The widgets stay; were it shown
    // again, it would get a new window.
    void releaseWindow() { destroy(); }
    // Gives back the pixels of a hidden window that may be shown again, keeping the window:
    // a full screen's worth for each screen visited would otherwise stay. The next show
    // draws the whole window into a new buffer, about as long as its first show took.
    void releasePixels();
    bool shownOnce() const { return def_.shownOnce; }
    QWidget* control(int index) const { return controls_[static_cast<std::size_t>(index)]; }

    // The controls Tab visits, the rows the arrows stop on, the control focused first.
    const std::vector<QWidget*>& keyboardOrder() const { return keys_.order(); }
    const std::vector<QWidget*>& rowHeads() const { return keys_.rowHeads(); }
    bool isRowHead(const QWidget* w) const { return keys_.isRowHead(w); }
    QWidget* initialFocus() const { return keys_.initialFocus(); }
    // What assistive technology is shown: the controls that can be read or used, shown now,
    // in reading order; lines, frames and empty labels are drawing only.
    QList<QWidget*> exposedControls() const;
    QString description() const { return qstr(def_.description); }
    // Whether a screen reader names the screen by its description, its title being only its
    // name in the tables ("Form24"), which tells a listener nothing.
    bool namedByDescription() const { return windowTitle() == objectName(); }
    // The description and what the screen says of itself now: a hub's balance and day, say;
    // for a screen named by its description, only the latter.
    QString spokenDescription() const;
    // What a control holds beyond its caption: a save slot's date and balance, say.
    QString controlState(const QWidget* control) const;
    // Has a screen reader say the text, wherever the focus is.
    void announce(const QString& text);
    // Where a table cell stands: a row's first cell tells the rest of its row, column by
    // column; any other cell its column and its row's first cell. Empty outside tables.
    QString cellDescription(const QWidget* control) const;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void build();
    void placeWindow();        // size and position at the current zoom
    QSize designSize() const;  // the window's size at the current zoom, as designed
    void applyZoom();
    void applyContrast();
    void nameTextBoxes();
    void timerDue(std::string_view name);
    void releaseHeldTicks();
    bool exposed(std::size_t index) const;
    QString currentText(std::size_t index) const;
    // Where a control stands in one of the screen's tables, if it does.
    struct Cell {
        const TableDef* table;
        std::size_t row, column;
        std::size_t rowStart;  // the control index of the row's first cell
    };
    std::optional<Cell> cellOf(std::size_t index) const;
    QString header(const TableDef& t, std::size_t column) const;  // a column's header text
    int indexOf(const QWidget* control) const;

    Game& game_;
    ScreenId id_;
    const ScreenDef& def_;
    std::vector<QWidget*> controls_;  // parallel to the definition's controls
    ScreenKeys keys_{*this};
    std::vector<std::pair<std::size_t, QTimer*>> timers_;  // control index, its timer
    bool drawn_ = false;                                   // whether a first frame has been drawn
    std::vector<std::string_view> heldTicks_;              // timers due before it, each once
    // The back buffer whose memory was last supplied, by where it starts and its size:
    // a buffer made anew for a new size may start where the last one did.
    std::pair<const void*, qsizetype> prefaulted_{nullptr, 0};
    class TitleBar* titleBar_ = nullptr;    // the dialog's own, where it draws one
    class DialogKeeper* keeper_ = nullptr;  // the dialog's one size and state
    QRect maximizedGeometry_;               // where a window manager last maximized the window, if it did
    quint64 shownAt_ = 0;                   // when the window was last shown, in shows since the start

    friend QWidget* frontWindow();
    friend class ScreenKeys;
    class Announcer* announcer_ = nullptr;  // made at the first announcement
};

}  // namespace mf
