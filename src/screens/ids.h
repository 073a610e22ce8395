// Every screen of the game, named for what it is. Each screen's definition keeps the
// name it was designed under (ScreenDef::name, given in the comment): it names the
// screen's window and its lines in the tables' dump.
#pragma once

#include <cstdint>

namespace mf {

enum class ScreenId : std::uint8_t {
    Title,                 // Form1: title, with New Game and Load Saved Game
    BrandChoice,           // Form2: brand choice
    RawHub,                // Form3: Raw hub
    SmackDownHub,          // Form4: SmackDown! hub
    RawRosterOnePage,      // Form5: Raw roster on one page, opened from the SmackDown! hub
    SmackDownContenders,   // Form6: SmackDown! No.1 contenders
    RawContenders,         // Form7: Raw No.1 contenders
    SavedGames,            // Form9: saved games
    RawRosterPage1,        // Form10: Raw roster, page 1
    RawRosterPage2,        // Form11: Raw roster, page 2
    SmackDownRosterPage1,  // Form12: SmackDown! roster, page 1
    SmackDownRosterPage2,  // Form13: SmackDown! roster, page 2
    RawRosterPage3,        // Form14: Raw roster, page 3
    SmackDownRosterPage3,  // Form15: SmackDown! roster, page 3
    RawChampions,          // Form16: Raw champions
    SmackDownChampions,    // Form17: SmackDown! champions
    RawEventChoice,        // Form18: Raw event choice
    SmackDownEventChoice,  // Form19: SmackDown! event choice
    PayPerView,            // Form20: pay-per-view
    Splash,                // Form21: splash screen, where the game starts
    RawShow,               // Form22: Raw show, with this week's venue
    MatchBooking,          // Form23: match booking
    SmackDownShow,         // Form24: SmackDown! show, with this week's venue
    LoginDialog,           // frmLogin: login dialog, for the player's name
    Count
};
constexpr int kScreenCount = static_cast<int>(ScreenId::Count);

}  // namespace mf
