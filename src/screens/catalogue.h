// The catalogue of every screen of the game (catalogue.cpp), handed to the host and the
// view, which name no screen of their own.
#pragma once

#include "core/screen_def.h"
#include "screens/ids.h"

namespace mf {

// Every screen, the splash screen first since the game starts there.
Catalogue allScreens();
// One screen's definition; nullptr for an identifier the catalogue does not hold.
const ScreenDef* screenDef(ScreenId id);

}  // namespace mf
