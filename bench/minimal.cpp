// The yardstick for start-up and memory: one maximized black window holding one label.
#include "floor.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    showFloorWindow(window, QStringLiteral("minimal"));
    return QApplication::exec();
}
