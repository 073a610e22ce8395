// Start-up: the splash screen, the title screen, the login dialog and the brand choice.
// The player's name lives in the login dialog's text box for the whole run; the hubs
// read it from there when they are created.
#include "core/game.h"
#include "screens/screens.h"
#include "shell/credits.h"

namespace mf::screens {

using namespace mf::colour;
using S = ScreenId;

// ---- Splash screen (Form21) -------------------------------------------------------------

namespace {
void splashTimer(Game& g) {
    g.setEnabled(S::Form21, "Timer1", false);  // first, so the timer ticks exactly once
    g.show(S::Form1);
    g.hide(S::Form21);
}

// clang-format off
constexpr ControlDef kSplash[] = {
    timer("Timer1", 2750),
    label("Label1", 2760, 2400, 6495, 3495, credits::kSplashCredit).in(arial(15.75)).colours(yellow, darkGrey).bordered().centred(),
};
// clang-format on
constexpr Binding kSplashHandlers[] = {onTimer("Timer1", splashTimer)};
}  // namespace

extern const ScreenDef form21{.id = S::Form21, .name = "Form21", .caption = "Form21", .back = black,
                              .width = 11565, .height = 8025, .controls = kSplash, .bindings = kSplashHandlers};

// ---- Title screen (Form1) ---------------------------------------------------------------

namespace {
void titleNewGame(Game& g) { g.show(S::frmLogin); }
void titleLoadSavedGame(Game& g) {
    g.show(S::Form9);
    g.hide(S::Form1);
}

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
constexpr Binding kTitleHandlers[] = {
    onClick("Label3", titleNewGame),
    onClick("Label4", titleLoadSavedGame),
};
}  // namespace

extern const ScreenDef form1{.id = S::Form1, .name = "Form1", .caption = "Matfeud", .back = black,
                             .left = 60, .top = 345, .width = 8880, .height = 8595,
                             .start = StartPosition::Design, .controls = kTitle, .bindings = kTitleHandlers};

// ---- Login dialog (frmLogin) ------------------------------------------------------------

namespace {
void loginOk(Game& g) {
    g.show(S::Form2);
    g.hide(S::frmLogin);
    g.hide(S::Form1);
}
void loginCancel(Game& g) { g.hide(S::frmLogin); }

// clang-format off
constexpr ControlDef kLogin[] = {
    textBox("txtUserName", 2160, 135, 2325, 345),
    button("cmdOK",      960, 600, 1140, 390, "OK").defaultButton(),
    button("cmdCancel", 2760, 600, 1140, 390, "Cancel").cancelButton(),
    label("lblLabels", 105, 150, 2040, 390, "Your Name:").in(arial(12)).colours(yellow, black),
};
// clang-format on
constexpr Binding kLoginHandlers[] = {
    onClick("cmdOK", loginOk),
    onClick("cmdCancel", loginCancel),
};
}  // namespace

extern const ScreenDef frmLogin{.id = S::frmLogin, .name = "frmLogin", .caption = "Please Enter Your Name",
                                .back = black, .width = 4620, .height = 1110,
                                .start = StartPosition::CentreScreen, .maximized = false, .dialog = true,
                                .controls = kLogin, .bindings = kLoginHandlers};

// ---- Brand choice (Form2) ---------------------------------------------------------------

namespace {
void pickRaw(Game& g) {
    g.show(S::Form3);
    g.hide(S::Form2);
}
void pickSmackDown(Game& g) {
    g.show(S::Form4);
    g.hide(S::Form2);
}
void brandBack(Game& g) {
    g.show(S::Form1);
    g.unload(S::Form2);
}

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
constexpr Binding kBrandChoiceHandlers[] = {
    onClick("Picture1", pickRaw),
    onClick("Picture2", pickSmackDown),
    onClick("Label3", brandBack),
};
}  // namespace

extern const ScreenDef form2{.id = S::Form2, .name = "Form2", .caption = "Matfeud", .back = black,
                             .width = 8880, .height = 8595, .controls = kBrandChoice,
                             .bindings = kBrandChoiceHandlers};

}  // namespace mf::screens
