// What the game is asked on its command line, read before anything needs a display, and
// the one line it says when no display can be opened.
#pragma once

#include <optional>
#include <string>

namespace mf {

struct CommandLine {
    enum class Action { Play, Help, Version, Refuse };
    Action action = Action::Play;
    std::optional<bool> highContrast;  // --high-contrast or --no-high-contrast, the last one given
    std::string refusal;               // for Refuse: what was wrong, for the player to read
};

// Our options, and Qt's own (-platform, -style, ...), which are left for Qt to take.
CommandLine readCommandLine(int argc, const char* const* argv);

std::string helpText();

// On Windows, where matfeud.exe has no console of its own: what the game prints goes to
// the console window it was started from, unless it is sent elsewhere already (a file, a
// pipe). Does nothing on other platforms.
void printToStartingConsole();
std::string versionText();

// Until disarm(), Qt's messages are held back; should Qt fail to open any display, the
// player reads one plain line saying so and what to check, and the game ends with 1,
// instead of Qt's text about platform plugins.
class DisplayGuard {
public:
    DisplayGuard();
    ~DisplayGuard() { disarm(); }
    DisplayGuard(const DisplayGuard&) = delete;
    DisplayGuard& operator=(const DisplayGuard&) = delete;
    void disarm();  // hands what was held back to Qt's usual output
};

std::string noDisplayLine();

}  // namespace mf
