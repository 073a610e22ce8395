// The bytes of a slot file, apart from any screen: one value per line, every line ended
// by CR LF, no header and no byte-order mark, written as UTF-8.
//
// Reading is forgiving where a person may have touched the file (LF-only line ends, no
// line end after the last line, files made on the classic platform in Windows-1252) and
// strict where the file cannot be a save (too few lines, a line too long to be a value).
// Everything after the lines the layout needs is ignored and never read.
#pragma once

#include "core/one_line.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

namespace mf::slotfile {

// No value of a save comes near this; a longer line means the file is not a save.
constexpr qsizetype kMaxLineBytes = 64 * 1024;

// The most bytes a reader of lineCount lines ever needs to look at: every line at its
// longest with its CR LF. Whatever lies beyond cannot change the outcome.
constexpr qsizetype readLimit(int lineCount) { return qsizetype(lineCount) * (kMaxLineBytes + 2); }

struct Encoded {
    QByteArray bytes;
    QString error;  // empty when bytes hold the file
};
// The file for these values, each made one line first. Fails only for a value whose line
// would be longer than kMaxLineBytes, since the reader would refuse that file.
Encoded encode(const QStringList& values);

struct Decoded {
    QStringList values;
    QString error;  // what is wrong with the file, for the player; empty on success
    bool ok() const { return error.isEmpty(); }
};
// The first lineCount values of a file, or why there are not that many. Reads UTF-8 when
// all of those lines are valid UTF-8, otherwise Windows-1252. Values come out one line
// each (see oneLine). Looks at no more than readLimit(lineCount) bytes.
Decoded decode(QByteArrayView bytes, int lineCount);

// Windows-1252 to text: 0x80-0x9F carry the code page's own characters (the euro sign,
// typographic quotes, "Œ", ...); its five unassigned bytes stay C1 control codes.
QString fromWindows1252(QByteArrayView bytes);

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool isValidUtf8(QByteArrayView bytes);

struct Written {
    QString error;          // empty when the file now holds the bytes
    bool replaced = false;  // the earlier file is gone, even though the write failed
};
// Writes through a temporary file in the same folder that replaces the slot only once it
// is complete, so the slot holds the old save or the new one, whole, at every moment.
Written writeFile(const QString& path, const QByteArray& bytes);

// Reads at most readLimit(lineCount) bytes and decodes them.
Decoded readFile(const QString& path, int lineCount);

}  // namespace mf::slotfile
