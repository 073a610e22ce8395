// Every screen table as text: one line per screen, then one per control in table order
// (front to back), each with all that the table says of it and what a click or tick on it
// does. matfeud-screens --tables prints it and tests/golden/screens.txt holds it, so a
// change to any table shows as a diff to review, and every control name, generated ones
// included, can be found with grep.
#pragma once

#include "core/screen_def.h"

#include <span>
#include <string>

namespace mf {

std::string dumpTables(Catalogue screens);

}  // namespace mf
