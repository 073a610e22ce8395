// The two brand hubs and their calendars. A hub's labels are the brand's state: balance,
// date, weekday and controller live in their captions and nowhere else, and each hub
// keeps its own. Continue moves a hub's date on by one day and switches to the brand's
// weekly screens on its show day.
#include "core/game.h"
#include "screens/screens.h"
#include "hubs/date_text.h"
#include "saves/slots.h"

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
void loadHub(Game& g, S hub, std::string_view weekdayLabel) {
    const WeekdayNames names = weekdayNames();
    g.setCaption(hub, "DateLabel", formatDateText(g.platform().today()));
    const std::optional<QDate> date = parseDateText(g.caption(hub, "DateLabel"));
    g.setCaption(hub, weekdayLabel, qstr(names[static_cast<std::size_t>(date ? weekdayNumber(*date) : 0)]));
    g.setCaption(hub, "Label15", g.text(S::frmLogin, "txtUserName"));
}

// Moves the hub's date field on by one day and returns the new date. A field that does not
// read as a date (left empty, or hand-edited in a save) is left as it is, with no date made
// up in its place: the player is told, and the caller does nothing more. The last day of
// 9999 stops the calendar the same way, since the day after it has no date text that
// would read back.
std::optional<QDate> advanceDate(Game& g, S hub) {
    const QString shown = g.caption(hub, "DateLabel");
    const std::optional<QDate> date = parseDateText(shown);
    const QDate next = date ? date->addDays(1) : QDate();
    const QString nextText = formatDateText(next);
    if (nextText.isEmpty()) {
        g.message(QStringLiteral("The date \"%1\" could not be read.").arg(shown));
        return std::nullopt;
    }
    g.setCaption(hub, "DateLabel", nextText);
    return next;
}

void saved(Game& g, bool written) {
    // A writer that failed has already said why; the game is not reported as saved.
    if (written) g.message(QStringLiteral("Game Saved!"));
}

// ---- Raw hub (Form3) ---------------------------------------------------------------------

void rawLoad(Game& g) { loadHub(g, S::Form3, "DayLabel"); }

void rawRoster(Game& g) {
    g.show(S::Form10);
    g.hide(S::Form3);
}
void rawChampions(Game& g) {
    g.show(S::Form16);
    g.hide(S::Form3);
}
void rawContenders(Game& g) {
    g.show(S::Form7);
    g.hide(S::Form3);
}
void rawSaveMenu(Game& g) {
    for (std::string_view c : {"Label13", "Label12", "Label8", "Label11", "Line1", "Line2", "Line3", "Line4"})
        g.setVisible(S::Form3, c, true);
}
void rawSave1(Game& g) { saved(g, saveSlot1(g)); }
void rawSave2(Game& g) { saved(g, saveSlot2(g)); }
void rawSave3(Game& g) { saved(g, saveSlot3(g)); }

void rawContinue(Game& g) {
    const WeekdayNames names = weekdayNames();
    const std::optional<QDate> date = advanceDate(g, S::Form3);
    if (!date) return;
    const int weekday = weekdayNumber(*date);
    if (weekday == kMonday) {
        g.show(S::Form18);
        g.hide(S::Form3);
    }
    if (weekday == kSunday && date->day() >= 22) {
        g.show(S::Form20);
        g.hide(S::Form3);
    }
    // Also when a trigger has just hidden the hub: it keeps the new weekday for later.
    g.setCaption(S::Form3, "DayLabel", qstr(names[static_cast<std::size_t>(weekday)]));
}

void rawExit(Game& g) { g.end(); }

