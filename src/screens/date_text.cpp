/*
 * Converts between QDate and the text a hub's date field holds, and turns that text into words a
 * screen reader speaks. parseDateText trims the text, then splits it on slashes, dots and dashes
 * in turn, and the first split that yields exactly three parts alone decides the form. digits and
 * validDate keep every form to ASCII digit runs and real calendar days. weekdayName and
 * spokenDayText rest on weekdayNumber, which maps Qt's Monday-first count to Sunday = 1.
 */
#include "screens/date_text.h"

#include <QStringList>

namespace mf {

namespace {
// A run of ASCII digits of a length in [minDigits, maxDigits]; anything else (signs,
// spaces, other scripts' digits) is refused, and the length cap keeps the value in range.
std::optional<int> digits(QStringView part, qsizetype minDigits, qsizetype maxDigits) {
    // Callers pass at most four digits, so the value stays below 10000 and cannot overflow an int.
    if (part.size() < minDigits || part.size() > maxDigits) return std::nullopt;
    int value = 0;
    for (QChar c : part) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
        value = value * 10 + (c.unicode() - '0');
    }
    return value;
}

std::optional<QDate> validDate(int year, int month, int day) {
    // A day the month lacks, such as 2/30, or month 13 makes an invalid QDate and is refused here.
    const QDate date(year, month, day);
    if (!date.isValid()) return std::nullopt;
    return date;
}

// Older saves wrote two-digit years; they read as 1930 to 2029.
int widenTwoDigitYear(int yy) { return yy < 30 ? 2000 + yy : 1900 + yy; }
}  // namespace

int weekdayNumber(QDate date) {
    if (!date.isValid()) return 0;
    // Sunday is 7 in Qt, so 7 % 7 + 1 = 1; Monday, 1, becomes 2.
    return date.dayOfWeek() % 7 + 1;  // Qt counts Monday = 1 ... Sunday = 7
}

QString weekdayName(QDate date) {
    // An invalid date gives 0, which indexes the table's empty entry, so the name comes back
    // empty.
    const std::string_view name = weekdayNames()[static_cast<std::size_t>(weekdayNumber(date))];
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

QString dateInWords(QDate date) {
    if (!date.isValid()) return {};
    static constexpr std::string_view kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                                   "July",    "August",   "September", "October", "November", "December"};
    const std::string_view month = kMonths[date.month() - 1];
    return QStringLiteral("%1 %2 %3")
        .arg(date.day())
        .arg(QString::fromLatin1(month.data(), static_cast<qsizetype>(month.size())))
        .arg(date.year());
}

QString spokenDateText(const QString& text) {
    const std::optional<QDate> date = parseDateText(text);
    return date ? dateInWords(*date) : text;
}

QString spokenDayText(const QString& text) {
    const std::optional<QDate> date = parseDateText(text);
    return date ? weekdayName(*date) + QLatin1Char(' ') + dateInWords(*date) : text;
}

QString formatDateText(QDate date) {
    // QDate allows years outside 1 to 9999; year 5 pads to "0005".
    if (!date.isValid() || date.year() < 1 || date.year() > 9999) return {};
    return QStringLiteral("%1/%2/%3").arg(date.month()).arg(date.day()).arg(date.year(), 4, 10, QLatin1Char('0'));
}

std::optional<QDate> parseDateText(const QString& text) {
    const QString trimmed = text.trimmed();
    const QStringView view(trimmed);

    // Day, month and year of the slash and dot forms, which differ only in their order.
    const auto numbers = [](const QList<QStringView>& parts, bool dayFirst) -> std::optional<QDate> {
        // Each caller hands over exactly three parts.
        const auto first = digits(parts[0], 1, 2);
        const auto second = digits(parts[1], 1, 2);
        if (!first || !second) return std::nullopt;
        const int month = dayFirst ? *second : *first;
        const int day = dayFirst ? *first : *second;
        // The four-digit year is tried first, so "26" reads as 2026 and "45" as 1945.
        if (const auto yyyy = digits(parts[2], 4, 4)) return validDate(*yyyy, month, day);
        if (const auto yy = digits(parts[2], 2, 2)) return validDate(widenTwoDigitYear(*yy), month, day);
        return std::nullopt;
    };

    const QList<QStringView> slashes = view.split(QLatin1Char('/'));
    if (slashes.size() == 3) {
        // Month first, unless the first number cannot be a month.
        const auto first = digits(slashes[0], 1, 2);
        // "13/12/2026" reads day first; "5/6/2026" stays month first.
        return numbers(slashes, first && *first > 12);
    }

    const QList<QStringView> dots = view.split(QLatin1Char('.'));
    if (dots.size() == 3) return numbers(dots, true);

    const QList<QStringView> iso = view.split(QLatin1Char('-'));
    // Month and day need two digits each, so "2026-1-5" is refused.
    if (iso.size() == 3) {
        const auto year = digits(iso[0], 4, 4);
        const auto month = digits(iso[1], 2, 2);
        const auto day = digits(iso[2], 2, 2);
        if (!year || !month || !day) return std::nullopt;
        return validDate(*year, *month, *day);
    }
    return std::nullopt;
}

}  // namespace mf
