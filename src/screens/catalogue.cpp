// Every screen of the game, in catalogue order, the splash screen first since the game
// starts there. Each screen's table and handlers live in the file of its subsystem; this
// list is the one place that names them all.
#include "screens/screens.h"

#include <array>

namespace mf {

namespace {
constexpr const ScreenDef* kCatalogue[] = {
    &screens::form21, &screens::form1,  &screens::frmLogin, &screens::form2,  // start-up
    &screens::form3,  &screens::form4,                                        // brand hubs
    &screens::form18, &screens::form19, &screens::form22,   &screens::form24, &screens::form23, &screens::form20,  // shows
    &screens::form16, &screens::form17, &screens::form7,    &screens::form6,  // champions and contenders
    &screens::form10, &screens::form11, &screens::form14,   &screens::form12, &screens::form13, &screens::form15,
    &screens::form5,  // roster pages
    &screens::form9,  // saved games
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

std::span<const ScreenDef* const> allScreens() { return kCatalogue; }

}  // namespace mf
