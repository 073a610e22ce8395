// Screen definitions: immutable tables that describe a window and its controls.
//
// A screen is created from its definition on first touch and returns to it when
// unloaded, so nothing ever writes into these tables. Geometry is in twips
// (1440 to the inch, 15 to a pixel at 96 DPI), exactly as the screens were designed.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

class QString;

namespace mf {

class Game;

// The screens a game defines; the game lists its own (screens/ids.h). The host knows them
// only as numbers from 0 up.
enum class ScreenId : std::uint8_t;

using Rgb = std::int32_t;
constexpr Rgb kNoColour = -1;  // use the platform's own colour
namespace colour {
constexpr Rgb black = 0x000000, white = 0xFFFFFF, yellow = 0xFFFF00, darkGrey = 0x404040, grey = 0x808080,
              lightGrey = 0xC0C0C0, red = 0xFF0000, blue = 0x0000FF;
}

enum class ControlKind : std::uint8_t { Label, Button, TextBox, Picture, Line, Shape, Timer };
enum class Align : std::uint8_t { Left, Right, Centre };
enum class Image : std::uint8_t { None, Title, RawLogo, SmackDownLogo, Banner };
enum class StartPosition : std::uint8_t { Design, CentreScreen, PlatformDefault };
enum class Event : std::uint8_t { Click, Load, Timer };

struct Font {
    std::string_view face;  // empty: the platform's default font
    double points = 0;      // exact, fractional sizes such as 21.75 included
    bool bold = false;
};
constexpr Font arial(double points, bool bold = false) { return {"Arial", points, bold}; }
constexpr Font comic(double points, bool bold = false) { return {"Comic Sans MS", points, bold}; }
constexpr bool kBold = true;

struct ControlDef {
    ControlKind kind{};
    std::string_view name;
    int left = 0, top = 0, width = 0, height = 0;  // lines: x1, y1, x2, y2
    std::string_view text;                         // caption or text, UTF-8
    Font font{};
    Rgb fore = kNoColour;
    Rgb back = kNoColour;
    bool border = false;
    Align align = Align::Left;
    bool visible = true;
    bool locked = false;
    bool isDefault = false;
    bool isCancel = false;
    Image image = Image::None;
    bool autoSize = false;
    int penWidth = 1;                 // lines, in pixels
    int interval = 0;                 // timers, in milliseconds
    bool enabled = true;              // timers
    int tabIndex = -1;                // keyboard order; -1 keeps definition order
    std::string_view accessibleName;  // what a screen reader calls the control; empty: its caption
    bool noAction = false;            // drawn as an entry of its menu, with nothing behind it yet

