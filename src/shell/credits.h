// The game's own words on the start-up screens: who made it, how to reach them, and the
// two brand blurbs. Every person and address here is invented for the game.
#pragma once

#include <string_view>

namespace mf::credits {

// The 279 leading spaces wrap like words and push the credit about four lines down.
inline constexpr std::string_view kSplashCredit =
    "                                                                                                    "
    "                                                                                                    "
    "                                                                               "
    "Made by Tamsin Okonkwo-Reyes and Dario Feldspar. It is unofficial and should not be sold for any price.";

inline constexpr std::string_view kEmailAddress = "E-mail: matfeud@example.com";
inline constexpr std::string_view kWebAddress = "www.example.org/matfeud";

inline constexpr std::string_view kRawBlurb =
    "Take control of Raw for owner Victor Stanhope and lead Brick Calloway, Dex Marlowe and the Iron Prophet into glory!!!!";
inline constexpr std::string_view kSmackDownBlurb =
    "Take control of Smackdown! for owner Celia Vance and push Rico Tempest, Jax Holloway and Nova Quill to the top now!!!!";

}  // namespace mf::credits
