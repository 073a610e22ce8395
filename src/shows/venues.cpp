/*
 * Turns one uniform value into a venue. drawVenue reseeds and draws, venuePosition clamps the
 * value to a position from 1 to 26, and venueAt reads that entry, throwing out_of_range for any
 * other position.
 */
#include "shows/venues.h"

#include "core/game.h"

#include <cmath>
#include <stdexcept>

namespace mf {

int venuePosition(double r) {
    constexpr int count = static_cast<int>(kVenues.size());
    if (!(r > 0.0)) return 1;  // also NaN
    if (r >= 1.0) return count;
    // For example, r = 0.5 gives floor(13) + 1 = 14, which is index 13.
    const int k = static_cast<int>(std::floor(count * r)) + 1;
    return k > count ? count : k;  // a value a hair under 1 can round 26 r up to 26
}

std::string_view venueAt(int position) {
    if (position < 1 || position > static_cast<int>(kVenues.size()))
        throw std::out_of_range("venue position " + std::to_string(position));
    return kVenues[static_cast<std::size_t>(position - 1)];
}

std::string_view drawVenue(Game& g) {
    g.platform().reseedRandom();
    const double r = g.platform().nextUniform();
    return venueAt(venuePosition(r));
}

}  // namespace mf
