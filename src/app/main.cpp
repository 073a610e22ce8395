// Matfeud: a wrestling promotion management game.
#include "core/game.h"
#include "saves/slot_file.h"
#include "view/qt_platform.h"
#include "view/view.h"
#include "view/warm_up.h"
#include "view/zoom.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("matfeud"));
    QApplication::setDesktopFileName(QStringLiteral("matfeud"));
    // Ending the game is the game's decision, not the last window's.
    QApplication::setQuitOnLastWindowClosed(false);
    mf::prepareApplication();
    mf::Zoom::instance().keepIn(mf::settingsFilePath());  // the zoom the player chose last time

    // Slot 1 lies beside the program only in a folder of the player's own.
    mf::QtPlatform platform(mf::slotfile::isPlayersOwnFolder);
    mf::Game game(platform);
    mf::View view(game);
    mf::WarmUp warmUp(mf::allScreens());  // readies every screen once the first is painted
    game.start();
    if (game.hasEnded()) return 0;
    return QApplication::exec();
}
