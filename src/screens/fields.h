// The controls that hold a game's state and are reached from more than one file: each
// hub's balance, date, weekday and controller fields, the login dialog's name box that the
// hubs read, and the seven contender boxes. The save slots write and read them, the tests
// look at them, and the file of each table checks while it compiles that every name here
// is in its table as spelt.
#pragma once

#include "core/screen_def.h"
#include "screens/ids.h"

namespace mf::fields {

struct Hub {
    ControlRef balance, date, weekday, controller;
};
inline constexpr Hub kRawHub{{ScreenId::RawHub, "Label10"},
                             {ScreenId::RawHub, "DateLabel"},
                             {ScreenId::RawHub, "DayLabel"},
                             {ScreenId::RawHub, "Label15"}};
// The SmackDown! hub's weekday field has always been spelt with a small l.
inline constexpr Hub kSmackDownHub{{ScreenId::SmackDownHub, "Label10"},
                                   {ScreenId::SmackDownHub, "DateLabel"},
                                   {ScreenId::SmackDownHub, "Daylabel"},
                                   {ScreenId::SmackDownHub, "Label15"}};

// What the player typed as a name; a hub takes it as its controller when it is created.
inline constexpr ControlRef kPlayerName{ScreenId::LoginDialog, "txtUserName"};

// The No.1 contenders the player types in, by title. Each brand has boxes only for the
// titles it carries.
namespace contender {
inline constexpr ControlRef kRawUndisputed{ScreenId::RawContenders, "Text1"};
inline constexpr ControlRef kRawIntercontinental{ScreenId::RawContenders, "Text2"};
inline constexpr ControlRef kRawEuropean{ScreenId::RawContenders, "Text3"};
inline constexpr ControlRef kRawHardcore{ScreenId::RawContenders, "Text4"};
inline constexpr ControlRef kSmackDownUndisputed{ScreenId::SmackDownContenders, "Text1"};
inline constexpr ControlRef kSmackDownCruiserweight{ScreenId::SmackDownContenders, "Text5"};
inline constexpr ControlRef kSmackDownTagTeam{ScreenId::SmackDownContenders, "Text6"};
}  // namespace contender

}  // namespace mf::fields
