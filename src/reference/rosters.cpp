// The roster pages: three Raw pages in a ring, three SmackDown! pages in a line, and the
// one-page Raw roster that the SmackDown! hub opens. Every cell is a fixed caption; the
// ratings are text and nothing reads them. The names come from ring_names.h.
#include "screens/screens.h"
#include "reference/ring_names.h"
#include "reference/roster_grid.h"

namespace mf::screens {

using namespace mf::colour;
using S = ScreenId;
using roster::Columns;
using roster::kColumns;
using roster::kHeader;
using roster::Nav;
using roster::Row;
using roster::Separator;

namespace {
constexpr std::string_view raw1(std::size_t row) { return ring::at(ring::kRawPage1, row); }
constexpr std::string_view raw2(std::size_t row) { return ring::at(ring::kRawPage2, row); }
constexpr std::string_view raw3(std::size_t row) { return ring::at(ring::kRawPage3, row); }
constexpr std::string_view sd1(std::size_t row) { return ring::at(ring::kSmackDownPage1, row); }
constexpr std::string_view sd2(std::size_t row) { return ring::at(ring::kSmackDownPage2, row); }
constexpr std::string_view sd3(std::size_t row) { return ring::at(ring::kSmackDownPage3, row); }

// Raw page 3 and the one-page roster draw every Value cell narrower.
constexpr Columns kNarrowValue{kColumns.name, kColumns.draw, kColumns.entertainment, kColumns.wages, {9600, 2415}};

// Navigation rows: the numbers name the labels ("Label28" ...), then left and width.
constexpr Nav kRawPage1Nav{7920, {28, 0, 4095}, {39, 4080, 3975}, {29, 8040, 3975}};
constexpr Nav kSmackDownNav{8040, {28, 0, 4095}, {39, 4080, 3855}, {29, 7920, 4095}};

constexpr Separator kUnderHeader{600};

template <std::size_t N>
constexpr auto separators(const Separator (&lines)[N]) {
    std::array<Separator, N> out{};
    for (std::size_t i = 0; i < N; ++i) out[i] = lines[i];
    return out;
}
constexpr std::array<Separator, 0> kNoSeparators{};

}  // namespace

// ---- Raw roster, page 1 (Form10) --------------------------------------------------------

namespace {
// clang-format off
constexpr roster::Page kRawPage1{720, kColumns, kRawPage1Nav, {
    kHeader,
    Row{raw1(1),  "88", "73", "$18000", "$150000"},
    Row{raw1(2),  "73", "69", "$11250", "$100000"},
    Row{raw1(3),  "95", "75", "$18500", "$152000"},
    Row{raw1(4),  "93", "79", "$17500", "$149000"},
    Row{raw1(5),  "90", "84", "$16500", "$145000"},
    Row{raw1(6),  "86", "81", "$16000", "$143000"},
    Row{raw1(7),  "87", "75", "$16500", "$145000"},
    Row{raw1(8),  "81", "89", "$15000", "$138000"}.withValueWidth(2655),
    Row{raw1(9),  "82", "70", "$15000", "$135000"},
    Row{raw1(10), "74", "81", "$12000", "$120000"}.withValueWidth(2655),
    Row{raw1(11), "85", "79", "$16000", "$140000"}.withValueWidth(2655),
    Row{raw1(12), "87", "96", "$15000", "$139000"},
}};
// The lower line lies over the bottom border of row 12, behind the navigation labels.
constexpr auto kRawPage1Controls = roster::rosterPage(kRawPage1, separators({kUnderHeader, {7920, 16, true}}));
constexpr TableDef kRawPage1Table[] = {roster::cellTable(kRawPage1Controls)};
// clang-format on
constexpr ControlTable rawPage1{S::RawRosterPage1, kRawPage1Controls};
constexpr Binding kRawPage1Handlers[] = {
    rawPage1.onClick("Label28").show(S::RawHub).hide(S::RawRosterPage1),
    rawPage1.onClick("Label39").show(S::RawRosterPage3).hide(S::RawRosterPage1),
    rawPage1.onClick("Label29").show(S::RawRosterPage2).hide(S::RawRosterPage1),
};
}  // namespace

extern const ScreenDef rawRosterPage1Screen{.id = S::RawRosterPage1,
                                            .name = "Form10",
                                            .caption = "Raw Brand Roster",
                                            .description = "Raw roster, page 1",
                                            .back = black,
                                            .width = 11880,
                                            .height = 8595,
                                            .controls = kRawPage1Controls,
                                            .bindings = kRawPage1Handlers,
                                            .tables = kRawPage1Table};

// ---- Raw roster, page 2 (Form11) --------------------------------------------------------

namespace {
// clang-format off
constexpr roster::Page kRawPage2{720, kColumns, {8040, {40, 0, 4095}, {44, 4080, 3975}, {42, 8040, 3975}}, {
    kHeader,
    Row{raw2(1),  "81", "87", "$14500", "$122000"},
    Row{raw2(2),  "76", "94", "$13500", "$115000"},
    Row{raw2(3),  "78", "88", "$13500", "$115000"},
    Row{raw2(4),  "79", "78", "$13250", "$110000"},
    Row{raw2(5),  "72", "82", "$11000", "$105000"},
    Row{raw2(6),  "84", "75", "$15000", "$110000"},
    Row{raw2(7),  "78", "75", "$12250", "$125000"},
    Row{raw2(8),  "81", "77", "$13000", "$118000"},
    Row{raw2(9),  "71", "78", "$11500", "$110000"},
    Row{raw2(10), "65", "70", "$9000",  "$105000"},
    Row{raw2(11), "78", "84", "$10000", "$105000"},
    Row{raw2(12), "77", "76", "$9000",  "$100000"},
}};
constexpr auto kRawPage2Controls = roster::rosterPage(kRawPage2, separators({kUnderHeader, {7920}}));
constexpr TableDef kRawPage2Table[] = {roster::cellTable(kRawPage2Controls)};
// clang-format on
constexpr ControlTable rawPage2{S::RawRosterPage2, kRawPage2Controls};
constexpr Binding kRawPage2Handlers[] = {
    rawPage2.onClick("Label40").show(S::RawHub).hide(S::RawRosterPage2),
    rawPage2.onClick("Label44").show(S::RawRosterPage1).hide(S::RawRosterPage2),
    rawPage2.onClick("Label42").show(S::RawRosterPage3).hide(S::RawRosterPage2),
};
}  // namespace

extern const ScreenDef rawRosterPage2Screen{.id = S::RawRosterPage2,
                                            .name = "Form11",
                                            .caption = "Raw Brand Roster",
                                            .description = "Raw roster, page 2",
                                            .back = black,
                                            .width = 11880,
                                            .height = 8595,
                                            .controls = kRawPage2Controls,
                                            .bindings = kRawPage2Handlers,
                                            .tables = kRawPage2Table};

// ---- Raw roster, page 3 (Form14) --------------------------------------------------------

namespace {
// No ratings yet on this page.
// clang-format off
constexpr roster::Page kRawPage3{720, kNarrowValue, {8040, {28, 0, 4095}, {39, 4080, 3975}, {29, 8040, 4095}}, {
    kHeader,
    Row{raw3(1)}, Row{raw3(2)}, Row{raw3(3)},  Row{raw3(4)},  Row{raw3(5)},  Row{raw3(6)},
    Row{raw3(7)}, Row{raw3(8)}, Row{raw3(9)},  Row{raw3(10)}, Row{raw3(11)}, Row{raw3(12)},
}};
// clang-format on
constexpr auto kRawPage3Controls = roster::rosterPage(kRawPage3, kNoSeparators);
constexpr ControlTable rawPage3{S::RawRosterPage3, kRawPage3Controls};
constexpr TableDef kRawPage3Table[] = {roster::cellTable(kRawPage3Controls)};
// Leaving towards the hub or page 2 throws this page away; going round to page 1 keeps it.
constexpr Binding kRawPage3Handlers[] = {
    rawPage3.onClick("Label28").show(S::RawHub).unload(S::RawRosterPage3),
    rawPage3.onClick("Label39").show(S::RawRosterPage2).unload(S::RawRosterPage3),
    rawPage3.onClick("Label29").show(S::RawRosterPage1).hide(S::RawRosterPage3),
};
}  // namespace

// No back colour: the window's own colour shows in the strip under the header.
extern const ScreenDef rawRosterPage3Screen{.id = S::RawRosterPage3,
                                            .name = "Form14",
                                            .caption = "Raw Brand Roster",
                                            .description = "Raw roster, page 3",
                                            .width = 11880,
                                            .height = 8595,
                                            .controls = kRawPage3Controls,
                                            .bindings = kRawPage3Handlers,
                                            .tables = kRawPage3Table};

// ---- SmackDown! roster, page 1 (Form12) -------------------------------------------------

namespace {
// Row 1 is the Undisputed champion, rated as on the Raw roster.
// clang-format off
constexpr roster::Page kSmackDownPage1{720, kColumns, kSmackDownNav.withoutBackPage(), {
    kHeader,
    Row{sd1(1), "88", "73", "$18000", "$150000"},
    Row{sd1(2)},  Row{sd1(3)},  Row{sd1(4)},  Row{sd1(5)},  Row{sd1(6)},  Row{sd1(7)},
    Row{sd1(8)},  Row{sd1(9)},  Row{sd1(10)}, Row{sd1(11)}, Row{sd1(12)},
}};
constexpr auto kSmackDownPage1Controls = roster::rosterPage(kSmackDownPage1, separators({kUnderHeader, {8040}}));
constexpr TableDef kSmackDownPage1Table[] = {roster::cellTable(kSmackDownPage1Controls)};
// clang-format on
constexpr ControlTable smackDownPage1{S::SmackDownRosterPage1, kSmackDownPage1Controls};
// Both ways out throw this page away; "Back Page" has nowhere to go.
constexpr Binding kSmackDownPage1Handlers[] = {
    smackDownPage1.onClick("Label28").show(S::SmackDownHub).unload(S::SmackDownRosterPage1),
    smackDownPage1.onClick("Label29").show(S::SmackDownRosterPage2).unload(S::SmackDownRosterPage1),
};
}  // namespace

extern const ScreenDef smackDownRosterPage1Screen{.id = S::SmackDownRosterPage1,
                                                  .name = "Form12",
                                                  .caption = "Smackdown! Brand Roster",
                                                  .description = "SmackDown! roster, page 1",
                                                  .back = black,
                                                  .width = 11880,
                                                  .height = 8595,
                                                  .controls = kSmackDownPage1Controls,
                                                  .bindings = kSmackDownPage1Handlers,
                                                  .tables = kSmackDownPage1Table};

// ---- SmackDown! roster, page 2 (Form13) -------------------------------------------------

namespace {
// clang-format off
constexpr roster::Page kSmackDownPage2{720, kColumns, kSmackDownNav, {
    kHeader,
    Row{sd2(1)},
    Row{sd2(2)}.withValueWidth(2655),
    Row{sd2(3)},
    Row{sd2(4)},
    Row{sd2(5)},
    Row{sd2(6)},
    Row{sd2(7)}.withValueWidth(2775),
    Row{sd2(8)}.withValueWidth(2775),
    Row{sd2(9)},
    Row{sd2(10)},
    Row{sd2(11)},
    Row{sd2(12)},
}};
constexpr auto kSmackDownPage2Controls = roster::rosterPage(kSmackDownPage2, separators({kUnderHeader, {7920}}));
constexpr TableDef kSmackDownPage2Table[] = {roster::cellTable(kSmackDownPage2Controls)};
// clang-format on
constexpr ControlTable smackDownPage2{S::SmackDownRosterPage2, kSmackDownPage2Controls};
constexpr Binding kSmackDownPage2Handlers[] = {
    smackDownPage2.onClick("Label28").show(S::SmackDownHub).hide(S::SmackDownRosterPage2),
    smackDownPage2.onClick("Label39").show(S::SmackDownRosterPage1).hide(S::SmackDownRosterPage2),
    smackDownPage2.onClick("Label29").show(S::SmackDownRosterPage3).hide(S::SmackDownRosterPage2),
};
}  // namespace

extern const ScreenDef smackDownRosterPage2Screen{.id = S::SmackDownRosterPage2,
                                                  .name = "Form13",
                                                  .caption = "Smackdown! Brand Roster",
                                                  .description = "SmackDown! roster, page 2",
                                                  .back = black,
                                                  .width = 11880,
                                                  .height = 8595,
                                                  .controls = kSmackDownPage2Controls,
                                                  .bindings = kSmackDownPage2Handlers,
                                                  .tables = kSmackDownPage2Table};

// ---- SmackDown! roster, page 3 (Form15) -------------------------------------------------

namespace {
// This page has wider Wages cells and a narrower Value column further right, with three
// Value cells of their own widths. "Next Page" leads nowhere: this is the last page.
constexpr Columns kPage3Columns{kColumns.name, kColumns.draw, kColumns.entertainment, {7320, 2535}, {9840, 2295}};

// clang-format off
constexpr roster::Page kSmackDownPage3{720, kPage3Columns, kSmackDownNav.withoutNextPage(), {
    kHeader.withValueWidth(2235),
    Row{sd3(1)},
    Row{sd3(2)},
    Row{sd3(3)},
    Row{sd3(4)},
    Row{sd3(5)},
    Row{sd3(6)}.withValueWidth(2655),
    Row{sd3(7)}.withValueWidth(2535),
    Row{sd3(8)},
    Row{sd3(9)},
    Row{sd3(10)},
    Row{sd3(11)},
    Row{sd3(12)},
}};
// clang-format on
constexpr auto kSmackDownPage3Controls = roster::rosterPage(kSmackDownPage3, kNoSeparators);
constexpr ControlTable smackDownPage3{S::SmackDownRosterPage3, kSmackDownPage3Controls};
constexpr TableDef kSmackDownPage3Table[] = {roster::cellTable(kSmackDownPage3Controls)};
// "Back Page" is the one way back that hides this page before the previous one shows.
constexpr Binding kSmackDownPage3Handlers[] = {
    smackDownPage3.onClick("Label28").show(S::SmackDownHub).hide(S::SmackDownRosterPage3),
    smackDownPage3.onClick("Label39").hide(S::SmackDownRosterPage3).show(S::SmackDownRosterPage2),
};
}  // namespace

// No back colour, like Raw page 3; the window is titled with its own name.
extern const ScreenDef smackDownRosterPage3Screen{.id = S::SmackDownRosterPage3,
                                                  .name = "Form15",
                                                  .caption = "Form15",
                                                  .description = "SmackDown! roster, page 3",
                                                  .width = 11880,
                                                  .height = 8595,
                                                  .controls = kSmackDownPage3Controls,
                                                  .bindings = kSmackDownPage3Handlers,
                                                  .tables = kSmackDownPage3Table};

// ---- Raw roster on one page (Form5), from the SmackDown! hub ----------------------------

namespace {
// Eleven wrestlers of Raw page 1 in a running order of their own (page 1's row 2 is left
// out) and page 2's first wrestler, rated differently here. The rows start 600 down, so the
// header overlaps row 1; "Back Page" and "Next Page" lead nowhere.
// clang-format off
constexpr roster::Page kOneRawPage{600, kNarrowValue, kRawPage1Nav.withoutBackPage().withoutNextPage(), {
    kHeader,
    Row{raw1(1),  "88", "73", "$18000", "$150000"},
    Row{raw1(3),  "95", "75", "$18500", "$152000"},
    Row{raw1(4),  "93", "79", "$17500", "$149000"},
    Row{raw1(5),  "90", "84", "$16500", "$145000"},
    Row{raw1(6),  "86", "81", "$16000", "$143000"},
    Row{raw1(7),  "87", "75", "$16500", "$145000"},
    Row{raw1(8),  "81", "89", "$15000", "$138000"},
    Row{raw1(11), "85", "79", "$16000", "$140000"},
    Row{raw1(10), "74", "81", "$12000", "$120000"},
    Row{raw1(9),  "82", "70", "$15000", "$135000"},
    Row{raw1(12), "87", "96", "$15000", "$139000"},
    Row{raw2(1),  "84", "93", "$14500", "$138000"},
}};
// The upper line is thinner and lies over the header row.
constexpr auto kOneRawPageControls = roster::rosterPage(kOneRawPage, separators({{480, 14, true}, {7800}}));
constexpr TableDef kOneRawPageTable[] = {roster::cellTable(kOneRawPageControls)};
// clang-format on
constexpr ControlTable oneRawPage{S::RawRosterOnePage, kOneRawPageControls};
constexpr Binding kOneRawPageHandlers[] = {
    oneRawPage.onClick("Label28").show(S::SmackDownHub).hide(S::RawRosterOnePage),
};
}  // namespace

extern const ScreenDef rawRosterOnePageScreen{.id = S::RawRosterOnePage,
                                              .name = "Form5",
                                              .caption = "Raw Brand Roster",
                                              .description = "Raw roster on one page",
                                              .back = black,
                                              .width = 8880,
                                              .height = 8595,
                                              .start = StartPosition::Design,
                                              .controls = kOneRawPageControls,
                                              .bindings = kOneRawPageHandlers,
                                              .tables = kOneRawPageTable};

}  // namespace mf::screens