    // Modifiers for readable tables: label(...).in(arial(18)).colours(yellow, darkGrey).bordered()
    // One line each, so they read as a list.
    // clang-format off
    constexpr ControlDef in(Font f) const { auto c = *this; c.font = f; return c; }
    constexpr ControlDef colours(Rgb f, Rgb b) const { auto c = *this; c.fore = f; c.back = b; return c; }
    constexpr ControlDef foreColour(Rgb f) const { auto c = *this; c.fore = f; return c; }
    constexpr ControlDef backColour(Rgb b) const { auto c = *this; c.back = b; return c; }
    constexpr ControlDef bordered() const { auto c = *this; c.border = true; return c; }
    constexpr ControlDef centred() const { auto c = *this; c.align = Align::Centre; return c; }
    constexpr ControlDef rightAligned() const { auto c = *this; c.align = Align::Right; return c; }
    constexpr ControlDef hidden() const { auto c = *this; c.visible = false; return c; }
    constexpr ControlDef readOnly() const { auto c = *this; c.locked = true; return c; }
    constexpr ControlDef defaultButton() const { auto c = *this; c.isDefault = true; return c; }
    constexpr ControlDef cancelButton() const { auto c = *this; c.isCancel = true; return c; }
    constexpr ControlDef autoSized() const { auto c = *this; c.autoSize = true; return c; }
    constexpr ControlDef pen(int px) const { auto c = *this; c.penWidth = px; return c; }
    constexpr ControlDef tab(int index) const { auto c = *this; c.tabIndex = index; return c; }
    constexpr ControlDef disabled() const { auto c = *this; c.enabled = false; return c; }
    constexpr ControlDef named(std::string_view n) const { auto c = *this; c.accessibleName = n; return c; }
    constexpr ControlDef withoutAction() const { auto c = *this; c.noAction = true; return c; }
    // clang-format on
};

constexpr ControlDef label(std::string_view n, int l, int t, int w, int h, std::string_view caption = {}) {
    return {.kind = ControlKind::Label, .name = n, .left = l, .top = t, .width = w, .height = h, .text = caption};
}
constexpr ControlDef button(std::string_view n, int l, int t, int w, int h, std::string_view caption) {
    return {.kind = ControlKind::Button, .name = n, .left = l, .top = t, .width = w, .height = h, .text = caption};
}
constexpr ControlDef textBox(std::string_view n, int l, int t, int w, int h, std::string_view text = {}) {
    return {.kind = ControlKind::TextBox, .name = n, .left = l, .top = t, .width = w, .height = h, .text = text};
}
constexpr ControlDef picture(std::string_view n, int l, int t, int w, int h, Image image) {
    return {.kind = ControlKind::Picture, .name = n, .left = l, .top = t, .width = w, .height = h, .image = image};
}
constexpr ControlDef line(std::string_view n, int x1, int y1, int x2, int y2) {
    return {.kind = ControlKind::Line, .name = n, .left = x1, .top = y1, .width = x2, .height = y2, .fore = colour::black};
}
constexpr ControlDef roundedFrame(std::string_view n, int l, int t, int w, int h, Rgb border) {
    return {.kind = ControlKind::Shape, .name = n, .left = l, .top = t, .width = w, .height = h, .fore = border};
}
constexpr ControlDef timer(std::string_view n, int intervalMs) {
    return {.kind = ControlKind::Timer, .name = n, .interval = intervalMs};
}

// ---- Controls as code names them --------------------------------------------------------

// One control of one screen: what handlers read and write through the game.
struct ControlRef {
    ScreenId screen{};
    std::string_view name;
};

namespace detail {
// Not constexpr on purpose: a look-up made while compiling that reaches one of these stops
// the build, and the compiler's message names the function and the name looked up.
void noControlOfThisName(std::string_view name);
void thisControlTakesNoClick(std::string_view name);
void thisControlIsNoTimer(std::string_view name);
void moreStepsThanABindingHolds();

// The unqualified name of a function, from the compiler's own spelling of F.
template <auto F>
consteval std::string_view functionName() {
    std::string_view s = __PRETTY_FUNCTION__;
    s = s.substr(s.find(" = ") + 3);
    s = s.substr(0, s.find_first_of(";]"));
    return s.substr(s.rfind("::") == std::string_view::npos ? 0 : s.rfind("::") + 2);
}
}  // namespace detail

// ---- Bindings: what a click, a timer or a screen's creation does --------------------------

// A step taken after a binding's action: show, hide or unload a screen.
enum class StepKind : std::uint8_t { Show, Hide, Unload };
struct Step {
    StepKind kind{};
    ScreenId screen{};
};

// Code a binding runs before its steps. It gets the binding's number (a save slot, say) and
// says whether the steps go on: a load that failed stays where it is.
using Action = bool (*)(Game&, int number);

// An event and what it does: an action, then up to three steps in order. Going from one
// screen to another is steps alone, so a screen's bindings read as its map; an action is
// there for whatever is more than that. Load is bound to the screen itself: control is empty.
struct Binding {
    std::string_view control;
    Event event{};
    Action action = nullptr;
    std::string_view actionName;  // the function's own name, for the tables' dump
    int number = 0;
    std::array<Step, 3> steps{};
    std::size_t stepCount = 0;

    // Runs F first.
    template <void (*F)(Game&)>
    constexpr Binding run() const {
        Binding b = *this;
        b.action = [](Game& g, int) { return F(g), true; };
        b.actionName = detail::functionName<F>();
        return b;
    }
    // Runs F first with this number; the steps follow only when it returns true.
    template <bool (*F)(Game&, int)>
    constexpr Binding run(int n) const {
        Binding b = *this;
        b.action = F;
        b.actionName = detail::functionName<F>();
        b.number = n;
        return b;
    }
    constexpr Binding show(ScreenId s) const { return then({StepKind::Show, s}); }
    constexpr Binding hide(ScreenId s) const { return then({StepKind::Hide, s}); }
    constexpr Binding unload(ScreenId s) const { return then({StepKind::Unload, s}); }

