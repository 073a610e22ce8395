// The roster pages as the player reads them: who stands in which row, the ratings, and the
// champions tied to roster rows. Cells are found by where they sit on the page, not by
// name, so a row laid out in the wrong place shows up as a wrong row. Each cell's exact
// geometry and style is in the reviewed dump of every table (golden_test.cpp).
#include "fake_platform.h"
#include "screens/catalogue.h"

#include <gtest/gtest.h>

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

int firstRowTop(S page) { return page == S::RawRosterOnePage ? 600 : 720; }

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
        if (page == S::SmackDownRosterPage3 && c.left == 9840) col = Value;  // that page's Value column sits further right
        EXPECT_TRUE(row >= 0 && row <= 12 && col >= 0) << def->name << " " << c.name << " lies off the grid";
        EXPECT_TRUE(g.cells.insert({{row, col}, {i, &c}}).second) << def->name << " " << c.name << " doubles a cell";
    }
    return g;
}

constexpr S kPaged[] = {S::RawRosterPage1,       S::RawRosterPage2,       S::RawRosterPage3,
                        S::SmackDownRosterPage1, S::SmackDownRosterPage2, S::SmackDownRosterPage3};
constexpr S kAllPages[] = {S::RawRosterPage1,       S::RawRosterPage2,       S::RawRosterPage3,  S::SmackDownRosterPage1,
                           S::SmackDownRosterPage2, S::SmackDownRosterPage3, S::RawRosterOnePage};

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
    EXPECT_EQ(name(S::SmackDownRosterPage1, 1), name(S::RawRosterPage1, 1)) << "the one wrestler on both brands";

    // The one-page roster: its rows repeat these Raw page 1 rows, then page 2's first wrestler.
    const int fromPage1[] = {1, 3, 4, 5, 6, 7, 8, 11, 10, 9, 12};
    for (int row = 1; row <= 11; ++row)
        EXPECT_EQ(name(S::RawRosterOnePage, row), name(S::RawRosterPage1, fromPage1[row - 1])) << row;
    EXPECT_EQ(name(S::RawRosterOnePage, 12), name(S::RawRosterPage2, 1));

    // The champions as the screens show them, read through the game like any caption.
    test::GameFixture f;
    const auto rawChampion = [&](std::string_view c) { return f.game.caption(S::RawChampions, c).toStdString(); };
    const auto smackDownChampion = [&](std::string_view c) { return f.game.text(S::SmackDownChampions, c).toStdString(); };
    EXPECT_EQ(rawChampion("Label9"), name(S::RawRosterPage1, 1));
    EXPECT_EQ(rawChampion("Label10"), name(S::RawRosterPage2, 1));
    EXPECT_EQ(rawChampion("Label11"), name(S::RawRosterPage2, 6));
    EXPECT_EQ(rawChampion("Label12"), name(S::RawRosterPage2, 9));
    EXPECT_EQ(smackDownChampion("Text1"), rawChampion("Label9")) << "one Undisputed holder on both brands";
    EXPECT_EQ(smackDownChampion("Text5"), name(S::SmackDownRosterPage2, 7));
    EXPECT_EQ(smackDownChampion("Text6"), name(S::SmackDownRosterPage2, 2) + " & " + name(S::SmackDownRosterPage2, 3));

    // The brand choice blurbs promise these stars on their own brand's roster.
    std::set<std::string> raw, smackDown;
    for (S page : {S::RawRosterPage1, S::RawRosterPage2, S::RawRosterPage3})
        for (int row = 1; row <= 12; ++row) raw.insert(name(page, row));
    for (S page : {S::SmackDownRosterPage1, S::SmackDownRosterPage2, S::SmackDownRosterPage3})
        for (int row = 1; row <= 12; ++row) smackDown.insert(name(page, row));
    for (const char* star : {"Brick Calloway", "Dex Marlowe"}) EXPECT_TRUE(raw.count(star)) << star;
    EXPECT_TRUE(raw.count("The Iron Prophet") || raw.count("Iron Prophet"));
    for (const char* star : {"Rico Tempest", "Jax Holloway", "Nova Quill"}) EXPECT_TRUE(smackDown.count(star)) << star;
}

// ---- Ratings ---------------------------------------------------------------------------

// Each row's Draw, Entertainment, Wages and Value, space separated; "" for a row of blanks.
const std::map<S, std::vector<std::string>> kRatings = {
    {S::RawRosterPage1,
     {"88 73 $18000 $150000", "73 69 $11250 $100000", "95 75 $18500 $152000", "93 79 $17500 $149000", "90 84 $16500 $145000",
      "86 81 $16000 $143000", "87 75 $16500 $145000", "81 89 $15000 $138000", "82 70 $15000 $135000", "74 81 $12000 $120000",
      "85 79 $16000 $140000", "87 96 $15000 $139000"}},
    {S::RawRosterPage2,
     {"81 87 $14500 $122000", "76 94 $13500 $115000", "78 88 $13500 $115000", "79 78 $13250 $110000", "72 82 $11000 $105000",
      "84 75 $15000 $110000", "78 75 $12250 $125000", "81 77 $13000 $118000", "71 78 $11500 $110000", "65 70 $9000 $105000",
      "78 84 $10000 $105000", "77 76 $9000 $100000"}},
    {S::RawRosterOnePage,
     {"88 73 $18000 $150000", "95 75 $18500 $152000", "93 79 $17500 $149000", "90 84 $16500 $145000", "86 81 $16000 $143000",
      "87 75 $16500 $145000", "81 89 $15000 $138000", "85 79 $16000 $140000", "74 81 $12000 $120000", "82 70 $15000 $135000",
      "87 96 $15000 $139000", "84 93 $14500 $138000"}},
    {S::SmackDownRosterPage1, {"88 73 $18000 $150000", "", "", "", "", "", "", "", "", "", "", ""}},
    {S::RawRosterPage3, std::vector<std::string>(12)},
    {S::SmackDownRosterPage2, std::vector<std::string>(12)},
    {S::SmackDownRosterPage3, std::vector<std::string>(12)},
};

TEST(RosterRatings, EveryPageShowsItsRatingsAsText) {
    for (const auto& [page, rows] : kRatings) {
        const Grid g = gridOf(page);
        EXPECT_EQ(g.text(0, Name) + " " + g.text(0, Draw) + " " + g.text(0, Entertainment) + " " + g.text(0, Wages) + " " +
                      g.text(0, Value),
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

}  // namespace
}  // namespace mf
