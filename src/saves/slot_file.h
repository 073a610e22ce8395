// The bytes of a slot file, apart from any screen: one value per line, every line ended
// by CR LF, no header and no byte-order mark, written as UTF-8.
//
// Reading is forgiving where a person may have touched the file (LF-only line ends, no
// line end after the last line, lines in Windows-1252 from the classic platform, even
// mixed with UTF-8 ones) and strict where the file cannot be a save (too few lines, a
// line too long to be a value, something that is not an ordinary file). Everything after
// the lines the layout needs is ignored and never read.
//
// Paths are the file system's own bytes: a folder whose name is not valid UTF-8 is still
// the folder it names.
#pragma once

#include "core/one_line.h"
#include "files/safe_file.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <functional>

#ifndef _WIN32
#include <sys/types.h>
#endif

namespace mf::slotfile {

#ifdef _WIN32
using uid_t = unsigned;  // Windows has no user numbers: a folder is the player's when writable
#endif

// No typed or pasted value comes near this; a longer line means the file is not a save.
constexpr qsizetype kMaxLineBytes = qsizetype{1024} * 1024;

// The most bytes a reader of lineCount lines ever needs to look at: every line at its
// longest with its CR LF. Whatever lies beyond cannot change the outcome.
constexpr qsizetype readLimit(int lineCount) { return qsizetype(lineCount) * (kMaxLineBytes + 2); }

// What a line holds, for the player ("the Raw date"), by its index from 0.
using LineNames = std::function<QString(int)>;
// "line 1", "line 2", ...: for a file whose layout the caller does not name.
QString lineNumber(int index);

struct Encoded {
    QByteArray bytes;
    QString error;  // empty when bytes hold the file
};
// The file for these values, each made one line first. Fails only for a value whose line
// would be longer than kMaxLineBytes, since the reader would refuse that file.
Encoded encode(const QStringList& values, const LineNames& names = lineNumber);

struct Decoded {
    QStringList values;
    QString error;  // what is wrong with the file, for the player; empty on success
    bool ok() const { return error.isEmpty(); }
};
// The first lineCount values of a file, or why there are not that many. Each line is read
// as UTF-8 when it is valid UTF-8, otherwise as Windows-1252; a file saved as UTF-16, with
// its byte-order mark or without, is read as UTF-16 throughout. Values come out one line each (see
// oneLine). Looks at no more than readLimit(lineCount) bytes, twice that for UTF-16.
Decoded decode(QByteArrayView bytes, int lineCount, const LineNames& names = lineNumber);

// Windows-1252 to text: 0x80-0x9F carry the code page's own characters (the euro sign,
// typographic quotes, "Œ", ...); its five unassigned bytes stay C1 control codes.
QString fromWindows1252(QByteArrayView bytes);

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool isValidUtf8(QByteArrayView bytes);

// A path's bytes as the player reads them in a message.
using files::shown;

struct Written {
    QString error;    // empty when the slot now holds the new save, whole
    QString warning;  // on success: what may still go wrong with it (a power cut)
};
// Writes a new file beside the slot (after following links), syncs it to the disk, reads
// it back through its own descriptor and only then renames it over the slot, so the slot
// holds the old save or the new one, whole, at every moment, and a failure at any step
// leaves the old one. Refuses a slot that is not an ordinary file or that the player has
// made read-only, and removes temporary
// files of earlier saves of the same slot that were cut off before their rename.
Written writeFile(const QByteArray& path, const QByteArray& bytes);

// Reads at most readLimit(lineCount) bytes of an ordinary file and decodes them.
Decoded readFile(const QByteArray& path, int lineCount, const LineNames& names = lineNumber);

// Creates a folder and the folders above it that are missing; empty when it is there now,
// otherwise why not.
using files::makeFolder;

// What decides whether a folder is the player's own.
struct FolderFacts {
    QByteArray path;  // with every link resolved; empty when the folder could not be found
    uid_t owner = 0;
    bool writable = false;  // this process may create files in it
    bool inHome = false;    // it lies in the player's home folder, or is that folder
};
FolderFacts folderFacts(const QByteArray& folder, const QByteArray& home);

// The player's own folder: one the player owns and may write, outside the system's own
// hierarchies (/usr, /opt, /var, ...), where packages put their files and which root may
// write and owns, unless it lies in the home of a player other than root (homes may lie in
// /var/home). Slot 1 lies beside the game only where the game's folder is one, so the game
// run as root never writes beside a packaged copy of itself.
bool isPlayersOwn(const FolderFacts& folder, uid_t player);
// The two above, for the user this process runs as and the home $HOME names.
bool isPlayersOwnFolder(const QByteArray& folder);

}  // namespace mf::slotfile