    std::span<const Step> stepList() const { return {steps.data(), stepCount}; }

private:
    constexpr Binding then(Step step) const {
        if (stepCount == steps.size()) detail::moreStepsThanABindingHolds();
        Binding b = *this;
        b.steps[b.stepCount++] = step;
        return b;
    }
};

// A screen's control table, in which names are looked up while the code compiles: a name
// the table does not hold, or a control that cannot take the event bound to it, stops the
// build with that name in the compiler's message.
class ControlTable {
public:
    constexpr ControlTable(ScreenId id, std::span<const ControlDef> controls) : id_(id), controls_(controls) {}

    consteval ControlRef operator[](std::string_view name) const { return {id_, find(name).name}; }
    // For checking, where a table is defined, the names other files reach it by.
    consteval bool holds(ControlRef c) const { return c.screen == id_ && find(c.name).name == c.name; }

    consteval Binding onClick(std::string_view name) const {
        const ControlKind k = find(name).kind;
        if (k != ControlKind::Label && k != ControlKind::Button && k != ControlKind::Picture)
            detail::thisControlTakesNoClick(name);
        return {.control = name, .event = Event::Click};
    }
    consteval Binding onTimer(std::string_view name) const {
        if (find(name).kind != ControlKind::Timer) detail::thisControlIsNoTimer(name);
        return {.control = name, .event = Event::Timer};
    }
    consteval Binding onLoad() const { return {.event = Event::Load}; }

private:
    consteval const ControlDef& find(std::string_view name) const {
        for (const ControlDef& c : controls_)
            if (c.name == name) return c;
        detail::noControlOfThisName(name);
        return controls_.front();
    }

    ScreenId id_;
    std::span<const ControlDef> controls_;
};

// A run of controls that reads as a table: rows of `columns` controls each, in table order,
// starting at controls[first]. The headers name the columns; a screen reader is told which
// value belongs to which column. With headerRow the first row holds the headers as captions.
struct TableDef {
    std::size_t first = 0;
    int columns = 0;
    int rows = 0;
    bool headerRow = false;
    std::span<const std::string_view> headers;  // used when there is no header row
};

struct ScreenDef {
    ScreenId id{};
    std::string_view name;         // "Form21", "frmLogin", ...
    std::string_view caption;      // window title
    std::string_view description;  // what the screen is, for screens that share a caption
    Rgb back = kNoColour;
    int left = 0, top = 0, width = 0, height = 0;  // design position and size, twips
    StartPosition start = StartPosition::PlatformDefault;
    bool maximized = true;
    bool dialog = false;  // fixed frame, no minimize/maximize, not in the task bar
    std::span<const ControlDef> controls;
    std::span<const Binding> bindings;
    bool hub = false;        // a brand hub: once one has been shown, a game is under way
    bool shownOnce = false;  // shown at the start and never again: hidden, it frees its window
    std::span<const TableDef> tables;
    // What the screen says of itself when it opens, after its description, for a player who
    // cannot see it: a hub's balance and date, a show's venue. Reads only its own controls.
    QString (*state)(Game&) = nullptr;
    // What one of its controls holds beyond its caption, for a screen reader: a save slot's
    // date and balance. Empty for a control that holds nothing more.
    QString (*controlState)(Game&, std::string_view control) = nullptr;
};

// A dialog's button that Enter (the default one) or Esc and the window's frame (the cancel
// one) click; nullptr when it has none.
const ControlDef* defaultButton(const ScreenDef& screen);
const ControlDef* cancelButton(const ScreenDef& screen);

// Every screen of a game, each once; the first listed is where the game starts. The game
// lists its own (screens/catalogue.h) and hands it to whatever needs it, so the host
// names no screen of its own.
using Catalogue = std::span<const ScreenDef* const>;

}  // namespace mf
