// Renders every screen of the game to a PNG at 96 DPI, for review: the design size, grown
// where controls lie beyond it, as they show in a maximized window; at 100% unless a zoom
// is given, in the designed colours unless --high-contrast is.
// Usage: QT_QPA_PLATFORM=offscreen matfeud-screens OUTPUT_FOLDER [ZOOM_PERCENT] [--high-contrast]
//        matfeud-screens --tables      (every table as text, as tests/golden/screens.txt holds it)
// With --fit-report FILE first, it also writes each window's size and, for each caption,
// how many lines it takes and whether they fit its box: builds on two systems compare so.
#include "core/game.h"
#include "core/scripted_platform.h"
#include "core/table_dump.h"
#include "saves/slots.h"
#include "screens/catalogue.h"
#include "view/contrast.h"
#include "view/controls.h"
#include "view/view.h"
#include "view/wrap.h"
#include "view/zoom.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

namespace {
// One line per caption: its lines, and whether they fit its box (a little slack for
// rounding), as the label or button lays it out.
QString fitOf(const QWidget* control) {
    const QFontMetricsF fm(control->font());
    const auto measure = [&fm](const QString& t) { return fm.horizontalAdvance(t); };
    QStringList lines;
    QRectF box = control->rect();
    qreal shrink = 0;
    if (const auto* label = qobject_cast<const mf::LabelWidget*>(control)) {
        if (label->caption().isEmpty()) return {};
        const int inset = label->def().border ? 1 : 0;
        box.adjust(inset, inset, -inset, -inset);
        const mf::CaptionLayout layout =
            mf::layoutCaption(label->caption(), box.width(), box.height(), fm.height(), measure);
        lines = layout.lines;
        shrink = layout.spaceShrink;
    } else if (const auto* button = qobject_cast<const mf::ButtonWidget*>(control)) {
        if (button->text().isEmpty()) return {};
        box.adjust(4, 4, -4, -4);  // the panel's edge
        lines = mf::wrapCaption(button->text(), box.width(), measure);
    } else {
        return {};
    }
    qreal widest = 0;
    for (const QString& l : lines) widest = std::max(widest, fm.horizontalAdvance(l) - shrink * l.count(u' '));
    const bool fits = widest <= box.width() + 1 && fm.height() * static_cast<qreal>(lines.size()) <= box.height() + 1;
    return QStringLiteral("%1 lines %2 %3").arg(control->objectName()).arg(lines.size()).arg(fits ? "fits" : "overflows");
}
}  // namespace

int main(int argc, char* argv[]) {
    QString fitReport;
    if (argc > 2 && std::string_view(argv[1]) == "--fit-report") {
        fitReport = QString::fromLocal8Bit(argv[2]);
        argv[2] = argv[0];
        argv += 2;
        argc -= 2;
    }
    QStringList report;
    if (argc == 2 && std::string_view(argv[1]) == "--tables") {
        const std::string tables = mf::dumpTables(mf::allScreens());
        return std::fwrite(tables.data(), 1, tables.size(), stdout) == tables.size() ? 0 : 1;
    }
    QApplication app(argc, argv);
    const bool high = argc > 2 && std::string_view(argv[argc - 1]) == "--high-contrast";
    if (high) --argc;
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER [ZOOM_PERCENT] [--high-contrast]\n", argv[0]);
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(out);
    mf::prepareApplication();
    mf::Contrast::instance().setHigh(high);
    if (argc == 3) mf::Zoom::instance().setPercent(QString::fromLocal8Bit(argv[2]).toInt());
    // A fixed date and a fixed draw, so renders are repeatable.
    mf::ScriptedPlatform platform;
    platform.uniformWhenEmpty = 0.5;
    platform.exeFolder = platform.userDataFolder = QDir::tempPath();
    mf::Game game(platform, mf::allScreens());
    mf::View view(game, mf::slotFilesOf(game));
    int failures = 0;
    for (const mf::ScreenDef* def : mf::allScreens()) {
        game.load(def->id);
        mf::ScreenWindow* w = view.window(def->id);
        // Maximized screens place controls beyond their design size: take in those too.
        if (!def->dialog) {
            QRect area = mf::zoomed(QRect(0, 0, def->width / 15, def->height / 15));
            for (const QObject* child : w->children())
                if (const auto* cw = qobject_cast<const QWidget*>(child))
                    area |= QRect(QPoint(0, 0), cw->geometry().bottomRight());
            w->resize(area.size());
        }
        report << QStringLiteral("%1 window %2x%3").arg(mf::qstr(def->name)).arg(w->width()).arg(w->height());
        for (const QObject* child : w->children())
            if (const auto* cw = qobject_cast<const QWidget*>(child); cw && !cw->isHidden())
                if (const QString fit = fitOf(cw); !fit.isEmpty()) report << mf::qstr(def->name) + u' ' + fit;
        const QString file = out + "/" + mf::qstr(def->name) + ".png";
        if (!w->grab().save(file)) {
            std::fprintf(stderr, "could not write %s\n", qPrintable(file));
            ++failures;
        }
    }
    if (!fitReport.isEmpty()) {
        QFile f(fitReport);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write((report.join(u'\n') + u'\n').toUtf8()) < 0) {
            std::fprintf(stderr, "could not write %s\n", qPrintable(fitReport));
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
