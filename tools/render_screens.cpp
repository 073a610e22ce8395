// Renders every screen of the game to a PNG at 96 DPI, for review: the design size, grown
// where controls lie beyond it, as they show in a maximized window; at 100% unless a zoom
// is given, in the designed colours unless --high-contrast is.
// Usage: QT_QPA_PLATFORM=offscreen matfeud-screens OUTPUT_FOLDER [ZOOM_PERCENT] [--high-contrast]
//        matfeud-screens --tables      (every table as text, as tests/golden/screens.txt holds it)
#include "core/game.h"
#include "core/scripted_platform.h"
#include "core/table_dump.h"
#include "saves/slots.h"
#include "screens/catalogue.h"
#include "view/contrast.h"
#include "view/view.h"
#include "view/zoom.h"

#include <QApplication>
#include <QDir>

#include <cstdio>
#include <string>
#include <string_view>

int main(int argc, char* argv[]) {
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
        const QString file = out + "/" + mf::qstr(def->name) + ".png";
        if (!w->grab().save(file)) {
            std::fprintf(stderr, "could not write %s\n", qPrintable(file));
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
