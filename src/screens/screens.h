// The screen definitions, one object per screen, defined beside their handlers. Each is
// named for what it is, after its ScreenId; the name it was designed under stays in
// ScreenDef::name, where it names the window and the screen's lines in the tables' dump.
#pragma once

#include "core/screen_def.h"
#include "screens/ids.h"

namespace mf::screens {

// Start-up, title, login and brand choice (shell/)
extern const ScreenDef splashScreen, titleScreen, loginDialogScreen, brandChoiceScreen;

// Brand hubs (hubs/)
extern const ScreenDef rawHubScreen, smackDownHubScreen;

// Event choice, show, booking and pay-per-view screens (shows/)
extern const ScreenDef rawEventChoiceScreen, smackDownEventChoiceScreen, rawShowScreen, smackDownShowScreen,
    matchBookingScreen, payPerViewScreen;

// Champions and No.1 contenders (reference/)
extern const ScreenDef rawChampionsScreen, smackDownChampionsScreen, rawContendersScreen, smackDownContendersScreen;

// Roster pages (reference/)
extern const ScreenDef rawRosterPage1Screen, rawRosterPage2Screen, rawRosterPage3Screen, smackDownRosterPage1Screen,
    smackDownRosterPage2Screen, smackDownRosterPage3Screen, rawRosterOnePageScreen;

// Saved-games screen (saves/)
extern const ScreenDef savedGamesScreen;

}  // namespace mf::screens
