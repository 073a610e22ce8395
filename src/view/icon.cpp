#include "view/icon.h"

#include <QImageReader>
#include <QPainter>

namespace mf {

QImage iconImage(const QImage& emblem, int size) {
    QImage icon(size, size, QImage::Format_RGB32);
    icon.fill(Qt::black);
    const QImage scaled = emblem.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPainter painter(&icon);
    painter.drawImage((size - scaled.width()) / 2, (size - scaled.height()) / 2, scaled);
    return icon;
}

QIcon windowIcon() {
    // Named as PNG and nothing else: left to guess, Qt's image reader loads every image
    // plug-in to ask it first, before the first frame.
    QImageReader reader(QStringLiteral(":/matfeud-64.png"), "png");
    reader.setAutoDetectImageFormat(false);
    const QImage largest = reader.read();
    QIcon icon;
    if (largest.isNull()) return icon;
    // Every window sends each of these sizes to the X server when it is created, so they are
    // few and small: a title bar, a task bar and a window switcher need no more, and larger
    // views take the installed icon. The smaller ones are scaled from the largest, not from
    // the full picture, which costs a fraction.
    icon.addPixmap(QPixmap::fromImage(largest));
    for (const int size : {48, 32, 24, 16}) icon.addPixmap(QPixmap::fromImage(iconImage(largest, size)));
    return icon;
}

}  // namespace mf
