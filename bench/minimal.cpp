// The yardstick for start-up and memory: the least a Qt Widgets program can do and still
// show a window like ours. One maximized black window holding one label, nothing else: no
// style, fonts or accessibility set-up, no pictures. The game is measured against it.
#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowRole(QStringLiteral("minimal"));  // the harness finds the window by its role
    window.setWindowTitle(QStringLiteral("minimal"));
    QPalette pal = window.palette();
    pal.setColor(QPalette::Window, Qt::black);
    pal.setColor(QPalette::WindowText, Qt::yellow);
    window.setPalette(pal);
    window.setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("Matfeud"), &window), 0, Qt::AlignCenter);
    window.resize(792, 573);  // the size of the game's full screens where nothing maximizes
    window.showMaximized();
    return QApplication::exec();
}
