// Date text: the one form a hub's date field holds, read back whatever the machine's locale.
#include "screens/date_text.h"

#include <QLocale>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace mf {
namespace {

TEST(DateText, FormatsMonthDayYearWithoutLeadingZeros) {
    const struct {
        QDate date;
        const char* text;
    } cases[] = {
        {{2026, 12, 13}, "12/13/2026"},
        {{2027, 1, 2}, "1/2/2027"},
        {{2028, 2, 29}, "2/29/2028"},
        {{1999, 10, 1}, "10/1/1999"},
        {{999, 3, 4}, "3/4/0999"},
        {{2026, 9, 30}, "9/30/2026"},
        {{9999, 12, 31}, "12/31/9999"},
        // No date text holds these: a five-digit year would not read back.
        {{10000, 1, 1}, ""},
        {QDate(), ""},
    };
    for (const auto& c : cases) EXPECT_EQ(formatDateText(c.date), QString::fromLatin1(c.text)) << c.text;
}

// Spoken, the day is in words in English whatever the locale, with its own weekday where
// asked; a text that is no date is heard as it stands.
TEST(DateText, SpokenInWordsWhateverTheLocale) {
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const struct {
        const char* text;
        const char* heard;
        const char* withWeekday;
    } cases[] = {
        {"12/26/2026", "26 December 2026", "Saturday 26 December 2026"},
        {"1/2/2027", "2 January 2027", "Saturday 2 January 2027"},
        {"13.5.2026", "13 May 2026", "Wednesday 13 May 2026"},
        {"2/30/2026", "2/30/2026", "2/30/2026"},
        {"next Friday", "next Friday", "next Friday"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(spokenDateText(QString::fromLatin1(c.text)), QString::fromLatin1(c.heard)) << c.text;
        EXPECT_EQ(spokenDayText(QString::fromLatin1(c.text)), QString::fromLatin1(c.withWeekday)) << c.text;
    }
    QLocale::setDefault(before);
}

// Every day from 1899 to 2101, under a locale whose own short form differs: the text has
// the fixed shape and reads back as the same date and weekday.
TEST(DateText, EveryDayRoundTripsWhateverTheLocale) {
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QRegularExpression shape(QStringLiteral("^[1-9]\\d?/[1-9]\\d?/\\d{4}$"));
    int failures = 0;
    for (QDate d(1899, 1, 1); d <= QDate(2101, 12, 31) && failures < 5; d = d.addDays(1)) {
        const QString text = formatDateText(d);
        const auto back = parseDateText(text);
        if (!shape.match(text).hasMatch() || !back || *back != d) {
            ADD_FAILURE() << d.toString(Qt::ISODate).toStdString() << " -> " << text.toStdString();
            ++failures;
        }
    }
    QLocale::setDefault(before);
}

TEST(DateText, ReadsTheAcceptedForms) {
    const struct {
        const char* text;
        QDate date;
    } cases[] = {
        {"12/13/2026", {2026, 12, 13}},
        {"1/2/2027", {2027, 1, 2}},
        {"01/02/2027", {2027, 1, 2}},
        {"12/13/26", {2026, 12, 13}},
        {"1/1/00", {2000, 1, 1}},
        {"12/31/29", {2029, 12, 31}},
        {"1/1/30", {1930, 1, 1}},
        {"6/15/99", {1999, 6, 15}},
        {"2/29/28", {2028, 2, 29}},
        {"2026-12-13", {2026, 12, 13}},
        {"2028-02-29", {2028, 2, 29}},
        {" 12/13/2026\t", {2026, 12, 13}},
        {"2/29/2000", {2000, 2, 29}},
        {"12/31/9999", {9999, 12, 31}},
        // Day first, as a machine whose short date reads so writes it.
        {"13.12.2026", {2026, 12, 13}},
        {"1.2.2027", {2027, 2, 1}},
        {"01.02.27", {2027, 2, 1}},
        {"31.12.99", {1999, 12, 31}},
        {"13/12/2026", {2026, 12, 13}},
        {"31/1/26", {2026, 1, 31}},
        {"13/1/2026", {2026, 1, 13}},
        // Either way round is a date: month first, as the game writes it.
        {"5/6/2026", {2026, 5, 6}},
        {"12/1/2026", {2026, 12, 1}},
    };
    for (const auto& c : cases) {
        const auto read = parseDateText(QString::fromLatin1(c.text));
        ASSERT_TRUE(read.has_value()) << c.text;
        EXPECT_EQ(*read, c.date) << c.text;
    }
}

TEST(DateText, RefusesAnythingElse) {
    const char* const cases[] = {
        "",
        "   ",
        "today",
        "13/13/2026",
        "0/1/2026",
        "1/0/2026",
        "2/30/2026",
        "2/29/2027",
        "2/29/1900",
        "4/31/2026",
        "12/13",
        "12/13/2026/1",
        "12-13-2026",
        "12.13.2026",
        "12/13/202",
        "12/13/20260",
        "12/13/6",
        "+1/2/2026",
        "1/-2/2026",
        "1//2026",
        "/1/2026",
        "123/1/2026",
        "1/2/0000",
        "2026-1-5",
        "26-12-13",
        "2026-12-13T00:00",
        "2026/12/13",
        "Dec 13 2026",
        "99999999999/1/2026",
        "31/2/2026",
        "32/1/2026",
        "30.2.2026",
        "12.13.2026",
        "13.12",
        "13.12.2026.",
        "13.12.202",
        "13..2026",
        "1/1/10000",
        "1.1.10000",
    };
    for (const char* c : cases) EXPECT_FALSE(parseDateText(QString::fromLatin1(c)).has_value()) << '"' << c << '"';
    // Digits of other scripts are digits to Unicode, not to a date field.
    EXPECT_FALSE(parseDateText(QStringLiteral(u"１/２/２０２６")).has_value());
    EXPECT_FALSE(parseDateText(QStringLiteral(u"١/٢/٢٠٢٦")).has_value());
}

TEST(DateText, WeekdayNumbersStartOnSunday) {
    const WeekdayNames names = weekdayNames();
    // 2026-12-13 is a Sunday; the week that follows runs through the table in order.
    for (int i = 0; i < 7; ++i) {
        const QDate d = QDate(2026, 12, 13).addDays(i);
        EXPECT_EQ(weekdayNumber(d), i + 1);
        const std::string_view name = names[static_cast<std::size_t>(i) + 1];
        EXPECT_EQ(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())),
                  QLocale(QLocale::English).dayName(d.dayOfWeek()));
    }
    EXPECT_EQ(weekdayNumber(QDate()), 0);
}

}  // namespace
}  // namespace mf
