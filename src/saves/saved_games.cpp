// The saved-games screen: every slot listed twice, once under each brand. The section
// picks the hub that opens; every slot file holds both brands. A load that fails has
// already told the player why and changed nothing, so the screen simply stays.
#include "core/game.h"
#include "screens/screens.h"
#include "saves/slots.h"

namespace mf::screens {

using namespace mf::colour;
using S = ScreenId;

// ---- Saved-games screen (Form9) ---------------------------------------------------------

namespace {
void rawSave1(Game& g) {
    if (!loadSlot1(g)) return;
    g.show(S::Form3);
    g.unload(S::Form9);
}
void rawSave2(Game& g) {
    if (!loadSlot2(g)) return;
    g.show(S::Form3);
    g.hide(S::Form9);
}
// Loads into the hubs and stays here: the loaded game waits in them, hidden.
void rawSave3(Game& g) { loadSlot3(g); }
void smackDownSave1(Game& g) {
    if (!loadSlot1(g)) return;
    g.show(S::Form4);
    g.hide(S::Form9);
}
void smackDownSave2(Game& g) {
    if (!loadSlot2(g)) return;
    g.show(S::Form4);
    g.hide(S::Form9);
}
// Slot 3 has a reader, so this section's "Save 3" loads it like its neighbours.
void smackDownSave3(Game& g) {
    if (!loadSlot3(g)) return;
    g.show(S::Form4);
    g.hide(S::Form9);
}
void back(Game& g) {
    g.show(S::Form1);
    g.hide(S::Form9);
}

// "Save 4" in both sections has no handler: there is no slot 4.
// clang-format off
constexpr ControlDef kSavedGames[] = {
    label("Label11",  120, 6360, 4815, 735, "Save 3").in(arial(26.25)).colours(yellow, black).bordered().centred(),
    label("Label10",  120, 7200, 4815, 735, "Save 4").in(arial(26.25)).colours(yellow, black).bordered().centred(),
    label("Label9",   120, 2400, 4815, 735, "Save 3").in(arial(26.25)).colours(yellow, black).bordered().centred(),
    label("Label8",   120, 3240, 4815, 735, "Save 4").in(arial(26.25)).colours(yellow, black).bordered().centred(),
    label("Label7",   120, 5520, 4815, 735, "Save 2").in(arial(26.25)).colours(yellow, black).bordered().centred(),
    label("Label6",   120, 1560, 4815, 735, "Save 2").in(arial(26.25)).colours(yellow, black).bordered().centred(),
    label("Label5",  7320, 4080, 1695, 615, "Back").in(arial(21.75)).colours(yellow, black).bordered().centred(),
    label("Label4",   120, 4680, 4815, 735, "Save 1").in(arial(26.25)).colours(yellow, black).bordered().centred(),
    label("Label3",   120,  720, 4815, 735, "Save 1").in(arial(26.25)).colours(yellow, black).bordered().centred(),
    label("Label2",     0, 4080, 6495, 615, "SmackDown! Saved Games").in(arial(26.25)).colours(yellow, black).centred(),
    label("Label1",     0,  120, 4695, 615, "Raw Saved Games").in(arial(26.25)).colours(yellow, black).centred(),
};
// clang-format on
constexpr Binding kSavedGamesHandlers[] = {
    onClick("Label3", rawSave1),
    onClick("Label6", rawSave2),
    onClick("Label9", rawSave3),
    onClick("Label4", smackDownSave1),
    onClick("Label7", smackDownSave2),
    onClick("Label11", smackDownSave3),
    onClick("Label5", back),
};
}  // namespace

extern const ScreenDef form9{.id = S::Form9, .name = "Form9", .caption = "Saved Games", .back = black,
                             .width = 8880, .height = 8595, .controls = kSavedGames,
                             .bindings = kSavedGamesHandlers};

}  // namespace mf::screens
