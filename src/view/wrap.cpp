#include "view/wrap.h"

#include <algorithm>

namespace mf {

namespace {
// Splits one paragraph into lines no wider than width.
void wrapParagraph(const QString& text, qreal width, const MeasureText& measure, QStringList& out) {
    // Runs of spaces are as wide as their spaces (below). A caption whose leading spaces alone
    // are wider than the box cannot fit on one line, and is not measured whole to find out.
    qreal space = -1;
    const auto spaces = [&](qsizetype count) {
        if (space < 0) space = measure(QStringLiteral(" "));
        return space * static_cast<qreal>(count);
    };
    qsizetype leading = 0;
    while (leading < text.size() && text[leading] == QLatin1Char(' ')) ++leading;
    // Most captions fit their box: one measure instead of one per word, the same line.
    if ((leading < 2 || spaces(leading) <= width) && measure(text) <= width) {
        QString line = text;
        while (line.endsWith(QLatin1Char(' ')) && line.trimmed().size() > 0) line.chop(1);
        out << line;
        return;
    }
    QString current;
    qsizetype i = 0;
    const qsizetype n = text.size();
    // A run of spaces is as wide as its spaces: measured by count, the hundreds of leading
    // spaces of a caption cost one measure instead of one each.
    const auto widthWithSpace = [&] {
        if (!current.isEmpty() && current.count(QLatin1Char(' ')) == current.size()) return spaces(current.size() + 1);
        return measure(current + QLatin1Char(' '));
    };
    while (i < n) {
        if (text[i] == QLatin1Char(' ')) {
            // A space between a word and the next is not measured by itself: where the line
            // with it is too wide, so is the line with the word after it, which then starts the
            // next line just the same, the space dropped with it.
            const bool betweenWords =
                i + 1 < n && text[i + 1] != QLatin1Char(' ') && current.count(QLatin1Char(' ')) != current.size();
            if (!current.isEmpty() && !betweenWords && widthWithSpace() > width) {
                out << current;  // the space at the break is dropped
                current.clear();
            } else {
                current += QLatin1Char(' ');
            }
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < n && text[end] != QLatin1Char(' ')) ++end;
        const QString word = text.mid(i, end - i);
        i = end;
        if (measure(current + word) <= width) {
            current += word;
            continue;
        }
        // The word does not fit after what the line holds: start a new line with it.
        if (!current.isEmpty()) {
            // Trailing spaces stay invisible at the end of the line.
            while (current.endsWith(QLatin1Char(' '))) current.chop(1);
            out << current;
            current.clear();
        }
        // A word wider than the whole box stands alone on its line and is clipped: breaking
        // it would show "$40000000" as "$4000000" with the last digit out of sight.
        current = word;
    }
    while (current.endsWith(QLatin1Char(' ')) && current.trimmed().size() > 0) current.chop(1);
    out << current;
}
}  // namespace

QStringList wrapCaption(const QString& caption, qreal width, const MeasureText& measure) {
    QStringList lines;
    QString normalized = caption;
    normalized.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    for (const QString& paragraph : normalized.split(QLatin1Char('\n'))) wrapParagraph(paragraph, width, measure, lines);
    return lines;
}

CaptionLayout layoutCaption(const QString& caption, qreal width, qreal height, qreal lineHeight,
                            const MeasureText& measure) {
    CaptionLayout layout{wrapCaption(caption, width, measure)};
    const bool oneLineBox = height < 2 * lineHeight;
    if (layout.lines.size() < 2 || !oneLineBox || caption.contains(QLatin1Char('\n'))) return layout;
    QString line = caption;
    while (line.endsWith(QLatin1Char(' '))) line.chop(1);
    const qsizetype spaces = line.count(QLatin1Char(' '));
    if (spaces == 0) return layout;
    const qreal shrink = (measure(line) - width) / static_cast<qreal>(spaces);
    if (shrink > measure(QStringLiteral(" ")) / 2) return layout;
    return {{line}, std::max<qreal>(shrink, 0)};
}

}  // namespace mf
