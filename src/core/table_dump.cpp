/*
 * Turns the screen catalogue into plain text: one line per screen with its load bindings, one per
 * control with the bindings of its other events, and one per table. The helpers each format one
 * piece: quoted escapes text, number and hex format values, screenName turns a step's target back
 * into a name, and binding and control build the clauses. dumpTables walks the screens, controls
 * and tables in their stored order, so the output follows the tables exactly.
 */
#include "core/table_dump.h"

#include <cstdio>
#include <string_view>

namespace mf {

namespace {

// A quote or backslash gets a backslash before it, and a newline becomes the two characters \n, so
// each entry stays on one line; for example, a"b comes out as "a\"b".
std::string quoted(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        out += c;
    }
    return out + '"';
}

// %g drops trailing zeros, so 8.25 prints as 8.25 and 12.0 as 12.
std::string number(double value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", value);
    return buf;
}

// kNoColour prints as "-"; any other value prints as six uppercase hex digits, so 0xFF8000 gives
// #FF8000.
std::string hex(Rgb rgb) {
    if (rgb == kNoColour) return "-";
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%06X", static_cast<unsigned>(rgb));
    return buf;
}

// The name a step's screen has in the tables being dumped.
std::string screenName(Catalogue screens, ScreenId id) {
    for (const ScreenDef* def : screens)
        if (def->id == id) return std::string(def->name);
    // A screen that is not in the catalogue falls back to "screen" plus its number, so id 7 gives
    // screen7.
    return "screen" + std::to_string(static_cast<int>(id));
}

// Each array is indexed by an enum's underlying value, so its order must follow the order of that
// enum's enumerators.
constexpr std::string_view kKinds[] = {"label", "button", "textbox", "picture", "line", "shape", "timer"};
constexpr std::string_view kImages[] = {"none", "title", "raw-logo", "smackdown-logo", "banner"};
constexpr std::string_view kStarts[] = {"design", "centre-screen", "platform-default"};
constexpr std::string_view kEvents[] = {"click", "load", "timer"};
constexpr std::string_view kSteps[] = {"show", "hide", "unload"};

// "click: run loadSlot(1), show Form3, unload Form9"
std::string binding(Catalogue screens, const Binding& b) {
    std::string out = std::string(kEvents[static_cast<int>(b.event)]) + ":";
    // The separator starts as a space after the colon and becomes ", " after the first clause. A
    // binding with neither an action nor steps prints just "click:".
    const char* sep = " ";
    if (b.action) {
        (out += sep) += "run ";
        out += b.actionName;
        // A number of zero is left out, so it shows as "run loadSlot".
        if (b.number != 0) ((out += "(") += std::to_string(b.number)) += ")";
        sep = ", ";
    }
    for (const Step& s : b.stepList()) {
        out += sep + std::string(kSteps[static_cast<int>(s.kind)]) + " " + screenName(screens, s.screen);
        sep = ", ";
    }
    return out;
}

std::string control(const ControlDef& c) {
    std::string out = std::string(kKinds[static_cast<int>(c.kind)]);
    const auto at = [](int x, int y) { return std::to_string(x) + "," + std::to_string(y); };
    switch (c.kind) {
        // For a line, width and height hold the end point rather than a size. A timer prints only
        // its interval.
        case ControlKind::Line: out += " from " + at(c.left, c.top) + " to " + at(c.width, c.height); break;
        case ControlKind::Timer: out += " every " + std::to_string(c.interval) + "ms"; break;
        default: out += " at " + at(c.left, c.top) + " size " + std::to_string(c.width) + "x" + std::to_string(c.height);
    }
    // Only these three kinds print their text.
    if (c.kind == ControlKind::Label || c.kind == ControlKind::Button || c.kind == ControlKind::TextBox)
        out += " text " + quoted(c.text);
    if (c.font.points > 0 || !c.font.face.empty())
        out += " font " + quoted(c.font.face) + " " + number(c.font.points) + (c.font.bold ? " bold" : "");
    // Both colours print as soon as either one is set, with "-" for the one that is not.
    if (c.fore != kNoColour || c.back != kNoColour) out += " fore " + hex(c.fore) + " back " + hex(c.back);
    if (c.image != Image::None) out += " image " + std::string(kImages[static_cast<int>(c.image)]);
    if (c.border) out += " bordered";
    if (c.align == Align::Centre) out += " centred";
    if (c.align == Align::Right) out += " right-aligned";
    if (c.locked) out += " read-only";
    if (c.isDefault) out += " default";
    if (c.isCancel) out += " cancel";
    if (c.autoSize) out += " auto-sized";
    if (c.kind == ControlKind::Line) out += " pen " + std::to_string(c.penWidth);
    if (!c.enabled) out += " disabled";
    if (c.tabIndex >= 0) out += " tab " + std::to_string(c.tabIndex);
    if (!c.accessibleName.empty()) out += " named " + quoted(c.accessibleName);
    if (c.noAction) out += " without action";
    // Every control line ends in visible or hidden.
    out += c.visible ? " visible" : " hidden";
    return out;
}

}  // namespace

std::string dumpTables(Catalogue screens) {
    std::string out;
    for (const ScreenDef* s : screens) {
        const std::string name(s->name);
        out += name + " screen " + quoted(s->caption) + " described " + quoted(s->description) + " at " +
               std::to_string(s->left) + "," + std::to_string(s->top) + " size " + std::to_string(s->width) + "x" +
               std::to_string(s->height) + " back " + hex(s->back) + " start " +
               std::string(kStarts[static_cast<int>(s->start)]) + (s->maximized ? " maximized" : "") +
               (s->dialog ? " dialog" : "") + (s->hub ? " hub" : "") + (s->shownOnce ? " shown-once" : "");
        // Load bindings go on the screen's own line; every other binding is printed under the
        // control whose name it matches.
        for (const Binding& b : s->bindings)
            if (b.event == Event::Load) out += "; " + binding(screens, b);
        out += '\n';
        for (const ControlDef& c : s->controls) {
            out += name + " " + std::string(c.name) + " " + control(c);
            for (const Binding& b : s->bindings)
                if (b.event != Event::Load && b.control == c.name) out += "; " + binding(screens, b);
            out += '\n';
        }
        for (const TableDef& t : s->tables) {
            // t.first is an index into this screen's controls.
            out += name + " table from " + std::string(s->controls[t.first].name) + ", " + std::to_string(t.columns) +
                   " columns, " + std::to_string(t.rows) + " rows";
            if (t.headerRow) out += ", headers in the first row";
            // The first header is preceded by ", headers " and the rest by ", ".
            for (std::size_t i = 0; i < t.headers.size(); ++i) out += (i ? ", " : ", headers ") + quoted(t.headers[i]);
            out += '\n';
        }
    }
    return out;
}

}  // namespace mf
