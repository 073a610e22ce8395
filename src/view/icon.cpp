#include "view/icon.h"

#include "view/stored_image.h"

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
    // Every window sends each of these sizes to the X server when it is created, so they are
    // few and small: a title bar, a task bar and a window switcher need no more, and larger
    // views take the installed icon. The build made each with iconImage(), the smaller ones
    // from the 64-pixel one, and stored them as pixels: nothing is decoded or scaled here.
    QIcon icon;
    for (const int size : kWindowIconSizes)
        if (const QImage stored = storedImage(QStringLiteral(":/icons/%1.rgb32").arg(size)); !stored.isNull())
            icon.addPixmap(QPixmap::fromImage(stored));
    return icon;
}

}  // namespace mf
