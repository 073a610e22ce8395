// Every screen of the game, in catalogue order, the splash screen first since the game
// starts there. Each screen's table and handlers live in the file of its subsystem; this
// list is the one place that names them all.
#include "screens/catalogue.h"

#include "screens/screens.h"

#include <array>

namespace mf {

namespace {
constexpr const ScreenDef* kCatalogue[] = {
    // start-up
    &screens::splashScreen,
    &screens::titleScreen,
    &screens::loginDialogScreen,
    &screens::brandChoiceScreen,
    // brand hubs
    &screens::rawHubScreen,
    &screens::smackDownHubScreen,
    // shows
    &screens::rawEventChoiceScreen,
    &screens::smackDownEventChoiceScreen,
    &screens::rawShowScreen,
    &screens::smackDownShowScreen,
    &screens::matchBookingScreen,
    &screens::payPerViewScreen,
    // champions and contenders
    &screens::rawChampionsScreen,
    &screens::smackDownChampionsScreen,
    &screens::rawContendersScreen,
    &screens::smackDownContendersScreen,
    // roster pages
    &screens::rawRosterPage1Screen,
    &screens::rawRosterPage2Screen,
    &screens::rawRosterPage3Screen,
    &screens::smackDownRosterPage1Screen,
    &screens::smackDownRosterPage2Screen,
    &screens::smackDownRosterPage3Screen,
    &screens::rawRosterOnePageScreen,
    // saved games
    &screens::savedGamesScreen,
};

std::array<const ScreenDef*, kScreenCount> byId() {
    std::array<const ScreenDef*, kScreenCount> table{};
    for (const ScreenDef* s : kCatalogue) table[static_cast<std::size_t>(s->id)] = s;
    return table;
}
}  // namespace

const ScreenDef* screenDef(ScreenId id) {
    static const std::array<const ScreenDef*, kScreenCount> table = byId();
    return table[static_cast<std::size_t>(id)];
}

Catalogue allScreens() { return kCatalogue; }

}  // namespace mf
