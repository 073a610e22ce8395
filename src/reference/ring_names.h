// Every wrestler's ring name, written once. The roster pages and the champions screens
// all take their names from here, so a wrestler reads the same wherever he appears.
// All of these people are invented for the game.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace mf::ring {

// The twelve names of one roster page, top row first.
using Page = std::array<std::string_view, 12>;

// Row n (counted from 1, as the pages count them) of a page.
constexpr std::string_view at(const Page& page, std::size_t row) { return page.at(row - 1); }

// clang-format off
inline constexpr Page kRawPage1 = {
    "Brick Calloway",       "Dex Marlowe",          "The Iron Prophet",     "Thaddeus Quarrel",
    "Monty Vexley",         "Slate Harrowgate",     "Quinton Brakefield",   "Lazlo Pennywhistle",
    "Gus Tumbleweed",       "Orrin Blackspur",      "The Copper Baron",     "Kip Ravensworth",
};
inline constexpr Page kRawPage2 = {
    "Duke Fenwright",       "Ansel Grimsby",        "Tobias Wrenfield",     "Marek Stonecroft",
    "Hollis Mudgett",       "Ezra Flintlock",       "Bastian Dunmore",      "Cyrus Ashgrove",
    "Scrap Hargreave",      "Wendell Frostbyte",    "Lucan Dray",           "Percival Hobnail",
};
inline constexpr Page kRawPage3 = {
    "Fergus Ironside",      "The Velvet Hammer",    "Sterling Mothwick",    "Bram Coldwater",
    "Ignatius Pike",        "Rufus Kettleby",       "Otto Brambleton",      "Caspian Drake",
    "Hector Marchbank",     "Silas Grindle",        "The Lantern Ghost",    "Mortimer Haze",
};
// The Undisputed champion wrestles on both brands: he heads both first pages.
inline constexpr Page kSmackDownPage1 = {
    at(kRawPage1, 1),       "Rico Tempest",         "Jax Holloway",         "Nova Quill",
    "Zeke Umberfield",      "Dorian Vesper",        "Flint Castellane",     "The Gravel Monk",
    "Leopold Sparrowhawk",  "Cal Brightwater",      "Rafe Tumbril",         "Jasper Knotwood",
};
inline constexpr Page kSmackDownPage2 = {
    "Alaric Stormcroft",    "Tiber Mossgrave",      "Lionel Ashcombe",      "Vito Crumley",
    "Barnaby Thistlewood",  "Dante Whitlock",       "Pip Featherstone",     "Magnus Orchard",
    "Crispin Vale",         "Gideon Larkspur",      "Boone Hatchard",       "The Hollow Saint",
};
inline constexpr Page kSmackDownPage3 = {
    "Ivor Pendragon",       "Rocco Delacroix",      "Thorne Gallowglass",   "Ulric Fenn",
    "Moses Cragg",          "Wolfgang Tidewell",    "Emrys Brookhurst",     "Finnick Sloane",
    "The Midnight Tinker",  "Archer Wyndham",       "Garrick Pumice",       "Benedikt Oakhollow",
};
// clang-format on

// A tag team's billing: two ring names of one page joined by " & ", built at compile time
// so the pair always matches the roster rows.
template <const Page& P, std::size_t RowA, std::size_t RowB>
struct TagTeam {
private:
    static constexpr std::string_view kA = at(P, RowA), kB = at(P, RowB), kAnd = " & ";
    static constexpr auto kChars = [] {
        std::array<char, kA.size() + kAnd.size() + kB.size()> out{};
        std::size_t i = 0;
        for (const std::string_view part : {kA, kAnd, kB})
            for (const char c : part) out[i++] = c;
        return out;
    }();

public:
    static constexpr std::string_view text{kChars.data(), kChars.size()};
};

// The title holders, each tied to the roster row that carries his name.
inline constexpr std::string_view kUndisputedChampion = at(kRawPage1, 1);
inline constexpr std::string_view kIntercontinentalChampion = at(kRawPage2, 1);
inline constexpr std::string_view kEuropeanChampion = at(kRawPage2, 6);
inline constexpr std::string_view kHardcoreChampion = at(kRawPage2, 9);
inline constexpr std::string_view kCruiserweightChampion = at(kSmackDownPage2, 7);
inline constexpr std::string_view kTagTeamChampions = TagTeam<kSmackDownPage2, 2, 3>::text;

}  // namespace mf::ring
