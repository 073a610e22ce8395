// The screen definitions, one object per screen, defined beside their handlers.
#pragma once

#include "core/screen_def.h"

namespace mf::screens {

// Start-up, title, login and brand choice
extern const ScreenDef form21, form1, frmLogin, form2;

}  // namespace mf::screens
