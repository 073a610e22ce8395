// Start-up: the splash screen, the title screen, the login dialog and the brand choice.
// The player's name lives in the login dialog's text box for the whole run; the hubs
// read it from there when they are created.
#include "core/game.h"
#include "screens/fields.h"
#include "screens/screens.h"
#include "shell/credits.h"

namespace mf::screens {

using namespace mf::colour;
using S = ScreenId;

// ---- Splash screen (Form21) -------------------------------------------------------------

namespace {
// clang-format off
constexpr ControlDef kSplash[] = {
    timer("Timer1", 2750),
    label("Label1", 2760, 2400, 6495, 3495, credits::kSplashCredit).in(arial(15.75)).colours(yellow, darkGrey).bordered().centred(),
};
// clang-format on
constexpr ControlTable splash{S::Splash, kSplash};

// First of all, so the timer ticks exactly once.
void stopTimer(Game& g) { g.setEnabled(splash["Timer1"], false); }

// One tick of Timer1, with its interval of 2750, runs the chained steps in order: stopTimer
// disables the timer, the title screen is shown, and only then is the splash hidden. Nothing else
// on the splash has a handler, so this tick is the only way off it.
constexpr Binding kSplashHandlers[] = {
    splash.onTimer("Timer1").run<stopTimer>().show(S::Title).hide(S::Splash),
};
}  // namespace

// This is the only screen in this file marked shownOnce. Its caption is just its table name,
// Form21. At 11565 by 8025 it is wider than the 8880 of the title screen it hands over to.
extern const ScreenDef splashScreen{.id = S::Splash,
                                    .name = "Form21",
                                    .caption = "Form21",
                                    .description = "Splash screen",
                                    .back = black,
                                    .width = 11565,
                                    .height = 8025,
                                    .controls = kSplash,
                                    .bindings = kSplashHandlers,
                                    .shownOnce = true};

// ---- Title screen (Form1) ---------------------------------------------------------------

namespace {
// clang-format off
constexpr ControlDef kTitle[] = {
    picture("Picture1", 3480, 1680, 5250, 5250, Image::Title).autoSized(),
    label("Label1",  960,    0, 10695, 2175, "Matfeud").in(comic(72, kBold)).colours(yellow, black),
    label("Label5", 5640, 8160,  6255,  495, credits::kWebAddress).in(comic(18)).colours(yellow, black).rightAligned(),
    roundedFrame("Shape2", 6360, 7080, 4575, 735, yellow),
    label("Label4", 6360, 7080,  4575,  735, "Load Saved Game").in(comic(21.75)).colours(yellow, black).centred(),
    roundedFrame("Shape1",  600, 7080, 4575, 735, yellow),
    label("Label3",  600, 7080,  4575,  735, "New Game").in(comic(21.75)).colours(yellow, black).centred(),
    label("Label2",    0, 8160,  6015,  495, credits::kEmailAddress).in(comic(18)).colours(yellow, black),
};
// clang-format on
constexpr ControlTable title{S::Title, kTitle};
// New Game opens the login dialog over the title and leaves the title up; the dialog's OK hides
// the title later, and its Cancel returns to it untouched. Load Saved Game leaves for the saved
// games at once. Both handlers sit on the labels, which cover the same rectangles as the yellow
// frames Shape1 and Shape2.
constexpr Binding kTitleHandlers[] = {
    title.onClick("Label3").show(S::LoginDialog),                // New Game: the name first
    title.onClick("Label4").show(S::SavedGames).hide(S::Title),  // Load Saved Game
};
}  // namespace

// This is the only screen here with a left and top, used with StartPosition::Design; the others
// give neither. Its size of 8880 by 8595 matches the brand choice screen that the login's OK leads
// to.
extern const ScreenDef titleScreen{.id = S::Title,
                                   .name = "Form1",
                                   .caption = "Matfeud",
                                   .description = "Title screen",
                                   .back = black,
                                   .left = 60,
                                   .top = 345,
                                   .width = 8880,
                                   .height = 8595,
                                   .start = StartPosition::Design,
                                   .controls = kTitle,
                                   .bindings = kTitleHandlers};

// ---- Login dialog (frmLogin) ------------------------------------------------------------

namespace {
// clang-format off
constexpr ControlDef kLogin[] = {
    textBox("txtUserName", 2160, 135, 2325, 345).named("Your name"),
    button("cmdOK",      960, 600, 1140, 390, "OK").defaultButton(),
    button("cmdCancel", 2760, 600, 1140, 390, "Cancel").cancelButton(),
    label("lblLabels", 105, 150, 2040, 390, "Your Name:").in(arial(12)).colours(yellow, black),
};
// clang-format on
constexpr ControlTable login{S::LoginDialog, kLogin};
// Fails the build if the login table lacks the control that fields::kPlayerName names. The hubs
// take the player's name from that text box when they are created, so renaming or dropping
// txtUserName is caught here rather than at run time.
static_assert(login.holds(fields::kPlayerName));

// Cancel keeps what was typed: the dialog only hides.
constexpr Binding kLoginHandlers[] = {
    login.onClick("cmdOK").show(S::BrandChoice).hide(S::LoginDialog).hide(S::Title),
    login.onClick("cmdCancel").hide(S::LoginDialog),
};
}  // namespace

// A small dialog, 4620 by 1110, centred on the screen and not maximized. Because dialog is set,
// its window reports itself to screen readers as a dialog rather than a frame. Neither button
// unloads it, so a name typed once stays in txtUserName for the rest of the run.
extern const ScreenDef loginDialogScreen{.id = S::LoginDialog,
                                         .name = "frmLogin",
                                         .caption = "Please Enter Your Name",
                                         .description = "New game",
                                         .back = black,
                                         .width = 4620,
                                         .height = 1110,
                                         .start = StartPosition::CentreScreen,
                                         .maximized = false,
                                         .dialog = true,
                                         .controls = kLogin,
                                         .bindings = kLoginHandlers};

// ---- Brand choice (Form2) ---------------------------------------------------------------

namespace {
// clang-format off
constexpr ControlDef kBrandChoice[] = {
    picture("Picture2", 6840,  720, 4335, 3255, Image::SmackDownLogo).backColour(black),
    picture("Picture1",  720,  720, 4575, 3255, Image::RawLogo).backColour(black),
    label("Label6", 6480, 4080, 5175,  735, "Smackdown! Brand").in(arial(27.75)).colours(blue, black).bordered().centred(),
    label("Label5",  240, 4080, 5175,  735, "Raw Brand").in(arial(27.75)).colours(red, black).bordered().centred(),
    label("Label4", 3840,    0, 4095,  615, "Pick your Brand").in(arial(20.25)).colours(yellow, black).centred(),
    label("Label3", 4920, 8040, 1935,  735, "Back").in(arial(20.25)).colours(yellow, black).bordered().centred(),
    label("Label2", 6480, 4800, 5175, 3135, credits::kSmackDownBlurb).in(arial(20.25)).colours(yellow, black).bordered(),
    label("Label1",  240, 4800, 5175, 3135, credits::kRawBlurb).in(arial(20.25)).colours(yellow, black).bordered(),
};
// clang-format on
constexpr ControlTable brandChoice{S::BrandChoice, kBrandChoice};
// The brand is chosen by clicking a logo: Picture1 for Raw and Picture2 for SmackDown!. The brand
// name labels and blurbs under the logos have no handler, so screen readers hear the logos as
// buttons and the labels as plain text. Back unloads this screen instead of hiding it, so a later
// visit through the login's OK brings it up fresh.
constexpr Binding kBrandChoiceHandlers[] = {
    brandChoice.onClick("Picture1").show(S::RawHub).hide(S::BrandChoice),        // Raw
    brandChoice.onClick("Picture2").show(S::SmackDownHub).hide(S::BrandChoice),  // SmackDown!
    brandChoice.onClick("Label3").show(S::Title).unload(S::BrandChoice),         // Back
};
}  // namespace

// Shares its caption, Matfeud, with the title screen; its description, Brand choice, is what tells
// the two apart to a listener.
extern const ScreenDef brandChoiceScreen{.id = S::BrandChoice,
                                         .name = "Form2",
                                         .caption = "Matfeud",
                                         .description = "Brand choice",
                                         .back = black,
                                         .width = 8880,
                                         .height = 8595,
                                         .controls = kBrandChoice,
                                         .bindings = kBrandChoiceHandlers};

}  // namespace mf::screens
