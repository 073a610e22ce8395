// Files the game keeps for the player (the save slots, the settings file), read and
// written so that nothing the player has is ever harmed: only ordinary files are read or
// replaced, a read never waits on a pipe or acts on a device, and a file is replaced whole,
// through a new file and a rename, never left half-written.
//
// Paths are the file system's own bytes: a folder whose name is not valid UTF-8 is still
// the folder it names. Reasons are for the player: "it is a folder, not a file".
#pragma once

#include <QByteArray>
#include <QString>

namespace mf::files {

// A path's bytes as the player reads them in a message.
QString shown(const QByteArray& path);

// The C library's words for an errno value.
QString systemError(int error);

struct Read {
    QByteArray bytes;  // at most the limit asked for, from the start of the file
    qint64 size = 0;   // the whole file's size, as the file system gives it
    QString error;     // why nothing was read; empty when bytes hold the file's start
};
// Reads the start of an ordinary file, at most limit bytes. Anything else (a folder, a
// pipe, a device, or a link to one) is refused without being opened for reading.
Read readStart(const QByteArray& path, qsizetype limit);

struct Replaced {
    QString error;            // empty when the path now holds the new bytes, whole
    QByteArray path;          // the file replaced, once links are followed
    QString folderNotSynced;  // on success, why its folder could not be synced: after a
                              // power cut the file may hold what it held before
};
// Writes a new file beside the one path names (after following links), syncs it to the
// disk, reads it back through its own descriptor and only then renames it over the old
// one, so the path holds the old bytes or the new ones, whole, at every moment, and a
// failure at any step leaves the old ones. Refuses a path that is not an ordinary file,
// and removes temporary files of earlier writes of the same file that were cut off
// before their rename.
Replaced replaceWhole(const QByteArray& path, const QByteArray& bytes);

// Whether anything lies at path, a link followed; a link that leads nowhere is nothing.
bool exists(const QByteArray& path);

// Creates a folder and the folders above it that are missing, for the player alone; empty
// when it is there now, otherwise why not.
QString makeFolder(const QByteArray& folder);

}  // namespace mf::files
