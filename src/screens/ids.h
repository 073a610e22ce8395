// Every screen of the game. A screen keeps the name it was designed under (the name of its
// window and of its lines in the tables' dump); the comment says what it is.
#pragma once

#include <cstdint>

namespace mf {

enum class ScreenId : std::uint8_t {
    Form1,     // title: New Game, Load Saved Game
    Form2,     // brand choice
    Form3,     // Raw hub
    Form4,     // SmackDown! hub
    Form5,     // Raw roster on one page, opened from the SmackDown! hub
    Form6,     // SmackDown! No.1 contenders
    Form7,     // Raw No.1 contenders
    Form9,     // saved games
    Form10,    // Raw roster, page 1
    Form11,    // Raw roster, page 2
    Form12,    // SmackDown! roster, page 1
    Form13,    // SmackDown! roster, page 2
    Form14,    // Raw roster, page 3
    Form15,    // SmackDown! roster, page 3
    Form16,    // Raw champions
    Form17,    // SmackDown! champions
    Form18,    // Raw event choice
    Form19,    // SmackDown! event choice
    Form20,    // pay-per-view
    Form21,    // splash screen, where the game starts
    Form22,    // Raw show: this week's venue
    Form23,    // match booking
    Form24,    // SmackDown! show: this week's venue
    frmLogin,  // login dialog: the player's name
    Count
};
constexpr int kScreenCount = static_cast<int>(ScreenId::Count);

}  // namespace mf
