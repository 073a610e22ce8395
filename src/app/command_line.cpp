/*
 * Reads the game's command line before Qt starts, keeping the game's own options and stepping over
 * Qt's, and words what the game prints: arguments quoted as a shell would read them, help,
 * version, and the line shown when no display opens. readCommandLine fills a CommandLine;
 * DisplayGuard keeps a copy of it in a file-level variable so that holdBack can pass it to
 * noDisplayLine when Qt fails fatally. Until disarm(), holdBack buffers every other Qt message in
 * `held`; disarm() restores the previous handler and replays the buffer in order.
 */
#include "app/command_line.h"

#include "view/key_list.h"

#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#ifndef MATFEUD_VERSION
#error "the build names the version"
#endif

namespace mf {

namespace {
// Qt's own options, with one dash or two, which Qt takes off the command line itself: those
// of the application, of the platform and of the X platform plug-in.
constexpr std::string_view kQtOptionsWithValue[] = {"platform",      "platformpluginpath",
                                                    "platformtheme", "plugin",
                                                    "qmljsdebugger", "qwindowgeometry",
                                                    "qwindowicon",   "qwindowtitle",
                                                    "session",       "display",
                                                    "geometry",      "title",
                                                    "icon",          "name",
                                                    "visual",        "style",
                                                    "stylesheet"};
// Those that Qt also takes as -name=value, in one argument.
constexpr std::string_view kQtOptionsJoined[] = {"style", "stylesheet", "qmljsdebugger"};
// Qt options that take no value; each is skipped on its own.
constexpr std::string_view kQtFlags[] = {"reverse", "widgetcount", "nograb", "dograb", "testability"};

// An exact-match linear search over one of the small tables above.
template <std::size_t N>
bool among(std::string_view name, const std::string_view (&names)[N]) {
    for (std::string_view n : names)
        if (n == name) return true;
    return false;
}
}  // namespace

std::string quoted(std::string_view arg) {
    // Printable ASCII and whole UTF-8 characters stand as they are; anything else, which a
    // terminal could act on or show as garbage, is written as the shell would escape it.
    std::string plain;
    bool escaped = false;
    // Writes one byte as \xHH with lowercase digits, so 0x1B becomes \x1b.
    const auto hex = [](unsigned char b) {
        static constexpr char kDigits[] = "0123456789abcdef";
        return std::string{'\\', 'x', kDigits[b >> 4], kDigits[b & 15]};
    };
    const QByteArrayView bytes(arg.data(), static_cast<qsizetype>(arg.size()));
    for (std::size_t i = 0; i < arg.size();) {
        const auto b = static_cast<unsigned char>(arg[i]);
        // Control bytes and DEL force the $'...' form.
        if (b < 0x20 || b == 0x7F) {
            plain += hex(b);
            escaped = true;
            ++i;
        } else if (b == '\'' || b == '\\') {
            plain += '\\';
            plain += static_cast<char>(b);
            ++i;
        } else if (b < 0x80) {
            plain += static_cast<char>(b);
            ++i;
        } else {
            // The longest valid UTF-8 character starting here, if any.
            std::size_t n = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
            // Near the end of the string a truncated character is tested with only the bytes there
            // are, so it fails and is escaped.
            n = std::min(n, arg.size() - i);
            const QByteArrayView piece = bytes.sliced(static_cast<qsizetype>(i), static_cast<qsizetype>(n));
            const QString c = QString::fromUtf8(piece);
            // Invalid bytes come back as U+FFFD, which differs from them.
            const bool whole = c.size() >= 1 && c.toUtf8() == piece && c.at(0).category() != QChar::Other_Control &&
                               c.at(0).category() != QChar::Other_Format;
            if (whole) plain += arg.substr(i, n);
            else plain += hex(b);
            escaped = escaped || !whole;
            // On failure only the lead byte is escaped, and the next byte is examined afresh.
            i += whole ? n : 1;
        }
    }
    // Escapes are read as such only in $'...'; without any, '...' holds a quote as '\''.
    if (escaped) return "$'" + plain + "'";
    // Each quote becomes '\'', so it's is written as 'it'\''s'.
    std::string simple = "'";
    for (const char c : arg) simple += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return simple + "'";
}

// Arguments are read left to right, and the first refusal returns at once. An unknown option
// before --help is therefore refused, and --help is never seen.
CommandLine readCommandLine(int argc, const char* const* argv) {
    CommandLine out;
    // Marks `out` as refused and returns a copy that still holds anything read so far.
    const auto refuse = [&out](std::string why) {
        out.action = CommandLine::Action::Refuse;
        out.refusal = std::move(why);
        return out;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Help and Version return a fresh result, so an earlier --high-contrast is dropped.
        if (arg == "--help" || arg == "-h") return CommandLine{CommandLine::Action::Help, {}, {}, {}, {}};
        if (arg == "--version") return CommandLine{CommandLine::Action::Version, {}, {}, {}, {}};
        if (arg == "--high-contrast") out.highContrast = true;
        else if (arg == "--no-high-contrast") out.highContrast = false;
        else if (arg.size() < 2 || arg[0] != '-') return refuse("unexpected argument " + quoted(arg));
        else {
            // One dash or two read alike, so -platform and --platform are the same option.
            const std::string_view name = arg.substr(arg.starts_with("--") ? 2 : 1);
            if (among(name, kQtFlags)) continue;
            const std::size_t equals = name.find('=');
            // Only the listed options may be joined with '='; -platform=xcb is refused as an
            // unknown option.
            if (equals != std::string_view::npos && among(name.substr(0, equals), kQtOptionsJoined)) continue;
            if (!among(name, kQtOptionsWithValue)) return refuse("unknown option " + quoted(arg));
            // The value is the next argument, taken even when it starts with a dash.
            if (++i == argc) return refuse("option " + quoted(arg) + " needs a value");
            // Only these two values are kept, for noDisplayLine; if one is repeated, the later
            // value wins.
            if (name == "display") out.display = argv[i];
            if (name == "platform") out.platform = argv[i];
        }
    }
    return out;
}

namespace {
// The keys in two columns; keys too long for theirs have their own line.
std::string keyLines() {
    // The keys column is padded to 23 characters. Keys of 22 characters or more break the line and
    // indent the description by 23 spaces, which keeps at least two spaces of gap.
    constexpr std::size_t kColumn = 23;
    std::string out;
    for (const KeyUse& k : kKeyUses) {
        std::string keys = "  " + std::string(k.keys);
        keys += keys.size() + 2 > kColumn ? "\n" + std::string(kColumn, ' ') : std::string(kColumn - keys.size(), ' ');
        out += keys + std::string(k.does) + "\n";
    }
    return out;
}
}  // namespace

// The save locations described depend on whether the build is for Windows.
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
           "Keys:\n" +
           keyLines() +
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

int printAll(const std::string& text) {
    // A full disk or a closed output shows only when the buffer is flushed.
    errno = 0;
    if (std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0 && !std::ferror(stdout)) return 0;
    const int error = errno;
    std::fprintf(stderr, "matfeud: write error%s%s\n", error ? ": " : "", error ? std::strerror(error) : "");
    return 1;
}

std::string versionText() { return "matfeud " MATFEUD_VERSION "\n"; }

std::string noDisplayLine(const CommandLine& asked, std::string_view qtSaid) {
    // The platform Qt was asked for: by -platform, or else by QT_QPA_PLATFORM, up to any
    // ':' that gives it options.
    const char* env = std::getenv("QT_QPA_PLATFORM");
    // -platform takes precedence over QT_QPA_PLATFORM; with neither, the platform is empty.
    std::string platform = asked.platform ? *asked.platform : env ? env : "";
    // "xcb:foo" becomes "xcb"; without a ':' the whole name stays.
    platform = platform.substr(0, platform.find(':'));
    // Qt names the plug-ins it has when it has none of the name asked for.
    constexpr std::string_view kAvailable = "Available platform plugins are: ";
    const std::size_t list = qtSaid.find(kAvailable);
    // If Qt found the plug-in but could not load it, the message falls through to the display case
    // instead.
    const bool found = qtSaid.find("even though it was found") != std::string_view::npos;
    if (!platform.empty() && !found && list != std::string_view::npos) {
        std::string_view names = qtSaid.substr(list + kAvailable.size());
        // The list ends at the first '.' or newline in Qt's text.
        names = names.substr(0, names.find_first_of(".\n"));
        return "matfeud: Qt has no platform called " + quoted(platform) + " (" +
               (asked.platform ? "-platform" : "QT_QPA_PLATFORM") + "); it has " + std::string(names) + "\n";
    }
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const auto set = [](const char* v) { return v && *v; };
    std::string named;
    if (asked.display) named = "-display " + quoted(*asked.display);
    else {
        // Reached only when neither -display nor a non-empty variable names a display.
        if (!set(x) && !set(wayland))
            return "matfeud: no display to open: neither DISPLAY nor WAYLAND_DISPLAY is set; "
                   "start the game from a desktop session\n";
        // When both variables are set, both are named, Wayland first.
        if (set(wayland)) named += "WAYLAND_DISPLAY=" + quoted(wayland);
        if (set(x)) named += (named.empty() ? "" : ", ") + std::string("DISPLAY=") + quoted(x);
    }
    return "matfeud: cannot open the display (" + named +
           "); check that the X server or Wayland compositor is running and lets you in\n";
}

// ---- Display guard ----------------------------------------------------------------------

namespace {
// holdBack is a plain function pointer and carries no state, so it reads the command line from
// here.
CommandLine asked;

struct Held {
    QtMsgType type;
    std::string category, file, function;
    int line;
    QString text;
};
// Null while no guard is armed; holdBack is installed only while this is set.
std::vector<Held>* held = nullptr;
QtMessageHandler usual = nullptr;

void holdBack(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    // _Exit ends the game without running destructors, so the held messages are never shown.
    if (type == QtFatalMsg) {
        // The only fatal error while the application is made: no platform could be opened.
        const std::string line = noDisplayLine(asked, text.toStdString());
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::_Exit(1);
    }
    // Context strings are copied into std::string for replay, and a null context string becomes
    // empty.
    held->push_back({type, context.category ? context.category : "", context.file ? context.file : "",
                     context.function ? context.function : "", context.line, text});
}
}  // namespace

DisplayGuard::DisplayGuard(const CommandLine& command) {
    asked = command;
    held = new std::vector<Held>;
    // The previous handler is kept; null means Qt's default output.
    usual = qInstallMessageHandler(holdBack);
}

void DisplayGuard::disarm() {
    // A second call, or the destructor after an explicit disarm(), does nothing.
    if (!held) return;
    // The handler is restored before replay so that replayed messages go out rather than back into
    // the buffer.
    qInstallMessageHandler(usual);
    for (const Held& h : *held) {
        const QMessageLogContext context(h.file.c_str(), h.line, h.function.c_str(), h.category.c_str());
        // With no previous handler, qt_message_output takes the message as Qt would by default.
        if (usual) usual(h.type, context, h.text);
        else qt_message_output(h.type, context, h.text);
    }
    delete held;
    held = nullptr;
}

}  // namespace mf
