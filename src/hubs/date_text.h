// Date text: how a hub's date field holds a date, and how the calendar reads it back.
//
// The form is fixed and ignores the machine's locale, so that a save made on one machine
// loads on another: month/day/four-digit year without leading zeros ("12/13/2026",
// "1/2/2027"). Reading also takes a two-digit year, as older saves hold it, and ISO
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

// Month/day/year, the year padded to four digits. Empty for an invalid date.
QString formatDateText(QDate date);

// Accepts M/D/YYYY, M/D/YY (00 to 29 are 2000 to 2029, 30 to 99 are 1930 to 1999) and
// YYYY-MM-DD, with surrounding spaces. Nothing else: no other separators, no names, no
// signs, no day that the month does not have.
std::optional<QDate> parseDateText(const QString& text);

}  // namespace mf
