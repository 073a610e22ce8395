// Continue on a hub: one day on, through the real handlers, with an injected today, and
// the weekly triggers that switch a brand to its show screens.
#include "fake_platform.h"
#include "screens/fields.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace mf {
namespace {

using S = ScreenId;

std::string_view weekdayLabel(S hub) { return (hub == S::RawHub ? fields::kRawHub : fields::kSmackDownHub).weekday.name; }

struct Case {
    const char* name;
    S hub;
    QDate today;            // the hub is opened on this day
    const char* dateField;  // when set, written into the date field first, as a loaded slot does
    const char* date;       // the date field after Continue
    const char* weekday;    // the weekday field after Continue
    std::set<S> shown;      // exactly these screens are shown afterwards
    const char* message = nullptr;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

const QDate kSunday13{2026, 12, 13};

const Case kCases[] = {
    {"Raw Sunday to Monday opens the event choice",
     S::RawHub,
     kSunday13,
     nullptr,
     "12/14/2026",
     "Monday",
     {S::RawEventChoice}},
    {"Raw Saturday 21st to Sunday 22nd opens the pay-per-view",
     S::RawHub,
     {2026, 11, 21},
     nullptr,
     "11/22/2026",
     "Sunday",
     {S::PayPerView}},
    {"Raw Saturday 20th to Sunday 21st stays", S::RawHub, {2026, 6, 20}, nullptr, "6/21/2026", "Sunday", {S::RawHub}},
    {"Raw Saturday 14th to Sunday 15th stays", S::RawHub, {2026, 11, 14}, nullptr, "11/15/2026", "Sunday", {S::RawHub}},
    {"Raw Saturday 28th to Sunday 29th from a loaded slot",
     S::RawHub,
     kSunday13,
     "11/28/2026",
     "11/29/2026",
     "Sunday",
     {S::PayPerView}},
    {"Raw Saturday 31st to Sunday 1st stays", S::RawHub, {2026, 10, 31}, nullptr, "11/1/2026", "Sunday", {S::RawHub}},
    {"Raw 31 December to 1 January", S::RawHub, {2026, 12, 31}, nullptr, "1/1/2027", "Friday", {S::RawHub}},
    {"Raw 28 February in a leap year", S::RawHub, {2028, 2, 28}, nullptr, "2/29/2028", "Tuesday", {S::RawHub}},
    {"Raw 28 February in a common year reaches Monday",
     S::RawHub,
     {2027, 2, 28},
     nullptr,
     "3/1/2027",
     "Monday",
     {S::RawEventChoice}},
    {"Raw 28 February 2100 is not a leap year",
     S::RawHub,
     kSunday13,
     "2/28/2100",
     "3/1/2100",
     "Monday",
     {S::RawEventChoice}},
    {"Raw reads an older save's two digit year",
     S::RawHub,
     kSunday13,
     "12/13/26",
     "12/14/2026",
     "Monday",
     {S::RawEventChoice}},
    {"Raw reads an ISO date", S::RawHub, kSunday13, "2026-11-21", "11/22/2026", "Sunday", {S::PayPerView}},
    {"SmackDown Wednesday to Thursday opens the event choice",
     S::SmackDownHub,
     {2026, 12, 16},
     nullptr,
     "12/17/2026",
     "Thursday",
     {S::SmackDownEventChoice}},
    {"SmackDown Sunday 22nd does nothing",
     S::SmackDownHub,
     {2026, 11, 21},
     nullptr,
     "11/22/2026",
     "Sunday",
     {S::SmackDownHub}},
    {"SmackDown Sunday to Monday does nothing",
     S::SmackDownHub,
     kSunday13,
     nullptr,
     "12/14/2026",
     "Monday",
     {S::SmackDownHub}},
    {"SmackDown 31 December Wednesday to Thursday 1 January",
     S::SmackDownHub,
     {2025, 12, 31},
     nullptr,
     "1/1/2026",
     "Thursday",
     {S::SmackDownEventChoice}},
    // A date field that does not read stays as it is: no date is made up, nothing fires.
    {"Raw empty date field", S::RawHub, kSunday13, "", "", "Sunday", {S::RawHub}, "The date \"\" could not be read."},
    {"Raw 30 February",
     S::RawHub,
     kSunday13,
     "2/30/2026",
     "2/30/2026",
     "Sunday",
     {S::RawHub},
     "The date \"2/30/2026\" could not be read."},
    // A slot written where the short date reads day first; Continue writes the game's own form.
    {"Raw reads a day first date with dots",
     S::RawHub,
     kSunday13,
     "13.12.2026",
     "12/14/2026",
     "Monday",
     {S::RawEventChoice}},
    {"SmackDown reads a day first date with slashes",
     S::SmackDownHub,
     kSunday13,
     "16/12/2026",
     "12/17/2026",
     "Thursday",
     {S::SmackDownEventChoice}},
    {"SmackDown reads an ambiguous date month first",
     S::SmackDownHub,
     kSunday13,
     "1/12/2026",
     "1/13/2026",
     "Tuesday",
     {S::SmackDownHub}},
    // The day after 12/31/9999 has no date text that reads back: the calendar stops there.
    {"Raw at the last day of 9999",
     S::RawHub,
     kSunday13,
     "12/31/9999",
     "12/31/9999",
     "Sunday",
     {S::RawHub},
     "The date \"12/31/9999\" could not be read."},
    {"SmackDown day of 13th month",
     S::SmackDownHub,
     kSunday13,
     "13/13/2026",
     "13/13/2026",
     "Sunday",
     {S::SmackDownHub},
     "The date \"13/13/2026\" could not be read."},
};

class Calendar : public ::testing::TestWithParam<Case> {};

TEST_P(Calendar, ContinueMovesOneDayAndFiresTheBrandsTriggers) {
    const Case& c = GetParam();
    test::GameFixture f;
    f.platform.todayValue = c.today;
    f.game.show(c.hub);
    if (c.dateField) f.game.setCaption(c.hub, "DateLabel", QString::fromLatin1(c.dateField));

    f.click(c.hub, "LabelContinue");

    EXPECT_EQ(f.peek(c.hub, "DateLabel"), QString::fromLatin1(c.date));
    EXPECT_EQ(f.peek(c.hub, weekdayLabel(c.hub)), QString::fromLatin1(c.weekday));
    EXPECT_EQ(f.shownScreens(), c.shown);
    EXPECT_EQ(f.platform.messages, c.message ? QStringList{QString::fromLatin1(c.message)} : QStringList{});
    EXPECT_FALSE(f.game.hasEnded());
}

INSTANTIATE_TEST_SUITE_P(Table, Calendar, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string n = info.param.name;
    for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

// A whole year of Continue on each hub: the triggers fire on exactly the right days, and
// the date and weekday stay in step. After each trigger the hub is shown again, as a
// loaded game would.
TEST(Calendar, AYearOfContinueFiresOnExactlyTheShowDays) {
    for (const S hub : {S::RawHub, S::SmackDownHub}) {
        test::GameFixture f;
        f.platform.todayValue = {2027, 12, 31};
        f.game.show(hub);
        int eventChoices = 0, payPerViews = 0;
        for (QDate d = QDate(2028, 1, 1); d.year() == 2028; d = d.addDays(1)) {
            f.click(hub, "LabelContinue");
            const bool eventChoice = f.shown(hub == S::RawHub ? S::RawEventChoice : S::SmackDownEventChoice);
            const bool payPerView = f.shown(S::PayPerView);
            const bool showDay = d.dayOfWeek() == (hub == S::RawHub ? Qt::Monday : Qt::Thursday);
            const bool ppvDay = hub == S::RawHub && d.dayOfWeek() == Qt::Sunday && d.day() >= 22;
            ASSERT_EQ(eventChoice, showDay) << d.toString(Qt::ISODate).toStdString();
            ASSERT_EQ(payPerView, ppvDay) << d.toString(Qt::ISODate).toStdString();
            ASSERT_EQ(f.shown(hub), !showDay && !ppvDay);
            ASSERT_EQ(f.peek(hub, "DateLabel"), QStringLiteral("%1/%2/2028").arg(d.month()).arg(d.day()));
            ASSERT_EQ(f.peek(hub, weekdayLabel(hub)), QLocale(QLocale::English).dayName(d.dayOfWeek()));
            eventChoices += eventChoice;
            payPerViews += payPerView;
            f.game.hide(S::RawEventChoice);
            f.game.hide(S::SmackDownEventChoice);
            f.game.hide(S::PayPerView);
            f.game.show(hub);
        }
        EXPECT_EQ(eventChoices, 52);                        // 2028 starts on a Saturday: 52 Mondays, 52 Thursdays
        EXPECT_EQ(payPerViews, hub == S::RawHub ? 17 : 0);  // five months have two such Sundays
    }
}

TEST(Calendar, EachHubKeepsItsOwnDate) {
    test::GameFixture f;
    f.game.show(S::RawHub);
    f.game.show(S::SmackDownHub);
    f.click(S::SmackDownHub, "LabelContinue");  // Sunday to Monday: the Raw trigger is not SmackDown!'s
    f.click(S::SmackDownHub, "LabelContinue");
    EXPECT_EQ(f.peek(S::SmackDownHub, "DateLabel"), "12/15/2026");
    EXPECT_EQ(f.peek(S::RawHub, "DateLabel"), "12/13/2026");
    EXPECT_EQ(f.peek(S::RawHub, "DayLabel"), "Sunday");

    f.click(S::RawHub, "LabelContinue");
    EXPECT_EQ(f.peek(S::RawHub, "DateLabel"), "12/14/2026");
    EXPECT_EQ(f.peek(S::SmackDownHub, "DateLabel"), "12/15/2026");
    EXPECT_EQ(f.peek(S::SmackDownHub, "Daylabel"), "Tuesday");
}

// A loaded slot can leave the weekday out of step with the date; Continue derives it anew.
TEST(Calendar, ContinueBringsAStaleWeekdayBackInStep) {
    test::GameFixture f;
    f.game.show(S::SmackDownHub);
    f.game.setCaption(S::SmackDownHub, "DateLabel", "3/3/2027");  // a Wednesday; the field still says Sunday
    f.click(S::SmackDownHub, "LabelContinue");
    EXPECT_EQ(f.peek(S::SmackDownHub, "Daylabel"), "Thursday");
    EXPECT_TRUE(f.shown(S::SmackDownEventChoice));
}

}  // namespace
}  // namespace mf
