#include "view/qt_platform.h"

#include <QApplication>
#include <QMessageBox>
#include <QStandardPaths>

#include <chrono>

namespace mf {

QDate QtPlatform::today() { return QDate::currentDate(); }

void QtPlatform::reseedRandom() {
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    random_.seed(static_cast<quint32>(ticks ^ (ticks >> 32)));
}

double QtPlatform::nextUniform() { return random_.generateDouble(); }  // [0, 1)

void QtPlatform::message(const QString& text) {
    QMessageBox box(QMessageBox::Information, QStringLiteral("Matfeud"), text, QMessageBox::Ok);
    box.setObjectName(QStringLiteral("MatfeudMessage"));
    box.exec();
}

void QtPlatform::end() { QCoreApplication::exit(0); }

QString QtPlatform::executableFolder() { return QCoreApplication::applicationDirPath(); }

QString QtPlatform::dataFolder() { return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation); }

}  // namespace mf
