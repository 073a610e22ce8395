// Matfeud: a wrestling promotion management game.
#include "app/command_line.h"
#include "core/game.h"
#include "saves/slot_file.h"
#include "saves/slots.h"
#include "screens/catalogue.h"
#include "view/contrast.h"
#include "view/qt_platform.h"
#include "view/view.h"
#include "view/warm_up.h"
#include "view/zoom.h"

#include <QApplication>

#include <cstdio>
#include <optional>

int main(int argc, char* argv[]) {
    mf::printToStartingConsole();
    // Asked for help or the version, or given what it does not know, the game answers
    // before it needs a display.
    const mf::CommandLine command = mf::readCommandLine(argc, argv);
    switch (command.action) {
        case mf::CommandLine::Action::Help: return mf::printAll(mf::helpText());
        case mf::CommandLine::Action::Version: return mf::printAll(mf::versionText());
        case mf::CommandLine::Action::Refuse:
            std::fprintf(stderr, "matfeud: %s\nTry 'matfeud --help' for more information.\n", command.refusal.c_str());
            return 2;
        case mf::CommandLine::Action::Play: break;
    }
    std::optional<mf::DisplayGuard> displayGuard(std::in_place, command);
    QApplication app(argc, argv);
    displayGuard.reset();
    QApplication::setApplicationName(QStringLiteral("matfeud"));
    QApplication::setDesktopFileName(QStringLiteral("matfeud"));
    // Ending the game is the game's decision, not the last window's.
    QApplication::setQuitOnLastWindowClosed(false);
    mf::prepareApplication();
    mf::Zoom::instance().keepIn(mf::settingsFilePath());  // the zoom the player chose last time
    mf::Contrast::instance().keepIn(mf::settingsFilePath());
    if (command.highContrast) mf::Contrast::instance().setHigh(*command.highContrast);
    mf::ZoomFit zoomFit(mf::allScreens());  // no zoom larger than this display takes

    // Slot 1 lies beside the program only in a folder of the player's own.
    mf::QtPlatform platform(mf::slotfile::isPlayersOwnFolder);
    mf::Game game(platform, mf::allScreens());
    mf::View view(game, mf::slotFilesOf(game));
    mf::WarmUp warmUp(mf::allScreens());  // readies every screen once the first is painted
    game.start();
    if (game.hasEnded()) return 0;
    return QApplication::exec();
}
