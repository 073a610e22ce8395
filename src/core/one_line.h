// A value that must stay on one line: in a text box, and so in a save file, where every
// value is a line. Only what a text editor or reader would take as the end of a line
// becomes a space (CR, LF, VT, FF, NEL, the line and paragraph separators), and NUL,
// which ends a string for much of the software a save file meets. Tabs and every other
// character stay as typed.
//
// The byte-order mark becomes a space too: at the start of a file a reader takes it for
// the mark of the file's encoding and drops it, so it would not come back as typed.
#pragma once

#include <QString>

#include <algorithm>

namespace mf {

inline bool breaksTheLine(QChar c) {
    switch (c.unicode()) {
        case 0x0000:  // NUL
        case 0x000A:  // LF
        case 0x000B:  // VT
        case 0x000C:  // FF
        case 0x000D:  // CR
        case 0x0085:  // NEL
        case 0x2028:  // line separator
        case 0x2029:  // paragraph separator
        case 0xFEFF:  // byte-order mark
            return true;
        default: return false;
    }
}

inline QString oneLine(QString text) {
    // Looked through first, so that a long value already on one line is not copied.
    const qsizetype first = std::find_if(text.cbegin(), text.cend(), breaksTheLine) - text.cbegin();
    if (first == text.size()) return text;
    for (auto it = text.begin() + first; it != text.end(); ++it)
        if (breaksTheLine(*it)) *it = QLatin1Char(' ');
    return text;
}

}  // namespace mf
