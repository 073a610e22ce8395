// The yardstick for a click: a click anywhere in its window opens one new maximized window
// like it (role "floor-next"), the least a program can do to bring up a new screen. The
// harness times the click to the new window's first frame, as it does for the game's.
#include "floor.h"

#include <QMouseEvent>

namespace {
class FloorWindow : public QWidget {
protected:
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton) return;
        auto* next = new FloorWindow;
        next->setAttribute(Qt::WA_DeleteOnClose);
        showFloorWindow(*next, QStringLiteral("floor-next"));
    }
};
}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    FloorWindow window;
    showFloorWindow(window, QStringLiteral("floor"));
    return QApplication::exec();
}
