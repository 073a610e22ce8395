// The champions screens and the No.1 contenders screens of both brands.
//
// The champions are fixed captions taken from the rosters' ring names. The contenders are
// game state: they live only in the seven contender text boxes, which the save slots read
// and write. "Back" hides these screens and never unloads them, so whatever the player
// typed stays for the whole run.
#include "core/game.h"
#include "reference/ring_names.h"
#include "screens/fields.h"
#include "screens/screens.h"

namespace mf::screens {

using namespace mf::colour;
using S = ScreenId;

namespace {

// The championships, in the order every one of these screens lists them.
constexpr std::string_view kUndisputed = "WWE Undisputed Championship";
constexpr std::string_view kIntercontinental = "WWE Intercontinental Championship";
constexpr std::string_view kEuropean = "WWE European Championship";
constexpr std::string_view kHardcore = "WWE Hardcore Championship";
constexpr std::string_view kCruiserweight = "WWE Cruiserweight Championship";
constexpr std::string_view kTagTeam = "WWE Tag Team Champions";

// What a screen shows under a title its brand does not carry. The two SmackDown! screens
// spell it differently ("on" and "On"); both are kept as the screens have always shown them.
constexpr std::string_view kNotOnRaw = "Title Not On Raw";
constexpr std::string_view kNotOnSmackDownChampions = "Title Not on Smackdown!";
constexpr std::string_view kNotOnSmackDownContenders = "Title Not On Smackdown!";

// Read out as a table of two columns: each title with the cell or text box under it.
constexpr std::string_view kChampionColumns[] = {"Title", "Champion"};
constexpr std::string_view kContenderColumns[] = {"Title", "No.1 contender"};
constexpr TableDef kTitlesTable[] = {{.first = 1, .columns = 2, .rows = 6, .headers = kChampionColumns}};
constexpr TableDef kContendersTable[] = {{.first = 1, .columns = 2, .rows = 6, .headers = kContenderColumns}};

// The shared plan: a heading, a column of title and cell pairs, and "Back" at the bottom.
constexpr ControlDef heading(int left, std::string_view caption) {
    return label("Label1", left, 0, 7935, 735, caption).in(arial(36)).colours(yellow, black).centred();
}
constexpr ControlDef cell(std::string_view name, int left, int top, std::string_view caption, Rgb fore) {
    return label(name, left, top, 7095, 615, caption).in(arial(18)).colours(fore, darkGrey).bordered().centred();
}
// A title is drawn like the cell under it; the two names only tell the column's rows apart.
constexpr ControlDef title(std::string_view name, int left, int top, std::string_view caption, Rgb fore) {
    return cell(name, left, top, caption, fore);
}
constexpr ControlDef field(std::string_view name, int left, int top, int height, Font font, Rgb fore,
                           std::string_view text = {}) {
    return textBox(name, left, top, 7095, height, text).in(font).colours(fore, darkGrey).centred();
}
constexpr ControlDef backLabel(int left) {
    return label("Label8", left, 8040, 3255, 615, "Back").in(arial(24)).colours(yellow, darkGrey).bordered().centred();
}

// A champions screen says each title with its holder when it opens, as a glance reads it.
QString titlesAndHolders(Game& g, ScreenId id, std::span<const ControlDef> controls) {
    const TableDef& t = kTitlesTable[0];
    QStringList rows;
    for (int r = 0; r < t.rows; ++r) {
        const ControlDef& title = controls[t.first + static_cast<std::size_t>(r * t.columns)];
        const ControlDef& holder = controls[t.first + static_cast<std::size_t>(r * t.columns) + 1];
        const QString held = holder.kind == ControlKind::TextBox ? g.text(id, holder.name) : g.caption(id, holder.name);
        rows << g.caption(id, title.name) + QStringLiteral(": ") + held;
    }
    return rows.join(QStringLiteral("; "));
}

}  // namespace

// ---- Raw champions (Form16) -------------------------------------------------------------

namespace {
// clang-format off
constexpr ControlDef kRawChampions[] = {
    heading(2400, "Champions"),
    title("Label2",  2760,  840, kUndisputed,                      red),
    cell ("Label9",  2760, 1440, ring::kUndisputedChampion,        yellow),
    title("Label3",  2760, 2040, kIntercontinental,                red),
    cell ("Label10", 2760, 2640, ring::kIntercontinentalChampion,  yellow),
    title("Label4",  2760, 3240, kEuropean,                        red),
    cell ("Label11", 2760, 3840, ring::kEuropeanChampion,          yellow),
    title("Label5",  2760, 4440, kHardcore,                        red),
    cell ("Label12", 2760, 5040, ring::kHardcoreChampion,          yellow),
    title("Label6",  2760, 5640, kCruiserweight,                   red),
    cell ("Label13", 2760, 6240, kNotOnRaw,                        yellow),
    title("Label7",  2760, 6840, kTagTeam,                         red),
    cell ("Label14", 2760, 7440, kNotOnRaw,                        yellow),
    backLabel(4680),
};
// clang-format on
constexpr ControlTable rawChampions{S::RawChampions, kRawChampions};
constexpr Binding kRawChampionsHandlers[] = {rawChampions.onClick("Label8").show(S::RawHub).hide(S::RawChampions)};
QString rawChampionsState(Game& g) { return titlesAndHolders(g, S::RawChampions, kRawChampions); }
}  // namespace

extern const ScreenDef rawChampionsScreen{.id = S::RawChampions,
                                          .name = "Form16",
                                          .caption = "Raw Champions",
                                          .description = "Raw champions",
                                          .back = black,
                                          .width = 11880,
                                          .height = 8595,
                                          .controls = kRawChampions,
                                          .bindings = kRawChampionsHandlers,
                                          .tables = kTitlesTable,
                                          .state = rawChampionsState};

// ---- SmackDown! champions (Form17) ------------------------------------------------------

namespace {
// Every cell is a locked text box: the player can select a champion's name but not change it.
// clang-format off
constexpr ControlDef kSmackDownChampions[] = {
    heading(2040, "Champions"),
    title("Label2", 2400,  840, kUndisputed,    blue),
    field("Text1",  2400, 1440, 585, arial(18), yellow, ring::kUndisputedChampion).readOnly().tab(0),
    title("Label3", 2400, 2040, kIntercontinental, blue),
    field("Text2",  2400, 2640, 645, arial(18), yellow, kNotOnSmackDownChampions).readOnly().tab(1),
    title("Label4", 2400, 3240, kEuropean,      blue),
    field("Text3",  2400, 3840, 615, arial(18), yellow, kNotOnSmackDownChampions).readOnly().tab(2),
    title("Label5", 2400, 4440, kHardcore,      blue),
    field("Text4",  2400, 5040, 615, arial(18), yellow, kNotOnSmackDownChampions).readOnly().tab(3),
    title("Label6", 2400, 5640, kCruiserweight, blue),
    field("Text5",  2400, 6240, 615, arial(18), yellow, ring::kCruiserweightChampion).readOnly().tab(4),
    title("Label7", 2400, 6840, kTagTeam,       blue),
    field("Text6",  2400, 7440, 615, arial(18), yellow, ring::kTagTeamChampions).readOnly().tab(5),
    backLabel(4320),
};
// clang-format on
constexpr ControlTable smackDownChampions{S::SmackDownChampions, kSmackDownChampions};
constexpr Binding kSmackDownChampionsHandlers[] = {
    smackDownChampions.onClick("Label8").show(S::SmackDownHub).hide(S::SmackDownChampions)};
QString smackDownChampionsState(Game& g) { return titlesAndHolders(g, S::SmackDownChampions, kSmackDownChampions); }
}  // namespace

extern const ScreenDef smackDownChampionsScreen{.id = S::SmackDownChampions,
                                                .name = "Form17",
                                                .caption = "Smackdown! Champions",
                                                .description = "SmackDown! champions",
                                                .back = black,
                                                .width = 8880,
                                                .height = 8595,
                                                .controls = kSmackDownChampions,
                                                .bindings = kSmackDownChampionsHandlers,
                                                .tables = kTitlesTable,
                                                .state = smackDownChampionsState};

// ---- Raw No.1 contenders (Form7) --------------------------------------------------------

namespace {
// The keyboard runs bottom to top, so the Hardcore field has the focus when the screen opens.
// clang-format off
constexpr ControlDef kRawContenders[] = {
    heading(1800, "No.1 Contenders"),
    title("Label2",  2280,  840, kUndisputed,       red),
    field("Text1",   2280, 1440, 585, arial(20.25), yellow).tab(3),
    title("Label3",  2280, 2040, kIntercontinental, red),
    field("Text2",   2280, 2640, 645, arial(18),    yellow).tab(2),
    title("Label4",  2280, 3240, kEuropean,         red),
    field("Text3",   2280, 3840, 615, arial(18),    yellow).tab(1),
    title("Label5",  2280, 4440, kHardcore,         red),
    field("Text4",   2280, 5040, 615, arial(18),    yellow).tab(0),
    title("Label6",  2280, 5640, kCruiserweight,    red),
    cell ("Label10", 2280, 6240, kNotOnRaw,         yellow),
    title("Label7",  2280, 6840, kTagTeam,          red),
    cell ("Label9",  2280, 7440, kNotOnRaw,         yellow),
    backLabel(4200),
};
// clang-format on
constexpr ControlTable rawContenders{S::RawContenders, kRawContenders};
static_assert(rawContenders.holds(fields::contender::kRawUndisputed) &&
              rawContenders.holds(fields::contender::kRawIntercontinental) &&
              rawContenders.holds(fields::contender::kRawEuropean) && rawContenders.holds(fields::contender::kRawHardcore));
constexpr Binding kRawContendersHandlers[] = {rawContenders.onClick("Label8").show(S::RawHub).hide(S::RawContenders)};
}  // namespace

extern const ScreenDef rawContendersScreen{.id = S::RawContenders,
                                           .name = "Form7",
                                           .caption = "Raw No.1 Contenders",
                                           .description = "Raw No.1 contenders",
                                           .back = black,
                                           .width = 8880,
                                           .height = 8595,
                                           .controls = kRawContenders,
                                           .bindings = kRawContendersHandlers,
                                           .tables = kContendersTable};

// ---- SmackDown! No.1 contenders (Form6) -------------------------------------------------

namespace {
// clang-format off
constexpr ControlDef kSmackDownContenders[] = {
    heading(2040, "No.1 Contenders"),
    title("Label2",  2400,  840, kUndisputed,               yellow),
    field("Text1",   2400, 1440, 585, arial(20.25), blue).tab(0),
    title("Label3",  2400, 2040, kIntercontinental,         yellow),
    cell ("Label9",  2400, 2640, kNotOnSmackDownContenders, blue),
    title("Label4",  2400, 3240, kEuropean,                 yellow),
    cell ("Label10", 2400, 3840, kNotOnSmackDownContenders, blue),
    title("Label5",  2400, 4440, kHardcore,                 yellow),
    cell ("Label11", 2400, 5040, kNotOnSmackDownContenders, blue),
    title("Label6",  2400, 5640, kCruiserweight,            yellow),
    field("Text5",   2400, 6240, 615, arial(18),    blue).tab(1),
    title("Label7",  2400, 6840, kTagTeam,                  yellow),
    field("Text6",   2400, 7440, 615, arial(18),    blue).tab(2),
    backLabel(4320),
};
// clang-format on
constexpr ControlTable smackDownContenders{S::SmackDownContenders, kSmackDownContenders};
static_assert(smackDownContenders.holds(fields::contender::kSmackDownUndisputed) &&
              smackDownContenders.holds(fields::contender::kSmackDownCruiserweight) &&
              smackDownContenders.holds(fields::contender::kSmackDownTagTeam));
constexpr Binding kSmackDownContendersHandlers[] = {
    smackDownContenders.onClick("Label8").show(S::SmackDownHub).hide(S::SmackDownContenders),
};
}  // namespace

extern const ScreenDef smackDownContendersScreen{.id = S::SmackDownContenders,
                                                 .name = "Form6",
                                                 .caption = "SmackDown No.1 Contenders",
                                                 .description = "SmackDown! No.1 contenders",
                                                 .back = black,
                                                 .width = 8880,
                                                 .height = 8595,
                                                 .start = StartPosition::Design,
                                                 .controls = kSmackDownContenders,
                                                 .bindings = kSmackDownContendersHandlers,
                                                 .tables = kContendersTable};

}  // namespace mf::screens
