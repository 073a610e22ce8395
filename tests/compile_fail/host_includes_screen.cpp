// Compiled with the host's include folders: the host reaches its own headers...
#include "core/game.h"
// ...and no screen's.
#include "screens/ids.h"
