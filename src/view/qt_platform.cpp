#include "view/qt_platform.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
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

bool QtPlatform::question(const QString& text, const QString& accept, const QString& reject) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Matfeud"), text, QMessageBox::NoButton);
    box.setObjectName(QStringLiteral("MatfeudQuestion"));
    box.setTextFormat(Qt::PlainText);
    QPushButton* yes = box.addButton(accept, QMessageBox::AcceptRole);
    QPushButton* no = box.addButton(reject, QMessageBox::RejectRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

void QtPlatform::end() { QCoreApplication::exit(0); }

QString QtPlatform::executableFolder() { return QCoreApplication::applicationDirPath(); }

QString QtPlatform::dataFolder() { return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation); }

}  // namespace mf
