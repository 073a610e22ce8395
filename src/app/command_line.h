// What the game is asked on its command line, read before anything needs a display, and
// the one line it says when no display can be opened.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace mf {

struct CommandLine {
    enum class Action { Play, Help, Version, Refuse };
    Action action = Action::Play;
    std::optional<bool> highContrast;              // --high-contrast or --no-high-contrast, the last one given
    std::string refusal;                           // for Refuse: what was wrong, for the player to read
    std::optional<std::string> display, platform;  // Qt's -display and -platform, as given
};

// An argument as a message names it: in single quotes, with whatever a terminal could act
// on (escape sequences, control codes, bytes that are no UTF-8) written as \xHH within
// $'...', as a shell would read it back.
std::string quoted(std::string_view arg);

// Our options, and Qt's own (-platform, -style, ...), which are left for Qt to take.
CommandLine readCommandLine(int argc, const char* const* argv);

std::string helpText();
std::string versionText();

// Writes text to stdout whole: 0, or 1 after a line on stderr when it could not be written
// (a full disk, a closed output), as GNU tools do.
int printAll(const std::string& text);

// On Windows, where matfeud.exe has no console of its own: what the game prints goes to
// the console window it was started from, unless it is sent elsewhere already (a file, a
// pipe). Does nothing on other platforms.
void printToStartingConsole();

// Until disarm(), Qt's messages are held back; should Qt fail to open any display, the
// player reads one plain line saying so and what to check, and the game ends with 1,
// instead of Qt's text about platform plugins.
class DisplayGuard {
public:
    explicit DisplayGuard(const CommandLine& asked);
    ~DisplayGuard() { disarm(); }
    DisplayGuard(const DisplayGuard&) = delete;
    DisplayGuard& operator=(const DisplayGuard&) = delete;
    void disarm();  // hands what was held back to Qt's usual output
};

// Why Qt could not start, for the player: a platform asked for (-platform, QT_QPA_PLATFORM)
// that Qt does not have, as Qt's fatal message qtSaid tells, or else the display that could
// not be opened (-display, or the environment's).
std::string noDisplayLine(const CommandLine& asked, std::string_view qtSaid);

}  // namespace mf
