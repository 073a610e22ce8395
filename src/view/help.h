// The help window on F1: a small window of the game's own, beside the screens, that lists
// the keys for playing without a mouse, zoom, contrast and help, and says where the saves
// live. It only reads: opening and closing it never changes the game.
#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

class QTextBrowser;

namespace mf {

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    // Where a slot's file lies (1 to 3), as the game's messages show it. Handed in, since
    // where slots lie is the saves' business, not the view's.
    using SlotFiles = std::function<QString(int slot)>;
    explicit HelpWindow(SlotFiles slotFiles);
    // Opens the help over the window with the keyboard, or closes it when it is open.
    void toggle();

protected:
    void closeEvent(QCloseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void fill();  // the text, the zoom and where the saves are, as they are now

    SlotFiles slotFiles_;
    QTextBrowser* text_;
    QPointer<QWidget> returnTo_;  // the window that had the keyboard before
};

// Watches every key press of the application for F1 (the help) and Ctrl+H (high
// contrast), whatever has the focus. The help window is asked for on the first F1: most
// games never open it, and it is not made before.
class HelpAndContrastKeys : public QObject {
public:
    using Help = std::function<HelpWindow&()>;
    explicit HelpAndContrastKeys(Help help, QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    Help help_;
};

}  // namespace mf
