#include "app/command_line.h"

#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <utility>
#include <vector>

#ifndef MATFEUD_VERSION
#error "the build names the version"
#endif

namespace mf {

namespace {
// Qt's own options, with one dash or two, which Qt takes off the command line itself.
constexpr std::string_view kQtOptionsWithValue[] = {
    "platform",    "platformpluginpath", "platformtheme", "plugin",  "qmljsdebugger", "qwindowgeometry",
    "qwindowicon", "qwindowtitle",       "session",       "display", "geometry",      "style",
    "stylesheet"};
constexpr std::string_view kQtFlags[] = {"reverse", "widgetcount", "nograb", "dograb"};

template <std::size_t N>
bool among(std::string_view name, const std::string_view (&names)[N]) {
    for (std::string_view n : names)
        if (n == name) return true;
    return false;
}
}  // namespace

CommandLine readCommandLine(int argc, const char* const* argv) {
    CommandLine out;
    const auto refuse = [&out](std::string why) {
        out.action = CommandLine::Action::Refuse;
        out.refusal = std::move(why);
        return out;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") return CommandLine{CommandLine::Action::Help, {}, {}};
        if (arg == "--version") return CommandLine{CommandLine::Action::Version, {}, {}};
        if (arg == "--high-contrast") out.highContrast = true;
        else if (arg == "--no-high-contrast") out.highContrast = false;
        else if (arg.size() < 2 || arg[0] != '-') return refuse("unexpected argument '" + std::string(arg) + "'");
        else {
            const std::string_view name = arg.substr(arg.starts_with("--") ? 2 : 1);
            if (among(name, kQtFlags)) continue;
            if (!among(name, kQtOptionsWithValue)) return refuse("unknown option '" + std::string(arg) + "'");
            if (++i == argc) return refuse("option '" + std::string(arg) + "' needs a value");
        }
    }
    return out;
}

std::string helpText() {
    return "Usage: matfeud [OPTION]...\n"
           "Run a professional-wrestling promotion with two brands, Raw and SmackDown!.\n"
           "\n"
           "Options:\n"
           "  --high-contrast     light text on black at 7:1 or more; kept for later starts\n"
           "  --no-high-contrast  the designed colours again; kept for later starts\n"
           "  --help              show this help and exit\n"
           "  --version           show the version and exit\n"
           "Qt's own options, such as -platform wayland, work as usual.\n"
           "\n"
           "Keys, on every screen:\n"
           "  F1                  help: these keys and where the saves live\n"
           "  Tab, Shift+Tab      the next or previous control, in reading order\n"
           "  arrow keys          the nearest control in that direction\n"
           "  Enter, Space        click the control with the focus\n"
           "  Ctrl+Plus, Ctrl+Minus, Ctrl+0   zoom in, out, back to 100%\n"
           "  Ctrl+H              high contrast on or off\n"
           "\n"
#ifdef _WIN32
           "Saves: slot 1 beside matfeud.exe when that folder can be written (and is not under\n"
           "Program Files), otherwise in %LOCALAPPDATA%\\matfeud; slots 2 and 3 in c:\\matfeud,\n"
           "made when missing, or in %LOCALAPPDATA%\\matfeud when it cannot be made.\n"
           "Zoom and contrast are kept in %LOCALAPPDATA%\\matfeud\\matfeud.conf.\n";
#else
           "Saves: slot 1 beside the program when that folder is the player's own (owned and\n"
           "writable, and not a system folder), otherwise with slots 2 and 3 in\n"
           "~/.local/share/matfeud ($XDG_DATA_HOME/matfeud when set).\n"
           "Zoom and contrast are kept in ~/.config/matfeud/matfeud.conf\n"
           "($XDG_CONFIG_HOME/matfeud/matfeud.conf when set).\n";
#endif
}

#ifndef _WIN32  // Windows: windows_console.cpp
void printToStartingConsole() {}
#endif

std::string versionText() { return "matfeud " MATFEUD_VERSION "\n"; }

std::string noDisplayLine() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const auto set = [](const char* v) { return v && *v; };
    if (!set(x) && !set(wayland))
        return "matfeud: no display to open: neither DISPLAY nor WAYLAND_DISPLAY is set; "
               "start the game from a desktop session\n";
    std::string named;
    if (set(wayland)) named += std::string("WAYLAND_DISPLAY=") + wayland;
    if (set(x)) named += (named.empty() ? "" : ", ") + std::string("DISPLAY=") + x;
    return "matfeud: cannot open the display (" + named +
           "); check that the X server or Wayland compositor is running and lets you in\n";
}

// ---- Display guard ----------------------------------------------------------------------

namespace {
struct Held {
    QtMsgType type;
    std::string category, file, function;
    int line;
    QString text;
};
std::vector<Held>* held = nullptr;
QtMessageHandler usual = nullptr;

void holdBack(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        // The only fatal error while the application is made: no platform could be opened.
        const std::string line = noDisplayLine();
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::_Exit(1);
    }
    held->push_back({type, context.category ? context.category : "", context.file ? context.file : "",
                     context.function ? context.function : "", context.line, text});
}
}  // namespace

DisplayGuard::DisplayGuard() {
    held = new std::vector<Held>;
    usual = qInstallMessageHandler(holdBack);
}

void DisplayGuard::disarm() {
    if (!held) return;
    qInstallMessageHandler(usual);
    for (const Held& h : *held) {
        const QMessageLogContext context(h.file.c_str(), h.line, h.function.c_str(), h.category.c_str());
        if (usual) usual(h.type, context, h.text);
        else qt_message_output(h.type, context, h.text);
    }
    delete held;
    held = nullptr;
}

}  // namespace mf
