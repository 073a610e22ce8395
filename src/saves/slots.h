// The three save slots: each is one text file holding the values of a fixed list of
// controls, written and read through the same layout.
//
// Writers: true when the slot now holds the new save, whole. On failure the writer has
// already shown an information message naming the file and the reason, the previous
// save is untouched, and the caller must not report the game as saved.
//
// Loaders: true after the slot's values were stored and "Load Successful!" was shown.
// False after an information message naming the file and what is wrong with it; no
// control was changed.
#pragma once

namespace mf {

class Game;

bool saveSlot1(Game& g);
bool saveSlot2(Game& g);
bool saveSlot3(Game& g);

bool loadSlot1(Game& g);
bool loadSlot2(Game& g);
bool loadSlot3(Game& g);

}  // namespace mf
