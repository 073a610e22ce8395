// The roster pages as the player reads them: who stands in which row, the ratings, where
// each cell lies, and the champions tied to roster rows. Cells are found by where they sit
// on the page, not by name, so a row laid out in the wrong place shows up as a wrong row.
#include "fake_platform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace mf {
namespace {

using S = ScreenId;

enum Col { Name, Draw, Entertainment, Wages, Value };
constexpr int kColumnLefts[] = {0, 3360, 5040, 7320, 9600};

struct Cell {
    std::size_t index;  // place in the definition: smaller is nearer the front
    const ControlDef* def;
};
struct Grid {
    std::map<std::pair<int, int>, Cell> cells;  // (row, column): row 0 is the header
    std::vector<Cell> nav, lines;
    std::string text(int row, int col) const {
        const auto it = cells.find({row, col});
        return it == cells.end() ? std::string("<missing>") : std::string(it->second.def->text);
    }
};

int firstRowTop(S page) { return page == S::Form5 ? 600 : 720; }

Grid gridOf(S page) {
    const ScreenDef* def = screenDef(page);
    Grid g;
    for (std::size_t i = 0; i < def->controls.size(); ++i) {
        const ControlDef& c = def->controls[i];
        if (c.kind == ControlKind::Line) {
            g.lines.push_back({i, &c});
            continue;
        }
        if (c.height == 735) {
            g.nav.push_back({i, &c});
            continue;
        }
        int row = -1;
        if (c.top == 0) row = 0;
        else if ((c.top - firstRowTop(page)) % 600 == 0) row = (c.top - firstRowTop(page)) / 600 + 1;
        int col = -1;
        for (int k = 0; k < 5; ++k)
            if (c.left == kColumnLefts[k]) col = k;
        if (page == S::Form15 && c.left == 9840) col = Value;  // that page's Value column sits further right
        EXPECT_TRUE(row >= 0 && row <= 12 && col >= 0) << def->name << " " << c.name << " lies off the grid";
        EXPECT_TRUE(g.cells.insert({{row, col}, {i, &c}}).second) << def->name << " " << c.name << " doubles a cell";
    }
    return g;
}

constexpr S kPaged[] = {S::Form10, S::Form11, S::Form14, S::Form12, S::Form13, S::Form15};
constexpr S kAllPages[] = {S::Form10, S::Form11, S::Form14, S::Form12, S::Form13, S::Form15, S::Form5};

// ---- Names -----------------------------------------------------------------------------

TEST(RosterNames, SeventyOneNamesWithEveryRepeatAndChampionTieInPlace) {
    std::map<S, Grid> grids;
    for (S s : kAllPages) grids[s] = gridOf(s);
    const auto name = [&](S page, int row) { return grids[page].text(row, Name); };

    std::multiset<std::string> all;
    for (S page : kPaged)
        for (int row = 1; row <= 12; ++row) {
            EXPECT_FALSE(name(page, row).empty()) << screenDef(page)->name << " row " << row;
            all.insert(name(page, row));
        }
    EXPECT_EQ(all.size(), 72u);
    EXPECT_EQ(std::set<std::string>(all.begin(), all.end()).size(), 71u);
    EXPECT_EQ(name(S::Form12, 1), name(S::Form10, 1)) << "the one wrestler on both brands";

    // The one-page roster: its rows repeat these Raw page 1 rows, then page 2's first wrestler.
    const int fromPage1[] = {1, 3, 4, 5, 6, 7, 8, 11, 10, 9, 12};
    for (int row = 1; row <= 11; ++row) EXPECT_EQ(name(S::Form5, row), name(S::Form10, fromPage1[row - 1])) << row;
    EXPECT_EQ(name(S::Form5, 12), name(S::Form11, 1));

    // The champions as the screens show them, read through the game like any caption.
    test::GameFixture f;
    const auto rawChampion = [&](std::string_view c) { return f.game.caption(S::Form16, c).toStdString(); };
    const auto smackDownChampion = [&](std::string_view c) { return f.game.text(S::Form17, c).toStdString(); };
    EXPECT_EQ(rawChampion("Label9"), name(S::Form10, 1));
    EXPECT_EQ(rawChampion("Label10"), name(S::Form11, 1));
    EXPECT_EQ(rawChampion("Label11"), name(S::Form11, 6));
    EXPECT_EQ(rawChampion("Label12"), name(S::Form11, 9));
    EXPECT_EQ(smackDownChampion("Text1"), rawChampion("Label9")) << "one Undisputed holder on both brands";
    EXPECT_EQ(smackDownChampion("Text5"), name(S::Form13, 7));
    EXPECT_EQ(smackDownChampion("Text6"), name(S::Form13, 2) + " & " + name(S::Form13, 3));

    // The brand choice blurbs promise these stars on their own brand's roster.
    std::set<std::string> raw, smackDown;
    for (S page : {S::Form10, S::Form11, S::Form14})
        for (int row = 1; row <= 12; ++row) raw.insert(name(page, row));
    for (S page : {S::Form12, S::Form13, S::Form15})
        for (int row = 1; row <= 12; ++row) smackDown.insert(name(page, row));
    for (const char* star : {"Brick Calloway", "Dex Marlowe"}) EXPECT_TRUE(raw.count(star)) << star;
    EXPECT_TRUE(raw.count("The Iron Prophet") || raw.count("Iron Prophet"));
    for (const char* star : {"Rico Tempest", "Jax Holloway", "Nova Quill"}) EXPECT_TRUE(smackDown.count(star)) << star;
}

// ---- Ratings ---------------------------------------------------------------------------

// Each row's Draw, Entertainment, Wages and Value, space separated; "" for a row of blanks.
const std::map<S, std::vector<std::string>> kRatings = {
    {S::Form10, {"88 73 $18000 $150000", "73 69 $11250 $100000", "95 75 $18500 $152000", "93 79 $17500 $149000",
                 "90 84 $16500 $145000", "86 81 $16000 $143000", "87 75 $16500 $145000", "81 89 $15000 $138000",
                 "82 70 $15000 $135000", "74 81 $12000 $120000", "85 79 $16000 $140000", "87 96 $15000 $139000"}},
    {S::Form11, {"81 87 $14500 $122000", "76 94 $13500 $115000", "78 88 $13500 $115000", "79 78 $13250 $110000",
                 "72 82 $11000 $105000", "84 75 $15000 $110000", "78 75 $12250 $125000", "81 77 $13000 $118000",
                 "71 78 $11500 $110000", "65 70 $9000 $105000", "78 84 $10000 $105000", "77 76 $9000 $100000"}},
    {S::Form5, {"88 73 $18000 $150000", "95 75 $18500 $152000", "93 79 $17500 $149000", "90 84 $16500 $145000",
                "86 81 $16000 $143000", "87 75 $16500 $145000", "81 89 $15000 $138000", "85 79 $16000 $140000",
                "74 81 $12000 $120000", "82 70 $15000 $135000", "87 96 $15000 $139000", "84 93 $14500 $138000"}},
    {S::Form12, {"88 73 $18000 $150000", "", "", "", "", "", "", "", "", "", "", ""}},
    {S::Form14, std::vector<std::string>(12)},
    {S::Form13, std::vector<std::string>(12)},
    {S::Form15, std::vector<std::string>(12)},
};

TEST(RosterRatings, EveryPageShowsItsRatingsAsText) {
    for (const auto& [page, rows] : kRatings) {
        const Grid g = gridOf(page);
        EXPECT_EQ(g.text(0, Name) + " " + g.text(0, Draw) + " " + g.text(0, Entertainment) + " " + g.text(0, Wages) +
                      " " + g.text(0, Value),
                  "Name Draw Entertainment Wages Value")
            << screenDef(page)->name;
        for (int row = 1; row <= 12; ++row) {
            std::string got;
            for (int col = Draw; col <= Value; ++col) got += (col == Draw ? "" : " ") + g.text(row, col);
            if (got == "   ") got.clear();
            EXPECT_EQ(got, rows[static_cast<std::size_t>(row - 1)]) << screenDef(page)->name << " row " << row;
        }
    }
}

// ---- Layout ----------------------------------------------------------------------------

struct Width {
    int row, col, width;
};
struct NavCell {
    std::string_view name, caption;
    int left, width;
};
struct Separator {
    int y, pen;
    std::set<int> over;  // grid rows the line is drawn over; it lies behind every other label
};
using Widths = std::array<int, 5>;  // Name, Draw, Entertainment, Wages, Value
constexpr Widths kUsual{3375, 1695, 2295, 2295, 2535};
constexpr Widths kNarrowValue{3375, 1695, 2295, 2295, 2415};

struct PageLayout {
    S page;
    Rgb back;
    Widths usual;            // each column's width
    std::vector<Width> odd;  // cells whose width differs from their column's
    int navTop;
    std::vector<NavCell> nav;
    std::vector<Separator> lines;
};

const std::vector<NavCell> kPage1Nav = {{"Label28", "Back", 0, 4095}, {"Label39", "Back Page", 4080, 3975},
                                        {"Label29", "Next Page", 8040, 3975}};
const std::vector<NavCell> kSmackDownNav = {{"Label28", "Back", 0, 4095}, {"Label39", "Back Page", 4080, 3855},
                                            {"Label29", "Next Page", 7920, 4095}};

const std::vector<PageLayout> kLayouts = {
    {S::Form10, colour::black, kUsual, {{8, Value, 2655}, {10, Value, 2655}, {11, Value, 2655}}, 7920, kPage1Nav,
     {{600, 16, {}}, {7920, 16, {12}}}},
    {S::Form11, colour::black, kUsual, {}, 8040,
     {{"Label40", "Back", 0, 4095}, {"Label44", "Back Page", 4080, 3975}, {"Label42", "Next Page", 8040, 3975}},
     {{600, 16, {}}, {7920, 16, {}}}},
    {S::Form14, kNoColour, kNarrowValue, {}, 8040,
     {{"Label28", "Back", 0, 4095}, {"Label39", "Back Page", 4080, 3975}, {"Label29", "Next Page", 8040, 4095}},
     {}},
    {S::Form12, colour::black, kUsual, {}, 8040, kSmackDownNav, {{600, 16, {}}, {8040, 16, {}}}},
    {S::Form13, colour::black, kUsual, {{2, Value, 2655}, {7, Value, 2775}, {8, Value, 2775}}, 8040, kSmackDownNav,
     {{600, 16, {}}, {7920, 16, {}}}},
    {S::Form15, kNoColour, {3375, 1695, 2295, 2535, 2295}, {{0, Value, 2235}, {6, Value, 2655}, {7, Value, 2535}},
     8040, kSmackDownNav, {}},
    {S::Form5, colour::black, kNarrowValue, {}, 7920, kPage1Nav, {{480, 14, {0}}, {7800, 16, {}}}},
};

TEST(RosterLayout, CellsNavigationAndLinesSitWhereThePageDrawsThem) {
    for (const PageLayout& p : kLayouts) {
        const ScreenDef* def = screenDef(p.page);
        SCOPED_TRACE(std::string(def->name));
        EXPECT_EQ(def->back, p.back);
        const Grid g = gridOf(p.page);
        ASSERT_EQ(g.cells.size(), 65u);

        std::set<std::string_view> labelNames;
        for (const ControlDef& c : def->controls) {
            if (c.kind == ControlKind::Line) continue;
            EXPECT_EQ(c.kind, ControlKind::Label);
            labelNames.insert(c.name);
            EXPECT_EQ(c.font.face, "Arial");
            EXPECT_EQ(c.font.points, 15);
            EXPECT_FALSE(c.font.bold);
            EXPECT_EQ(c.fore, colour::yellow);
            EXPECT_EQ(c.back, colour::darkGrey);
            EXPECT_TRUE(c.border);
            EXPECT_EQ(c.align, Align::Centre);
        }
        // Default numbering with no gaps: the cells fill every number the navigation leaves free.
        std::set<std::string_view> expectedNames;
        std::vector<std::string> storage;
        for (int n = 1; n <= 68; ++n) storage.push_back("Label" + std::to_string(n));
        for (const std::string& s : storage) expectedNames.insert(s);
        EXPECT_EQ(labelNames, expectedNames);

        for (const auto& [at, cell] : g.cells) {
            const auto [row, col] = at;
            int width = p.usual[static_cast<std::size_t>(col)];
            for (const Width& w : p.odd)
                if (w.row == row && w.col == col) width = w.width;
            EXPECT_EQ(cell.def->width, width) << "row " << row << " column " << col;
            EXPECT_EQ(cell.def->height, 615);
        }

        ASSERT_EQ(g.nav.size(), p.nav.size());
        for (std::size_t k = 0; k < p.nav.size(); ++k) {
            const ControlDef& c = *g.nav[k].def;
            EXPECT_EQ(c.name, p.nav[k].name);
            EXPECT_EQ(c.text, p.nav[k].caption);
            EXPECT_EQ(c.top, p.navTop);
            EXPECT_EQ(c.left, p.nav[k].left);
            EXPECT_EQ(c.width, p.nav[k].width);
        }

        ASSERT_EQ(g.lines.size(), p.lines.size());
        std::vector<Cell> lines = g.lines;  // from the top of the page down
        std::sort(lines.begin(), lines.end(), [](const Cell& a, const Cell& b) { return a.def->top < b.def->top; });
        for (std::size_t k = 0; k < p.lines.size(); ++k) {
            const Cell& line = lines[k];
            const Separator& want = p.lines[k];
            SCOPED_TRACE("line at " + std::to_string(want.y));
            EXPECT_EQ(line.def->top, want.y);
            EXPECT_EQ(line.def->height, want.y) << "horizontal";
            EXPECT_EQ(line.def->left, 0);
            EXPECT_EQ(line.def->width, 12120);
            EXPECT_EQ(line.def->penWidth, want.pen);
            EXPECT_EQ(line.def->fore, colour::lightGrey);
            // Drawing order against every label the line's band crosses.
            const int half = want.pen * 15 / 2;
            const auto crosses = [&](const ControlDef& c) {
                return c.top < want.y + half && c.top + c.height > want.y - half;
            };
            for (const auto& [at, cell] : g.cells) {
                if (crosses(*cell.def)) {
                    EXPECT_EQ(line.index < cell.index, want.over.count(at.first) == 1) << "row " << at.first;
                }
            }
            for (const Cell& nav : g.nav) {
                if (crosses(*nav.def)) {
                    EXPECT_GT(line.index, nav.index) << "navigation labels stay in front";
                }
            }
        }
    }
}

}  // namespace
}  // namespace mf
