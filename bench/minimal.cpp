// The yardstick for start-up and memory: one maximized black window holding one label.
// Counted in instructions to the first frame, the variants tried (a layout and a resize
// to the design size; a label at a fixed place, no layout; that and the screen's area)
// are within half a percent of each other; the last is kept, since it fills the same
// pixels as the game where no window manager runs.
#include "floor.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    showFloorWindow(window, QStringLiteral("minimal"));
    return QApplication::exec();
}
