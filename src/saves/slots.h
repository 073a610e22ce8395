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

#include <QString>

#include <functional>

namespace mf {

class Game;

// Slots are numbered from 1 up to kSlots; another number is a programming error.
inline constexpr int kSlots = 3;
bool saveSlot(Game& g, int slot);
bool loadSlot(Game& g, int slot);
// Where a slot's file lies, as the game's messages show it: the bare file name when there
// is no folder for it.
QString slotFileShown(Game& g, int slot);
// The same as a function of the slot alone, for a reader that knows no game (the help).
inline std::function<QString(int slot)> slotFilesOf(Game& g) {
    return [&g](int slot) { return slotFileShown(g, slot); };
}

// What a slot holds for one brand, as a screen reader says it: its date and balance
// ("Tuesday 10 March 2026, $39750000"), "empty" where there is no save yet, "cannot be loaded" where
// the file does not read as one. Reads the file without waiting on it (see readFile).
QString slotSummary(Game& g, int slot, bool raw);

}  // namespace mf
