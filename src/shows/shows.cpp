// The weekly shows: the event choice screens that a hub's Continue switches to on show
// day, the show screens that name the venue, the match booking screen and the
// pay-per-view screen. None of them leads back to a hub.
//
// A show screen draws its venue in its Load, so once per run: the screens here are only
// ever hidden, never unloaded, and every later visit shows the same venue.
#include "core/game.h"
#include "screens/screens.h"
#include "shows/venues.h"

namespace mf::screens {

using namespace mf::colour;
using S = ScreenId;

namespace {

// Every label on these screens: Arial 18, framed, centred, on dark grey.
constexpr ControlDef entry(std::string_view n, int l, int t, int w, int h, std::string_view caption, Rgb fore) {
    return label(n, l, t, w, h, caption).in(arial(18)).colours(fore, darkGrey).bordered().centred();
}

// A show screen says where the show is when it opens: its heading and the venue under it.
QString venueText(Game& g, ControlRef heading, ControlRef venue) {
    return g.caption(heading) + QLatin1Char(' ') + g.caption(venue);
}

}  // namespace

// ---- Raw event choice (Form18) -----------------------------------------------------------

namespace {
// clang-format off
constexpr ControlDef kRawEventChoice[] = {
    picture("Picture1", 4080,  240, 4215, 3255, Image::RawLogo).backColour(black),
    entry("Label3",     3000, 6960, 6135,  615, "Simulate Event", yellow).withoutAction(),
    entry("Label2",     3000, 5880, 6135,  615, "Tounament", yellow).withoutAction(),
    entry("Label1",     3000, 4800, 6135,  615, "Normal Event", yellow),
};
// clang-format on
constexpr ControlTable rawEventChoice{S::RawEventChoice, kRawEventChoice};
constexpr Binding kRawEventChoiceHandlers[] = {
    rawEventChoice.onClick("Label1").show(S::RawShow).hide(S::RawEventChoice),  // Normal Event
};
}  // namespace

extern const ScreenDef rawEventChoiceScreen{.id = S::RawEventChoice,
                                            .name = "Form18",
                                            .caption = "Raw",
                                            .description = "Raw event choice",
                                            .back = black,
                                            .width = 8880,
                                            .height = 8595,
                                            .controls = kRawEventChoice,
                                            .bindings = kRawEventChoiceHandlers};

// ---- SmackDown! event choice (Form19) ----------------------------------------------------

namespace {
// clang-format off
constexpr ControlDef kSmackDownEventChoice[] = {
    picture("Picture2", 3360,  240, 4335, 3255, Image::SmackDownLogo).backColour(black),
    entry("Label1",     2400, 4920, 6135,  615, "Normal Event", yellow),
    entry("Label2",     2400, 6000, 6135,  615, "Tounament", yellow).withoutAction(),
    entry("Label3",     2400, 7080, 6135,  615, "Simulate Event", yellow).withoutAction(),
};
// clang-format on
constexpr ControlTable smackDownEventChoice{S::SmackDownEventChoice, kSmackDownEventChoice};
constexpr Binding kSmackDownEventChoiceHandlers[] = {
    smackDownEventChoice.onClick("Label1").show(S::SmackDownShow).hide(S::SmackDownEventChoice),  // Normal Event
};
}  // namespace

extern const ScreenDef smackDownEventChoiceScreen{.id = S::SmackDownEventChoice,
                                                  .name = "Form19",
                                                  .caption = "Smackdown!",
                                                  .description = "SmackDown! event choice",
                                                  .back = black,
                                                  .width = 8880,
                                                  .height = 8595,
                                                  .controls = kSmackDownEventChoice,
                                                  .bindings = kSmackDownEventChoiceHandlers};

// ---- Raw show (Form22) -------------------------------------------------------------------

namespace {
// clang-format off
constexpr ControlDef kRawShow[] = {
    picture("Picture1", 4080,  960, 4095, 3015, Image::RawLogo),
    entry("Label1",     2640, 4560, 6735,  495, "This weeks Raw shall take place in", red),
    entry("lblback",    2640, 7440, 6735,  495, "Back", yellow),
    entry("lblbook",    2640, 6480, 6735,  495, "Book Matches for Raw", yellow),
    entry("lblplace",   2640, 5040, 6735,  495, "", yellow),
};
// clang-format on
constexpr ControlTable rawShow{S::RawShow, kRawShow};
void rawShowLoad(Game& g) { g.setCaption(rawShow["lblplace"], qstr(drawVenue(g))); }
QString rawShowState(Game& g) { return venueText(g, rawShow["Label1"], rawShow["lblplace"]); }

constexpr Binding kRawShowHandlers[] = {
    rawShow.onLoad().run<rawShowLoad>(),
    rawShow.onClick("lblbook").show(S::MatchBooking).hide(S::RawShow),
    rawShow.onClick("lblback").show(S::RawEventChoice).hide(S::RawShow),
};
}  // namespace

extern const ScreenDef rawShowScreen{.id = S::RawShow,
                                     .name = "Form22",
                                     .caption = "Raw",
                                     .description = "Raw weekly show",
                                     .back = black,
                                     .width = 8880,
                                     .height = 6915,
                                     .controls = kRawShow,
                                     .bindings = kRawShowHandlers,
                                     .state = rawShowState};

// ---- SmackDown! show (Form24) ------------------------------------------------------------

namespace {
// The booking label mirrors the Raw one but has nothing behind it yet: no handler.
// clang-format off
constexpr ControlDef kSmackDownShow[] = {
    picture("Picture1", 3960,  960, 4095, 3015, Image::SmackDownLogo),
    entry("lblplace",   2520, 5040, 6735,  495, "", yellow),
    entry("lblbook",    2520, 6480, 6735,  495, "Book Matches for Smackdown!", yellow).withoutAction(),
    entry("lblback",    2520, 7440, 6735,  495, "Back", yellow),
    entry("Label1",     2520, 4560, 6735,  495, "This weeks Smackdown! shall take place in", blue),
};
// clang-format on
constexpr ControlTable smackDownShow{S::SmackDownShow, kSmackDownShow};
void smackDownShowLoad(Game& g) { g.setCaption(smackDownShow["lblplace"], qstr(drawVenue(g))); }
QString smackDownShowState(Game& g) { return venueText(g, smackDownShow["Label1"], smackDownShow["lblplace"]); }

constexpr Binding kSmackDownShowHandlers[] = {
    smackDownShow.onLoad().run<smackDownShowLoad>(),
    smackDownShow.onClick("lblback").show(S::SmackDownEventChoice).hide(S::SmackDownShow),
};
}  // namespace

extern const ScreenDef smackDownShowScreen{.id = S::SmackDownShow,
                                           .name = "Form24",
                                           .caption = "Form24",
                                           .description = "SmackDown! weekly show",
                                           .back = black,
                                           .width = 8565,
                                           .height = 3195,
                                           .controls = kSmackDownShow,
                                           .bindings = kSmackDownShowHandlers,
                                           .state = smackDownShowState};

// ---- Match booking (Form23) and pay-per-view (Form20): nothing to click ----------------

namespace {
// clang-format off
constexpr ControlDef kMatchBooking[] = {
    picture("Picture1", 4080, 840, 4095, 3015, Image::RawLogo),
};
// clang-format on

// Nothing leads on from these two screens: a player who cannot see them hears so, and how
// to leave the game.
QString deadEndState(Game&) {
    return QStringLiteral("Nothing more happens here. To quit, press Ctrl+Q or use the window's close box");
}
}  // namespace

extern const ScreenDef matchBookingScreen{.id = S::MatchBooking,
                                          .name = "Form23",
                                          .caption = "Form23",
                                          .description = "Match booking",
                                          .back = black,
                                          .width = 4680,
                                          .height = 3195,
                                          .controls = kMatchBooking,
                                          .state = deadEndState};

extern const ScreenDef payPerViewScreen{.id = S::PayPerView,
                                        .name = "Form20",
                                        .caption = "Form20",
                                        .description = "Pay-per-view",
                                        .back = black,
                                        .width = 8730,
                                        .height = 7995,
                                        .state = deadEndState};

}  // namespace mf::screens
