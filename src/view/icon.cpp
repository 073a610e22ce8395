#include "view/icon.h"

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

QIcon windowIcon(const QImage& emblem) {
    QIcon icon;
    if (emblem.isNull()) return icon;
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) icon.addPixmap(QPixmap::fromImage(iconImage(emblem, size)));
    return icon;
}

}  // namespace mf
