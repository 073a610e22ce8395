// The least a Qt Widgets program can do to show a window like the game's: one black
// window holding one label at a fixed place, shown maximized. No layout, style, fonts or
// pictures of the game's. Where no window manager maximizes it, it takes the screen's
// available area as the game does, so both fill the same pixels.
#pragma once

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QWidget>

inline void showFloorWindow(QWidget& window, const QString& role) {
    window.setWindowRole(role);  // the harness finds the window by its role
    window.setWindowTitle(QStringLiteral("floor"));
    QPalette pal = window.palette();
    pal.setColor(QPalette::Window, Qt::black);
    pal.setColor(QPalette::WindowText, Qt::yellow);
    window.setPalette(pal);
    window.setAutoFillBackground(true);
    auto* label = new QLabel(QStringLiteral("Matfeud"), &window);
    label->setGeometry(40, 40, 200, 40);
    if (const QScreen* s = QGuiApplication::primaryScreen()) window.setGeometry(s->availableGeometry());
    window.showMaximized();
}
