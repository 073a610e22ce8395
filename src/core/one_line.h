// A value that must stay on one line: in a text box, and so in a save file, where every
// value is a line. Line breaks, other control characters and the byte-order mark become
// spaces.
#pragma once

#include <QString>

namespace mf {

inline QString oneLine(QString text) {
    for (QChar& c : text)
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator ||
            c == QChar::ByteOrderMark)
            c = QLatin1Char(' ');
    return text;
}

}  // namespace mf
