// Builds a roster page's control table from its rows.
//
// A roster page is a grid of identical cells: a header row, twelve wrestler rows of five
// cells each, and a row of three navigation labels, with a few light grey separator lines.
// Each page writes down only what is its own (its rows, its column widths and the odd
// wider cell, its navigation labels and lines) and rosterPage() lays the cells out, so the
// result is a plain table of controls like any other screen's.
#pragma once

#include "core/screen_def.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace mf::roster {

// "Label1" ... "Label99": the toolkit's default names, which the cells carry.
struct LabelNames {
    static constexpr int kMax = 99;
    char text[kMax + 1][8]{};
    constexpr LabelNames() {
        for (int n = 1; n <= kMax; ++n) {
            char* out = text[n];
            for (const char c : std::string_view("Label")) *out++ = c;
            if (n >= 10) *out++ = static_cast<char>('0' + n / 10);
            *out = static_cast<char>('0' + n % 10);
        }
    }
};
inline constexpr LabelNames kLabelNames{};
constexpr std::string_view labelName(int n) { return kLabelNames.text[n]; }

// One row of the grid. Empty texts are blank cells; a valueWidth other than 0 widens or
// narrows this row's Value cell against the rest of its column.
struct Row {
    std::string_view name, draw, entertainment, wages, value;
    int valueWidth = 0;

    constexpr Row withValueWidth(int width) const {
        Row r = *this;
        r.valueWidth = width;
        return r;
    }
};
inline constexpr Row kHeader{"Name", "Draw", "Entertainment", "Wages", "Value"};

struct Column {
    int left, width;
};
struct Columns {
    Column name, draw, entertainment, wages, value;
};
// Neighbouring columns overlap by 15 twips, so their borders meet.
inline constexpr Columns kColumns{{0, 3375}, {3360, 1695}, {5040, 2295}, {7320, 2295}, {9600, 2535}};

struct NavLabel {
    int number;  // the label is named "Label<number>"
    int left, width;
    bool leadsNowhere = false;  // drawn like the others, but there is no page that way
};
struct Nav {
    int top;
    NavLabel back, backPage, nextPage;
    // The same row on a first or last page, where one way leads to no page.
    constexpr Nav withoutBackPage() const {
        Nav n = *this;
        n.backPage.leadsNowhere = true;
        return n;
    }
    constexpr Nav withoutNextPage() const {
        Nav n = *this;
        n.nextPage.leadsNowhere = true;
        return n;
    }
};

// A light grey horizontal line across the page. Lines lie behind the labels they cross,
// unless drawn in front of the grid (they still stay behind the navigation labels).
struct Separator {
    int y;
    int pen = 16;
    bool inFront = false;
};

struct Page {
    int firstRowTop;  // top of wrestler row 1; the header row is always at 0
    Columns columns;
    Nav nav;
    std::array<Row, 13> rows;  // the header, then wrestler rows 1 to 12
};

inline constexpr int kRowPitch = 600, kRowHeight = 615, kNavHeight = 735, kLineEnd = 12120;
inline constexpr std::size_t kCells = std::size_t{13} * 5;

constexpr ControlDef cellStyle(ControlDef c) {
    return c.in(arial(15)).colours(colour::yellow, colour::darkGrey).bordered().centred();
}

// Front to back: the navigation labels, any separators drawn in front of the grid, the
// header and wrestler rows from the top down, then the separators behind the grid.
template <std::size_t Lines>
constexpr std::array<ControlDef, 3 + kCells + Lines> rosterPage(const Page& page,
                                                                const std::array<Separator, Lines>& lines) {
    static_assert(Lines <= 4, "name more lines below");
    std::array<ControlDef, 3 + kCells + Lines> out{};
    std::size_t at = 0;
    const Nav& nav = page.nav;
    const auto navLabel = [&](const NavLabel& l, std::string_view caption) {
        const ControlDef c = cellStyle(label(labelName(l.number), l.left, nav.top, l.width, kNavHeight, caption));
        return l.leadsNowhere ? c.withoutAction() : c;
    };
    out[at++] = navLabel(nav.back, "Back");
    out[at++] = navLabel(nav.backPage, "Back Page");
    out[at++] = navLabel(nav.nextPage, "Next Page");

    const auto addLines = [&](bool inFront) {
        constexpr std::string_view kLineNames[] = {"Line1", "Line2", "Line3", "Line4"};
        for (std::size_t i = 0; i < Lines; ++i) {
            if (lines[i].inFront != inFront) continue;
            // "Line1", "Line2", ... from the top of the page down
            out[at++] =
                line(kLineNames[i], 0, lines[i].y, kLineEnd, lines[i].y).foreColour(colour::lightGrey).pen(lines[i].pen);
        }
    };
    addLines(true);

    // Cells are numbered row by row, left to right, past the numbers the navigation labels hold.
    int number = 0;
    const auto nextName = [&] {
        do ++number;
        while (number == nav.back.number || number == nav.backPage.number || number == nav.nextPage.number);
        return labelName(number);
    };
    for (std::size_t r = 0; r < page.rows.size(); ++r) {
        const Row& row = page.rows[r];
        const int top = r == 0 ? 0 : page.firstRowTop + kRowPitch * static_cast<int>(r - 1);
        const Columns& c = page.columns;
        const int valueWidth = row.valueWidth != 0 ? row.valueWidth : c.value.width;
        out[at++] = cellStyle(label(nextName(), c.name.left, top, c.name.width, kRowHeight, row.name));
        out[at++] = cellStyle(label(nextName(), c.draw.left, top, c.draw.width, kRowHeight, row.draw));
        out[at++] =
            cellStyle(label(nextName(), c.entertainment.left, top, c.entertainment.width, kRowHeight, row.entertainment));
        out[at++] = cellStyle(label(nextName(), c.wages.left, top, c.wages.width, kRowHeight, row.wages));
        out[at++] = cellStyle(label(nextName(), c.value.left, top, valueWidth, kRowHeight, row.value));
    }

    addLines(false);
    if (at != out.size()) throw "a roster page left controls undefined";  // fails the build
    return out;
}

// The grid of a built page as a table for screen readers: the header row, then the
// wrestler rows, which start past the navigation labels and any lines drawn in front.
template <std::size_t N>
constexpr TableDef cellTable(const std::array<ControlDef, N>& controls) {
    std::size_t first = 3;
    while (controls[first].kind != ControlKind::Label) ++first;
    return {.first = first, .columns = 5, .rows = 13, .headerRow = true};
}

}  // namespace mf::roster
