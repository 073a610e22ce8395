// The saved-games screen: every slot listed twice, once under each brand. The section
// picks the hub that opens; every slot file holds both brands. A load that fails has
// already told the player why and changed nothing, so the screen simply stays.
#include "core/game.h"
#include "saves/slots.h"
#include "screens/screens.h"

namespace mf::screens {

using namespace mf::colour;
using S = ScreenId;

// ---- Saved-games screen (Form9) ---------------------------------------------------------

namespace {
// "Save 4" in both sections has no handler: there is no slot 4. A screen reader hears each
// entry with its section's brand, since the two sections' captions are the same.
// clang-format off
constexpr ControlDef kSavedGames[] = {
    label("Label11",  120, 6360, 4815, 735, "Save 3").in(arial(26.25)).colours(yellow, black).bordered().centred().named("SmackDown!, Save 3"),
    label("Label10",  120, 7200, 4815, 735, "Save 4").in(arial(26.25)).colours(yellow, black).bordered().centred().named("SmackDown!, Save 4").withoutAction(),
    label("Label9",   120, 2400, 4815, 735, "Save 3").in(arial(26.25)).colours(yellow, black).bordered().centred().named("Raw, Save 3"),
    label("Label8",   120, 3240, 4815, 735, "Save 4").in(arial(26.25)).colours(yellow, black).bordered().centred().named("Raw, Save 4").withoutAction(),
    label("Label7",   120, 5520, 4815, 735, "Save 2").in(arial(26.25)).colours(yellow, black).bordered().centred().named("SmackDown!, Save 2"),
    label("Label6",   120, 1560, 4815, 735, "Save 2").in(arial(26.25)).colours(yellow, black).bordered().centred().named("Raw, Save 2"),
    label("Label5",  7320, 4080, 1695, 615, "Back").in(arial(21.75)).colours(yellow, black).bordered().centred(),
    label("Label4",   120, 4680, 4815, 735, "Save 1").in(arial(26.25)).colours(yellow, black).bordered().centred().named("SmackDown!, Save 1"),
    label("Label3",   120,  720, 4815, 735, "Save 1").in(arial(26.25)).colours(yellow, black).bordered().centred().named("Raw, Save 1"),
    label("Label2",     0, 4080, 6495, 615, "SmackDown! Saved Games").in(arial(26.25)).colours(yellow, black).centred(),
    label("Label1",     0,  120, 4695, 615, "Raw Saved Games").in(arial(26.25)).colours(yellow, black).centred(),
};
// clang-format on
constexpr ControlTable savedGames{S::SavedGames, kSavedGames};

// Each entry loads its slot and opens its section's hub. Raw's "Save 3" loads into the
// hubs and stays here: the loaded game waits in them, hidden. Raw's "Save 1" throws this
// screen away; every other way out hides it.
constexpr Binding kSavedGamesHandlers[] = {
    savedGames.onClick("Label3").run<loadSlot>(1).show(S::RawHub).unload(S::SavedGames),
    savedGames.onClick("Label6").run<loadSlot>(2).show(S::RawHub).hide(S::SavedGames),
    savedGames.onClick("Label9").run<loadSlot>(3),
    savedGames.onClick("Label4").run<loadSlot>(1).show(S::SmackDownHub).hide(S::SavedGames),
    savedGames.onClick("Label7").run<loadSlot>(2).show(S::SmackDownHub).hide(S::SavedGames),
    savedGames.onClick("Label11").run<loadSlot>(3).show(S::SmackDownHub).hide(S::SavedGames),
    savedGames.onClick("Label5").show(S::Title).hide(S::SavedGames),  // Back
};

// A screen reader hears, with each entry, what its slot holds for its section's brand. The
// slot is the one the entry's binding loads; the section is the heading above the entry,
// as a sighted player reads it: the SmackDown! heading starts the lower one.
bool inRawSection(std::string_view control) {
    constexpr int smackDownTop = [] {
        for (const ControlDef& c : kSavedGames)
            if (c.name == savedGames["Label2"].name) return c.top;
        return 0;
    }();
    for (const ControlDef& c : kSavedGames)
        if (c.name == control) return c.top < smackDownTop;
    return false;
}

QString slotHolds(Game& g, std::string_view control) {
    for (const Binding& b : kSavedGamesHandlers)
        if (b.control == control && b.action == &loadSlot) return slotSummary(g, b.number, inRawSection(control));
    return {};
}
}  // namespace

extern const ScreenDef savedGamesScreen{.id = S::SavedGames,
                                        .name = "Form9",
                                        .caption = "Saved Games",
                                        .description = "Saved games",
                                        .back = black,
                                        .width = 8880,
                                        .height = 8595,
                                        .controls = kSavedGames,
                                        .bindings = kSavedGamesHandlers,
                                        .controlState = slotHolds};

}  // namespace mf::screens
