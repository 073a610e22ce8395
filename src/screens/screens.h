// The screen definitions, one object per screen, defined beside their handlers.
#pragma once

#include "core/screen_def.h"
#include "screens/ids.h"

namespace mf::screens {

// Start-up, title, login and brand choice (shell/)
extern const ScreenDef form21, form1, frmLogin, form2;

// Brand hubs (hubs/)
extern const ScreenDef form3, form4;

// Event choice, show, booking and pay-per-view screens (shows/)
extern const ScreenDef form18, form19, form22, form24, form23, form20;

// Champions and No.1 contenders (reference/)
extern const ScreenDef form16, form17, form7, form6;

// Roster pages (reference/)
extern const ScreenDef form10, form11, form14, form12, form13, form15, form5;

// Saved-games screen (saves/)
extern const ScreenDef form9;

}  // namespace mf::screens
