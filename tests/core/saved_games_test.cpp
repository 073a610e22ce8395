// The saved-games screen around its loads: the way back to the title screen, the labels
// that do nothing, and what a slot-3 load leaves waiting in the hidden hubs.
#include "saves_fixture.h"
#include "screens/fields.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace mf {
namespace {

using S = ScreenId;

// Eleven values in slot 1's layout. The tests below read the eighth as the Raw balance ($111) and
// the eleventh as the SmackDown date (1/5/2027). The fourth shows as the first Raw contender, and
// the empty values replace contenders a previous load put in.
const QStringList kSlot1 = {"Kip Ardent", "", "", "Nell Sorrow", "", "", "", "$111", "$222", "12/1/2026", "1/5/2027"};
// Thirteen values: the same eleven positions as slot 1, then a Raw controller and a SmackDown
// controller. After a load, "Uma Sterling" and "Vik Ostrander" appear on the hubs.
const QStringList kSlot3 = {
    "Odo Vance", "Pia Lumen", "The Keel Brothers", "Quin Marr", "Roz Tally",    "Sal Ember",    "Tam Reed",
    "$333",      "$444",      "3/3/2027",          "3/4/2027",  "Uma Sterling", "Vik Ostrander"};

// dir is declared before f, so the temporary folder exists before the fixture is built on its
// path. Every test starts on the saved-games screen, with slots 1 and 3 written with CR LF line
// ends and slot 2 absent.
struct SavedGamesScreen : ::testing::Test {
    QTemporaryDir dir;
    test::SavesFixture f{dir.path()};
    void SetUp() override {
        f.putSlot(1, test::crlf(kSlot1));
        f.putSlot(3, test::crlf(kSlot3));
        f.toTitle();
        f.openSavedGames();
        // An ASSERT in SetUp ends the test before its body if the screen did not open.
        ASSERT_TRUE(f.shown(S::SavedGames));
    }
};

// Label5 is the way out. Comparing everything() before and after shows that hiding and reopening
// resets nothing.
TEST_F(SavedGamesScreen, BackReturnsToTheTitleAndTheScreenComesBackUnchanged) {
    const QStringList before = f.everything();
    f.click(S::SavedGames, "Label5");
    EXPECT_TRUE(f.shown(S::Title));
    EXPECT_FALSE(f.shown(S::SavedGames));
    f.openSavedGames();
    EXPECT_EQ(f.everything(), before);
}

// Label8 and Label10 are the slot-four entries; Label1 and Label2 are the headings. None of them
// changes a screen or raises a message.
TEST_F(SavedGamesScreen, SlotFourAndTheHeadingsDoNothing) {
    const QStringList before = f.everything();
    for (const char* label : {"Label8", "Label10", "Label1", "Label2"}) f.click(S::SavedGames, label);
    EXPECT_EQ(f.everything(), before);
    EXPECT_TRUE(f.platform.messages.isEmpty());
}

TEST_F(SavedGamesScreen, EveryLoadOfAMissingSlotChangesNothingAndStays) {
    QFile::remove(f.slotPath(1));
    QFile::remove(f.slotPath(3));
    const QStringList before = f.everything();
    // Each pair is a label and the slot whose path its message must name. The first three are in
    // the Raw column, where Label3 opens the Raw hub. The last three are in the SmackDown column.
    // Slot 2 was never written.
    const std::pair<const char*, int> labels[] = {{"Label3", 1}, {"Label6", 2}, {"Label9", 3},
                                                  {"Label4", 1}, {"Label7", 2}, {"Label11", 3}};
    for (const auto& [label, slot] : labels) {
        SCOPED_TRACE(label);
        // Clearing before each click makes the size check count only this click's message.
        f.platform.messages.clear();
        f.click(S::SavedGames, label);
        EXPECT_EQ(f.everything(), before);
        ASSERT_EQ(f.platform.messages.size(), 1);
        EXPECT_TRUE(f.platform.messages.front().contains(QDir::toNativeSeparators(f.slotPath(slot))))
            << f.platform.messages.front().toStdString();
    }
}

// Label11 loads slot 3 and switches to the SmackDown hub, as Label4 does for slot 1. The
// controller comes from the thirteenth value.
TEST_F(SavedGamesScreen, SlotThreeFromTheSmackDownSectionOpensItsHubLikeItsNeighbours) {
    f.click(S::SavedGames, "Label11");
    EXPECT_EQ(f.platform.messages, QStringList{"Load Successful!"});
    EXPECT_TRUE(f.shown(S::SmackDownHub));
    EXPECT_FALSE(f.shown(S::SavedGames));
    EXPECT_EQ(f.peek(fields::kSmackDownHub.controller), "Vik Ostrander");
}

// Label9 also loads slot 3, but it stays on the saved-games screen. The Raw hub is filled while
// hidden and keeps those values until a new game shows it.
TEST_F(SavedGamesScreen, ASlotThreeLoadWaitsInTheHubsOfANewGame) {
    f.click(S::SavedGames, "Label9");
    EXPECT_EQ(f.platform.messages, QStringList{"Load Successful!"});
    EXPECT_TRUE(f.shown(S::SavedGames));
    EXPECT_FALSE(f.shown(S::RawHub));

    // A date far from 3/3/2027, so a fresh Load would visibly put a different date on the hub.
    f.platform.todayValue = QDate(2027, 6, 1);
    f.click(S::SavedGames, "Label5");
    f.typeName(QStringLiteral("Wren Castellan"));
    f.click(S::LoginDialog, "cmdOK");
    f.click(S::BrandChoice, "Picture1");
    ASSERT_TRUE(f.shown(S::RawHub));
    // The hub already existed, so its Load does not run again: no new date, no new name.
    EXPECT_EQ(f.peek(fields::kRawHub.balance), "$333");
    EXPECT_EQ(f.peek(S::RawHub, "DateLabel"), "3/3/2027");
    EXPECT_EQ(f.peek(fields::kRawHub.controller), "Uma Sterling");
    f.click(S::RawHub, "Label6");
    ASSERT_TRUE(f.shown(S::RawContenders));
    EXPECT_EQ(f.peek(S::RawContenders, "Text1"), "Quin Marr");
    EXPECT_EQ(f.peek(S::RawContenders, "Text4"), "Tam Reed");
}

// Slot 3 is loaded first, then slot 1. Slot 1 has only eleven values, so the controllers slot 3
// set are left in place. Everything slot 1 does hold, empty contenders included, overwrites slot
// 3's values.
TEST_F(SavedGamesScreen, ALaterLoadKeepsSlotThreesControllersAndTheFirstLoadsWeekdays) {
    f.platform.todayValue = QDate(2027, 2, 27);  // Saturday
    f.click(S::SavedGames, "Label9");
    f.platform.todayValue = QDate(2027, 3, 3);  // Wednesday
    f.click(S::SavedGames, "Label3");

    EXPECT_EQ(f.platform.messages, (QStringList{"Load Successful!", "Load Successful!"}));
    EXPECT_TRUE(f.shown(S::RawHub));
    EXPECT_FALSE(f.exists(S::SavedGames));
    EXPECT_EQ(f.peek(fields::kRawHub.balance), "$111");
    EXPECT_EQ(f.peek(S::SmackDownHub, "DateLabel"), "1/5/2027");
    EXPECT_EQ(f.peek(S::SmackDownContenders, "Text5"), "") << "an empty contender replaces the one loaded before";
    EXPECT_EQ(f.peek(S::RawContenders, "Text1"), "Nell Sorrow");
    EXPECT_EQ(f.peek(fields::kRawHub.controller), "Uma Sterling");
    EXPECT_EQ(f.peek(fields::kSmackDownHub.controller), "Vik Ostrander");
    // The weekdays of slot 3's dates, which made the hubs, not the day of either load.
    EXPECT_EQ(f.peek(S::RawHub, "DayLabel"), "Wednesday");
    // The SmackDown hub's control is spelled "Daylabel" while the Raw hub's is "DayLabel"; each
    // peek must use the spelling as it stands. 3/3/2027 and 3/4/2027 fall on a Wednesday and a
    // Thursday.
    EXPECT_EQ(f.peek(S::SmackDownHub, "Daylabel"), "Thursday");
}

// Label4 loads slot 1 into the SmackDown hub. Continue then moves on one day: 1/5/2027, a Tuesday,
// becomes 1/6/2027, a Wednesday.
TEST_F(SavedGamesScreen, AHubMadeByALoadNamesTheLoadedDatesWeekdayAndContinueGoesOnFromIt) {
    f.click(S::SavedGames, "Label4");
    ASSERT_TRUE(f.shown(S::SmackDownHub));
    EXPECT_EQ(f.peek(S::SmackDownHub, "Daylabel"), "Tuesday") << "the day of 1/5/2027, not of the load";
    f.click(S::SmackDownHub, "LabelContinue");
    EXPECT_EQ(f.peek(S::SmackDownHub, "DateLabel"), "1/6/2027");
    EXPECT_EQ(f.peek(S::SmackDownHub, "Daylabel"), "Wednesday");
}

}  // namespace
}  // namespace mf
