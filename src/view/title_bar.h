// The title bar the game draws itself for a dialog or a message box on Wayland.
//
// Under X a window manager draws the bar, from the hints the game gives it. A Wayland
// compositor may leave that to the program: Qt then draws its own bar, which offers
// minimize and maximize on every window and cuts a title that would fit beside one button.
// A dialog has a close box only, so there it draws its bar itself: the title whole, a
// close box, a thin frame, and a drag that moves the window through the compositor. The bar
// and the frame lie around the window's contents, as its contents margins: the dialog's
// inside keeps its size.
#pragma once

#include <QWidget>

#include <optional>

class QAbstractButton;

namespace mf {

class TitleBar : public QWidget {
    Q_OBJECT
public:
    // Gives `window` its own bar and frame: the window turns frameless, and its contents
    // margins make room for them. They are the window's children and live as long as it does.
    explicit TitleBar(QWidget* window);
    // Takes the height, lettering and frame of the current zoom, and makes the window's
    // contents margins theirs. Call it before laying out the window's contents.
    void fit();
    QAbstractButton* closeBox() const { return close_; }
    // What the bar is painted in, with the keyboard in its window or not: the close box's
    // cross and the frame too.
    struct Colours {
        QColor back, text;
    };
    static Colours colours(bool active);
    // The narrowest bar that shows the whole title beside the close box.
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QRect titleArea() const;
    void layOut();
    void repaintFrame();
    QAbstractButton* close_;
    QWidget* edges_[3];  // the frame's left, right and foot, children of the window
};

// Whether dialogs get a TitleBar of the game's: on Wayland, where no window manager draws
// one to the game's hints. drawOwnTitleBars(true or false) decides it on every platform, as
// the tests do under the offscreen platform; nullopt goes back to deciding by platform.
bool drawsOwnTitleBars();
void drawOwnTitleBars(std::optional<bool> always);

// Gives a window its own TitleBar where drawsOwnTitleBars(); none elsewhere.
TitleBar* addTitleBarWhereNeeded(QWidget* window);

}  // namespace mf