// clang-format off
constexpr ControlDef kRawHub[] = {
    picture("Picture2",  7800,  -120, 3255, 3135, Image::Banner),
    picture("Picture1",  7920,  3240, 4095, 3015, Image::RawLogo),
    button("Label4",     3840,  3120, 3975, 1095, "Other Wrestlers").in(arial(18)),
    button("Label6",     3840,  1800, 3975, 1095, "No.1 Contenders").in(arial(18)),
    button("Label2",     3840,   480, 3975, 1095, "Smackdown! Brand Roster").in(arial(18)),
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
    slotEntry("Label12",    0,  6000, 3735,  375, "Save 4"),
    slotEntry("Label11",    0,  5040, 3735,  375, "Save 2"),
    slotEntry("Label8",     0,  5520, 3735,  375, "Save 3"),
    slotEntry("Label13",    0,  4560, 3735,  375, "Save 1"),
    field("DayLabel",    4080,  7080, 3375,  735, "", arial(21.75)),
    field("DateLabel",   4080,  7920, 3375,  735, "", arial(21.75)),
    field("Label10",      240,  7440, 3135,  735, "$40000000", arial(30.75)),
    label("Label9",         0,  6360, 12015, 2295, "    Balance                Date").in(arial(27.75)).colours(yellow, darkGrey).bordered(),
};
// clang-format on
constexpr Binding kRawHubHandlers[] = {
    onLoad(rawLoad),
    onClick("Label1", rawRoster),
    onClick("Label5", rawChampions),
    onClick("Label6", rawContenders),
    onClick("Label3", rawSaveMenu),
    onClick("Label13", rawSave1),
    onClick("Label11", rawSave2),
    onClick("Label8", rawSave3),
    onClick("LabelContinue", rawContinue),
    onClick("Label7", rawExit),
};

// ---- SmackDown! hub (Form4) --------------------------------------------------------------

void smackDownLoad(Game& g) { loadHub(g, S::Form4, "Daylabel"); }

void smackDownRoster(Game& g) {
    g.show(S::Form12);
    g.hide(S::Form4);
}
void smackDownRawRoster(Game& g) {
    g.show(S::Form5);
    g.hide(S::Form4);
}
void smackDownChampions(Game& g) {
    g.show(S::Form17);
    g.hide(S::Form4);
}
void smackDownContenders(Game& g) {
    g.show(S::Form6);
    g.hide(S::Form4);
}
void smackDownSave(Game& g) { saved(g, saveSlot1(g)); }

void smackDownContinue(Game& g) {
    const WeekdayNames names = weekdayNames();
    const std::optional<QDate> date = advanceDate(g, S::Form4);
    if (!date) return;
    const int weekday = weekdayNumber(*date);
    if (weekday == kThursday) {
        g.show(S::Form19);
        g.hide(S::Form4);
    }
    g.setCaption(S::Form4, "Daylabel", qstr(names[static_cast<std::size_t>(weekday)]));
}

void smackDownExit(Game& g) { g.end(); }

// clang-format off
constexpr ControlDef kSmackDownHub[] = {
    picture("Picture1",  7920,  3240, 4095, 3015, Image::SmackDownLogo),
    picture("Picture2",  7800,  -120, 3255, 3135, Image::Banner),
    button("Label4",     3960,  3120, 3855, 1095, "Unemployed/ Other Wrestlers").in(arial(18)),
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
constexpr Binding kSmackDownHubHandlers[] = {
    onLoad(smackDownLoad),
    onClick("Label2", smackDownRoster),
    onClick("Label1", smackDownRawRoster),
    onClick("Label5", smackDownChampions),
    onClick("Label6", smackDownContenders),
    onClick("Label3", smackDownSave),
    onClick("LabelContinue", smackDownContinue),
    onClick("Label7", smackDownExit),
};

}  // namespace

extern const ScreenDef form3{.id = S::Form3, .name = "Form3", .caption = "Raw", .back = black,
                             .width = 11880, .height = 8595, .controls = kRawHub, .bindings = kRawHubHandlers,
                             .hub = true};

extern const ScreenDef form4{.id = S::Form4, .name = "Form4", .caption = "SmackDown!", .back = black,
                             .width = 11880, .height = 8595, .controls = kSmackDownHub,
                             .bindings = kSmackDownHubHandlers, .hub = true};

}  // namespace mf::screens
