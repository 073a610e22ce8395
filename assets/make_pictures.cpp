// Draws the game's four pictures: stylised lettering on black, our own artwork. Each is
// drawn twice from the same code: at its own size (NAME.jpg) and at twice that size
// (NAME@2x.jpg) for displays and zoom levels with two device pixels to a pixel.
// Usage: matfeud-make-pictures OUTPUT_FOLDER (run with QT_QPA_PLATFORM=offscreen).
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>
#include <utility>

namespace {

QPainterPath lettering(const QString& text, const QString& family, int pixelSize, bool italic) {
    QFont f(family);
    f.setPixelSize(pixelSize);
    f.setBold(true);
    f.setItalic(italic);
    QPainterPath path;
    path.addText(0, 0, f, text);
    return path;
}

// Centres path inside the rectangle, scaled to fit its width or height.
QPainterPath fitted(const QPainterPath& path, const QRectF& box) {
    const QRectF r = path.boundingRect();
    const qreal s = std::min(box.width() / r.width(), box.height() / r.height());
    QTransform t;
    t.translate(box.center().x(), box.center().y());
    t.scale(s, s);
    t.translate(-r.center().x(), -r.center().y());
    return t.map(path);
}

// A black canvas of w x h pixels at the given scale; the drawing code works in 1x pixels
// and the painter's scale takes it to the canvas.
struct Canvas {
    QImage img;
    QPainter p;
    Canvas(int w, int h, int scale) : img(w * scale, h * scale, QImage::Format_RGB32) {
        img.fill(Qt::black);
        p.begin(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(scale, scale);
    }
    QImage done() {
        p.end();
        return img;
    }
};

QImage title(int scale) {
    Canvas c(350, 350, scale);
    QPainter& p = c.p;
    // A ring: three ropes around the emblem.
    for (int i = 0; i < 3; ++i) {
        p.setPen(QPen(QColor(0x60, 0x60, 0x60), 3));
        p.drawRoundedRect(QRectF(18 + i * 12, 18 + i * 12, 314 - i * 24, 314 - i * 24), 10, 10);
    }
    QLinearGradient fire(0, 80, 0, 280);
    fire.setColorAt(0, QColor(0xFF, 0x8C, 0x1A));
    fire.setColorAt(1, QColor(0xE0, 0x32, 0x10));
    const QPainterPath mf = fitted(lettering(QStringLiteral("MF"), QStringLiteral("DejaVu Sans"), 200, true),
                                   QRectF(70, 70, 210, 150));
    p.setPen(QPen(QColor(0xFF, 0xD0, 0x60), 4));
    p.setBrush(fire);
    p.drawPath(mf);
    const QPainterPath word = fitted(lettering(QStringLiteral("MATFEUD"), QStringLiteral("DejaVu Sans"), 80, false),
                                     QRectF(70, 240, 210, 44));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xF0, 0x50, 0x18));
    p.drawPath(word);
    return c.done();
}

// One or two words of slanted lettering; a second word sits below the first, shifted right.
QImage brandLogo(int scale, const QString& text, const QString& second, QColor face, QColor edge, qreal slant) {
    Canvas c(280, 201, scale);
    QPainter& p = c.p;
    QPainterPath path;
    if (second.isEmpty()) {
        path = fitted(lettering(text, QStringLiteral("DejaVu Sans"), 120, false), QRectF(20, 50, 240, 100));
    } else {
        path = fitted(lettering(text, QStringLiteral("DejaVu Sans"), 120, false), QRectF(15, 30, 230, 68));
        path.addPath(fitted(lettering(second, QStringLiteral("DejaVu Sans"), 120, false), QRectF(45, 106, 225, 68)));
    }
    QTransform shear;
    shear.translate(140, 100);
    shear.shear(slant, 0);
    shear.translate(-140, -100);
    path = shear.map(path);
    // Speed streaks behind the lettering.
    p.setPen(QPen(edge.darker(160), 4, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 5; ++i) p.drawLine(QPointF(10, 60 + i * 20), QPointF(90 + i * 25, 60 + i * 20));
    QLinearGradient g(0, 50, 0, 150);
    g.setColorAt(0, face.lighter(150));
    g.setColorAt(1, face);
    p.setPen(QPen(edge, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(g);
    p.drawPath(path);
    return c.done();
}

QImage banner(int scale) {
    Canvas c(282, 215, scale);
    QPainter& p = c.p;
    // The hubs show only the top-left 217 x 209 pixels of the banner: keep the mark there.
    const QPainterPath word = fitted(lettering(QStringLiteral("MF"), QStringLiteral("DejaVu Serif"), 160, false),
                                     QRectF(14, 18, 188, 140));
    p.setPen(QPen(QColor(0xD0, 0x10, 0x10), 8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(word);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(word);
    p.setPen(QPen(QColor(0xD0, 0x10, 0x10), 6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(16, 186), QPointF(200, 168));  // the slash under the letters
    return c.done();
}

QImage raw(int scale) {
    return brandLogo(scale, QStringLiteral("RAW"), {}, QColor(0xC0, 0x10, 0x10), QColor(0xE8, 0xE8, 0xE8), -0.25);
}

QImage smackDown(int scale) {
    return brandLogo(scale, QStringLiteral("SMACK"), QStringLiteral("DOWN!"), QColor(0x18, 0x40, 0xD0),
                     QColor(0xC8, 0xC8, 0xD8), -0.2);
}

}  // namespace

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    const std::pair<const char*, QImage (*)(int)> pictures[] = {
        {"title", title}, {"raw_logo", raw}, {"smackdown_logo", smackDown}, {"banner", banner}};
    bool ok = true;
    for (const auto& [name, draw] : pictures)
        for (const int scale : {1, 2}) {
            const QString file = out + "/" + name + (scale == 2 ? "@2x" : "") + ".jpg";
            if (!draw(scale).save(file, "JPG", 90)) {
                std::fprintf(stderr, "could not write %s\n", qPrintable(file));
                ok = false;
            }
        }
    return ok ? 0 : 1;
}
