// The two brand hubs and their calendars. A hub's labels are the brand's state: balance,
// date, weekday and controller live in their captions and nowhere else, and each hub
// keeps its own. Continue moves a hub's date on by one day and switches to the brand's
// weekly screens on its show day.
#include "core/game.h"
#include "screens/date_text.h"
#include "saves/slots.h"
#include "screens/fields.h"
#include "screens/screens.h"

#include <optional>

namespace mf::screens {

using namespace mf::colour;
using S = ScreenId;

namespace {

// The hubs' fields: yellow on dark grey, framed, centred.
constexpr ControlDef field(std::string_view n, int l, int t, int w, int h, std::string_view caption, Font f) {
    return label(n, l, t, w, h, caption).in(f).colours(yellow, darkGrey).bordered().centred();
}
// The save slot entries, hidden until the Raw hub's "Save Game" reveals them.
constexpr ControlDef slotEntry(std::string_view n, int l, int t, int w, int h, std::string_view caption) {
    return label(n, l, t, w, h, caption).in(arial(14.25)).colours(yellow, black).bordered().centred().hidden();
}
constexpr ControlDef greyLine(std::string_view n, int x1, int y1, int x2, int y2) {
    return line(n, x1, y1, x2, y2).foreColour(grey).hidden();
}

// ---- Shared by both hubs -----------------------------------------------------------------

// Load: today's date, its weekday, and the name typed into the login dialog. The name is
// read only here, so a name typed after the hub exists does not reach it; reading it
// creates the dialog, hidden and empty, when it never existed.
void loadHub(Game& g, const fields::Hub& hub) {
    g.setCaption(hub.date, formatDateText(g.platform().today()));
    g.setCaption(hub.weekday, weekdayName(parseDateText(g.caption(hub.date)).value_or(QDate())));
    g.setCaption(hub.controller, g.text(fields::kPlayerName));
}

// Moves the hub's date field on by one day and returns the new date. A field that does not
// read as a date (left empty, or hand-edited in a save) is left as it is, with no date made
// up in its place: the player is told, and the caller does nothing more. The last day of
// 9999 stops the calendar the same way, since the day after it has no date text that
// would read back. The weekday field follows the new date, also when a show day has just
// hidden the hub: it keeps the new weekday for later.
std::optional<QDate> advanceDate(Game& g, const fields::Hub& hub) {
    const QString shown = g.caption(hub.date);
    const std::optional<QDate> date = parseDateText(shown);
    const QDate next = date ? date->addDays(1) : QDate();
    const QString nextText = formatDateText(next);
    if (nextText.isEmpty()) {
        g.message(QStringLiteral("The date \"%1\" could not be read.").arg(shown));
        return std::nullopt;
    }
    g.setCaption(hub.date, nextText);
    return next;
}

void showWeekday(Game& g, const fields::Hub& hub, const QDate& date) { g.setCaption(hub.weekday, weekdayName(date)); }

// The day as the hub shows it, weekday first, the date in words for a speech engine.
QString dayText(Game& g, const fields::Hub& hub) {
    return (g.caption(hub.weekday) + QLatin1Char(' ') + spokenDateText(g.caption(hub.date))).trimmed();
}

// A day that passes without a show leaves the player on the hub: only its fields change.
void announceNewDay(Game& g, const fields::Hub& hub) {
    if (g.isShown(hub.date.screen)) g.announce(hub.date.screen, dayText(g, hub));
}

// What a hub says when it opens: the fields a sighted player reads at a glance. The
// "under control of" heading is read with the name under it, or with the word that there is
// none: a game loaded before any name was typed has an empty one, and the heading alone
// would leave the sentence hanging.
QString hubState(Game& g, const fields::Hub& hub, ControlRef underControlOf) {
    const QString name = g.caption(hub.controller).trimmed();
    return QStringLiteral("Balance %1, %2, %3%4")
        .arg(g.caption(hub.balance), dayText(g, hub), g.caption(underControlOf),
             name.isEmpty() ? QStringLiteral(", no name given") : QLatin1Char(' ') + name);
}

// Either hub's slot entries and "Save Game". A writer that failed has already said why;
// the game is not reported as saved.
bool saveGame(Game& g, int slot) {
    if (!saveSlot(g, slot)) return false;
    g.message(QStringLiteral("Game Saved!"));
    return true;
}

void exitGame(Game& g) { g.end(); }

// ---- Raw hub (Form3) ---------------------------------------------------------------------

// clang-format off
constexpr ControlDef kRawHub[] = {
    picture("Picture2",  7800,  -120, 3255, 3135, Image::Banner),
    picture("Picture1",  7920,  3240, 4095, 3015, Image::RawLogo),
    button("Label4",     3840,  3120, 3975, 1095, "Other Wrestlers").in(arial(18)).withoutAction(),
    button("Label6",     3840,  1800, 3975, 1095, "No.1 Contenders").in(arial(18)),
    button("Label2",     3840,   480, 3975, 1095, "Smackdown! Brand Roster").in(arial(18)).withoutAction(),
    button("Label1",     -120,   480, 3855, 1095, "Raw Brand Roster").in(arial(18)),
    button("Label5",     -120,  1800, 3855, 1095, "Champions").in(arial(18)),
    button("Label3",     -120,  3120, 3855, 1095, "Save Game").in(arial(18)).backColour(yellow),
    label("Label16",     8400,  3000, 2895,  255, "Entertainment").in(arial(11.25, kBold)).colours(white, black).centred(),
    field("Label15",     3840,  5160, 3975,  495, "", arial(14.25)),
    label("Label14",     3840,  4440, 3975,  495, "Raw is under control of").in(arial(14.25)).colours(red, darkGrey).bordered().centred(),
    line("Line6",        8040,  6360, 8040, 8640),
    line("Line5",        3840,  6360, 3840, 8640),
    field("LabelContinue", 8520, 7080, 3375, 735, "Continue", arial(21.75)),
    field("Label7",      8520,  7920, 3375,  735, "EXIT", arial(21.75)),
    greyLine("Line4",       0,  4320,    0, 6360),
    greyLine("Line3",    -120,  4320, 3840, 4320),
    greyLine("Line2",     240,  6360, 4200, 6360),
    greyLine("Line1",    3840,  6360, 3840, 4320),
    slotEntry("Label12",    0,  6000, 3735,  375, "Save 4").withoutAction(),
    slotEntry("Label11",    0,  5040, 3735,  375, "Save 2"),
    slotEntry("Label8",     0,  5520, 3735,  375, "Save 3"),
    slotEntry("Label13",    0,  4560, 3735,  375, "Save 1"),
    field("DayLabel",    4080,  7080, 3375,  735, "", arial(21.75)),
    field("DateLabel",   4080,  7920, 3375,  735, "", arial(21.75)),
    field("Label10",      240,  7440, 3135,  735, "$40000000", arial(30.75)),
    label("Label9",         0,  6360, 12015, 2295, "    Balance                Date").in(arial(27.75)).colours(yellow, darkGrey).bordered(),
};
// clang-format on
constexpr ControlTable rawHub{S::RawHub, kRawHub};
static_assert(rawHub.holds(fields::kRawHub.balance) && rawHub.holds(fields::kRawHub.date) &&
              rawHub.holds(fields::kRawHub.weekday) && rawHub.holds(fields::kRawHub.controller));

void rawLoad(Game& g) { loadHub(g, fields::kRawHub); }

// "Save Game" reveals the slot entries and the grey lines that frame them.
void rawSaveMenu(Game& g) {
    for (const ControlRef c : {rawHub["Label13"], rawHub["Label12"], rawHub["Label8"], rawHub["Label11"], rawHub["Line1"],
                               rawHub["Line2"], rawHub["Line3"], rawHub["Line4"]})
        g.setVisible(c, true);
    g.announce(S::RawHub, QStringLiteral("Save 1, Save 2, Save 3 and Save 4 shown"));
}
QString rawState(Game& g) { return hubState(g, fields::kRawHub, rawHub["Label14"]); }

// Mondays bring the Raw event choice; the last Sunday or two of a month, the pay-per-view.
void rawContinue(Game& g) {
    const std::optional<QDate> date = advanceDate(g, fields::kRawHub);
    if (!date) return;
    const int weekday = weekdayNumber(*date);
    if (weekday == kMonday) {
        g.show(S::RawEventChoice);
        g.hide(S::RawHub);
    }
    if (weekday == kSunday && date->day() >= 22) {
        g.show(S::PayPerView);
        g.hide(S::RawHub);
    }
    showWeekday(g, fields::kRawHub, *date);
    announceNewDay(g, fields::kRawHub);
}

constexpr Binding kRawHubHandlers[] = {
    rawHub.onLoad().run<rawLoad>(),
    rawHub.onClick("Label1").show(S::RawRosterPage1).hide(S::RawHub),  // Raw Brand Roster
    rawHub.onClick("Label5").show(S::RawChampions).hide(S::RawHub),    // Champions
    rawHub.onClick("Label6").show(S::RawContenders).hide(S::RawHub),   // No.1 Contenders
    rawHub.onClick("Label3").run<rawSaveMenu>(),                       // Save Game
    rawHub.onClick("Label13").run<saveGame>(1),                        // Save 1
    rawHub.onClick("Label11").run<saveGame>(2),                        // Save 2
    rawHub.onClick("Label8").run<saveGame>(3),                         // Save 3
    rawHub.onClick("LabelContinue").run<rawContinue>(),
    rawHub.onClick("Label7").run<exitGame>(),  // EXIT
};

// ---- SmackDown! hub (Form4) --------------------------------------------------------------

// clang-format off
constexpr ControlDef kSmackDownHub[] = {
    picture("Picture1",  7920,  3240, 4095, 3015, Image::SmackDownLogo),
    picture("Picture2",  7800,  -120, 3255, 3135, Image::Banner),
    button("Label4",     3960,  3120, 3855, 1095, "Unemployed/ Other Wrestlers").in(arial(18)).withoutAction(),
    button("Label6",     3960,  1800, 3855, 1095, "No.1 Contenders").in(arial(18)),
    button("Label1",     3960,   480, 3855, 1095, "Raw Brand Roster").in(arial(18)),
    button("Label2",        0,   480, 3855, 1095, "Smackdown! Brand Roster").in(arial(18)),
    button("Label5",        0,  1800, 3855, 1095, "Champions").in(arial(18)),
    button("Label3",     -120,  3120, 3975, 1095, "Save Game").in(arial(18)),
    label("Label17",     8760,  3000, 2175,  255, "ENTERTAINMENT").in(arial(9.75, kBold)).colours(white, black).centred(),
    field("Label15",     3960,  5160, 3855,  495, "", arial(14.25)),
    label("Label14",     3960,  4440, 3855,  495, "Smackdown! is under control of").in(arial(12.75, kBold)).colours(blue, darkGrey).bordered().centred(),
    slotEntry("Label13",    0,  4560, 3855,  375, "Save 1"),
    slotEntry("Label8",     0,  5520, 3855,  375, "Save 3"),
    slotEntry("Label11",    0,  5040, 3855,  375, "Save 2"),
    slotEntry("Label12",    0,  6000, 3855,  375, "Save 4"),
    greyLine("Line4",    3960,  6360, 3960, 4320),
    greyLine("Line3",       0,  4320, 3960, 4320),
    field("Label7",      8400,  7920, 3375,  735, "Exit", arial(18)),
    field("LabelContinue", 8400, 6960, 3375, 735, "Continue", arial(18)),
    line("Line2",        8160,  6360, 8160, 8640),
    line("Line1",        3720,  6360, 3720, 8640),
    field("Daylabel",    4200,  7200, 3375,  735, "", arial(21.75)),
    field("DateLabel",   4200,  7920, 3375,  735, "", arial(21.75)),
    field("Label10",        0,  7440, 3375,  735, "$40000000", arial(30.75)),
    label("Label9",         0,  6360, 11895, 2415, "   Balance                  Date").in(arial(27.75)).colours(yellow, darkGrey).bordered(),
};
// clang-format on
constexpr ControlTable smackDownHub{S::SmackDownHub, kSmackDownHub};
static_assert(smackDownHub.holds(fields::kSmackDownHub.balance) && smackDownHub.holds(fields::kSmackDownHub.date) &&
              smackDownHub.holds(fields::kSmackDownHub.weekday) && smackDownHub.holds(fields::kSmackDownHub.controller));

void smackDownLoad(Game& g) { loadHub(g, fields::kSmackDownHub); }

// Thursdays bring the SmackDown! event choice.
void smackDownContinue(Game& g) {
    const std::optional<QDate> date = advanceDate(g, fields::kSmackDownHub);
    if (!date) return;
    if (weekdayNumber(*date) == kThursday) {
        g.show(S::SmackDownEventChoice);
        g.hide(S::SmackDownHub);
    }
    showWeekday(g, fields::kSmackDownHub, *date);
    announceNewDay(g, fields::kSmackDownHub);
}
QString smackDownState(Game& g) { return hubState(g, fields::kSmackDownHub, smackDownHub["Label14"]); }

// This hub's "Save Game" saves to slot 1 at once; its slot entries stay hidden.
constexpr Binding kSmackDownHubHandlers[] = {
    smackDownHub.onLoad().run<smackDownLoad>(),
    smackDownHub.onClick("Label2").show(S::SmackDownRosterPage1).hide(S::SmackDownHub),  // Smackdown! Brand Roster
    smackDownHub.onClick("Label1").show(S::RawRosterOnePage).hide(S::SmackDownHub),      // Raw Brand Roster
    smackDownHub.onClick("Label5").show(S::SmackDownChampions).hide(S::SmackDownHub),    // Champions
    smackDownHub.onClick("Label6").show(S::SmackDownContenders).hide(S::SmackDownHub),   // No.1 Contenders
    smackDownHub.onClick("Label3").run<saveGame>(1),                                     // Save Game
    smackDownHub.onClick("LabelContinue").run<smackDownContinue>(),
    smackDownHub.onClick("Label7").run<exitGame>(),  // Exit
};

}  // namespace

extern const ScreenDef rawHubScreen{.id = S::RawHub,
                                    .name = "Form3",
                                    .caption = "Raw",
                                    .description = "Raw hub",
                                    .back = black,
                                    .width = 11880,
                                    .height = 8595,
                                    .controls = kRawHub,
                                    .bindings = kRawHubHandlers,
                                    .hub = true,
                                    .state = rawState};

extern const ScreenDef smackDownHubScreen{.id = S::SmackDownHub,
                                          .name = "Form4",
                                          .caption = "SmackDown!",
                                          .description = "SmackDown! hub",
                                          .back = black,
                                          .width = 11880,
                                          .height = 8595,
                                          .controls = kSmackDownHub,
                                          .bindings = kSmackDownHubHandlers,
                                          .hub = true,
                                          .state = smackDownState};

}  // namespace mf::screens
