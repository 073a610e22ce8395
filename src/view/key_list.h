// Every key the game answers to, in words: the one list that `matfeud --help`, the help
// window on F1, README.md's "Keys" table and the manual page's KEYS section all show.
// tests/view/key_list_test.cpp fails when README.md or dist/matfeud.6 list other keys.
//
// A new key is one more row here, then the same row in README.md and in the manual page
// (the test says what it expects). Keys are written as a player presses them; what they
// do starts in lower case and has no full stop, each place adding its own.
#pragma once

#include <cstdint>
#include <string_view>

namespace mf {

// The help window lists each group under its own heading.
enum class KeyGroup : std::uint8_t { Keyboard, Zoom, Contrast, Help, Quit };

struct KeyUse {
    KeyGroup group;
    std::string_view keys;  // no double quotes: the manual page takes them as its own
    std::string_view does;
};

// clang-format off
inline constexpr KeyUse kKeyUses[] = {
    {KeyGroup::Keyboard, "Tab and Shift+Tab",   "the next or the previous control, in reading order"},
    {KeyGroup::Keyboard, "Arrow keys",          "the nearest control in that direction"},
    {KeyGroup::Keyboard, "Enter or Space",      "click the control with the focus"},
    {KeyGroup::Keyboard, "Enter and Esc",       "OK and Cancel in \"Please Enter Your Name\""},
    {KeyGroup::Zoom,     "Ctrl+Plus or Ctrl+=", "zoom in"},
    {KeyGroup::Zoom,     "Ctrl+Minus",          "zoom out"},
    {KeyGroup::Zoom,     "Ctrl+0",              "back to 100%"},
    {KeyGroup::Contrast, "Ctrl+H",              "high contrast on or off"},
    {KeyGroup::Help,     "F1",                  "the help window; F1 or Esc closes it"},
    {KeyGroup::Quit,     "Ctrl+Q",              "quit, asking first once a game is under way, as the close box does"},
};
// clang-format on

constexpr bool keysHoldNoQuotes() {
    for (const KeyUse& k : kKeyUses)
        if (k.keys.find('"') != std::string_view::npos) return false;
    return true;
}
static_assert(keysHoldNoQuotes());

}  // namespace mf
