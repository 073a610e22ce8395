// Where the weekly shows take place: a fixed list of 26 venues and the draw that picks one.
#pragma once

#include <array>
#include <string_view>

namespace mf {

class Game;

// Positions 1 to 26 are indexes 0 to 25. The names are shown exactly as written here.
constexpr std::array<std::string_view, 26> kVenues = {
    "Ohio",          "Texas",        "New York",     "Washington DC",  "Nashville",      "Virginia", "Toronto",
    "Los Angelas",   "South Dekota", "North Dekota", "North Carolina", "South Carolina", "Alabama",  "Colorado",
    "Massachusetts", "Connecticut",  "Minnesota",    "Louisiana",      "Chicago",        "Florida",  "Edmonton",
    "Winnipeg",      "Calgary",      "Idaho",        "Mississippi",    "Alaska",
};

// The position, 1 to 26, for a uniform value 0 <= r < 1: floor(26 r) + 1. Values outside
// that range (1.0 from a generator that rounds up, or anything stranger) are held to the
// nearest end, so no value can pick a position past the list.
int venuePosition(double r);

// The venue at a position from 1 to 26.
std::string_view venueAt(int position);

// Reseeds the random service from the clock, takes one value and returns its venue.
std::string_view drawVenue(Game& g);

}  // namespace mf
