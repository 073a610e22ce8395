// Date text: how a hub's date field holds a date, and how the calendar reads it back.
// The hubs, the calendar and the saves all use it, so it lives here, below them all.
//
// The form is fixed and ignores the machine's locale, so that a save made on one machine
// loads on another: month/day/four-digit year without leading zeros ("12/13/2026",
// "1/2/2027"). Reading is wider, since a save may come from a machine whose short date
// reads day first: it also takes two-digit years, as older saves hold them, day-first
// dates ("13.12.2026", and "13/12/2026" where 13 cannot be a month), and ISO
// "2026-12-13" for hand-edited files.
#pragma once

#include <QDate>
#include <QString>

#include <array>
#include <optional>
#include <string_view>

namespace mf {

// Weekday numbers run from 1 (Sunday) to 7 (Saturday).
constexpr int kSunday = 1, kMonday = 2, kThursday = 5;

// The weekday names table: room for indexes 0 to 10, names at 1 (Sunday) to 7 (Saturday).
using WeekdayNames = std::array<std::string_view, 11>;
constexpr WeekdayNames weekdayNames() {
    return {"", "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "", "", ""};
}

// 1 to 7 with Sunday = 1; 0 for an invalid date.
int weekdayNumber(QDate date);

// The date's weekday as a hub shows it ("Sunday"); empty for an invalid date.
QString weekdayName(QDate date);

// Month/day/year, the year padded to four digits. Empty for an invalid date and for a
// year outside 1 to 9999, which no date text can hold.
QString formatDateText(QDate date);

// The day in words for a screen reader, "26 December 2026", in English whatever the
// locale, as the game's own texts are; a speech engine reads "12/26/2026" out as numbers
// and slashes. Empty for an invalid date.
QString dateInWords(QDate date);
// A date text as a screen reader hears it: in words where it reads as a date, else as it
// stands.
QString spokenDateText(const QString& text);
// The same with the date's own weekday before it, "Saturday 26 December 2026", for a date
// heard where no weekday is shown beside it.
QString spokenDayText(const QString& text);

// Accepts, with surrounding spaces:
//   M/D/YYYY and M/D/YY (00 to 29 are 2000 to 2029, 30 to 99 are 1930 to 1999);
//   D/M/YYYY and D/M/YY when the first number is over 12 and so cannot be a month (a
//   date such as 5/6/2026, which reads either way, stays month first);
//   D.M.YYYY and D.M.YY, always day first;
//   YYYY-MM-DD.
// Nothing else: no other separators, no names, no signs, no day that the month does not have.
std::optional<QDate> parseDateText(const QString& text);

}  // namespace mf
