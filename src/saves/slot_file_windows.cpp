// Whether a folder is the player's own, on Windows (slot_file.h): one this process can
// create files in, outside the folders Windows keeps programs and itself in (Program Files,
// the Windows folder), which an administrator may write like any other. So slot 1 lies
// beside a copy of the game the player unzipped anywhere of theirs, and in the player's
// application-data folder for a copy installed under Program Files.
#include "saves/slot_file.h"

#include <QDir>
#include <QFile>

#include <cwchar>
#include <string>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace mf::slotfile {

namespace {
std::wstring wide(const QByteArray& path) { return QFile::decodeName(path).toStdWString(); }

QString fullPath(const QString& path) {
    const std::wstring w = path.toStdWString();
    wchar_t buffer[32768];
    const DWORD n = ::GetFullPathNameW(w.c_str(), 32768, buffer, nullptr);
    if (n == 0 || n >= 32768) return {};
    QString out = QDir::fromNativeSeparators(QString::fromWCharArray(buffer, static_cast<qsizetype>(n)));
    while (out.endsWith(u'/') && out.size() > 3) out.chop(1);
    return out;
}

// Whether a file can be made in the folder: one made there, for nobody else, and gone as
// soon as it is closed.
bool canCreateFilesIn(const QByteArray& folder) {
    for (int attempt = 0; attempt < 10; ++attempt) {
        const QByteArray probe =
            folder + "/.matfeud-probe-" + QByteArray::number(::GetCurrentProcessId()) + '-' + QByteArray::number(attempt);
        HANDLE h = ::CreateFileW(wide(probe).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                 FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
        if (h != INVALID_HANDLE_VALUE) {
            ::CloseHandle(h);
            return true;
        }
        if (::GetLastError() != ERROR_FILE_EXISTS) return false;
    }
    return false;
}

// The folders Windows keeps programs and itself in, from the environment it gives.
QStringList systemFolders() {
    QStringList out;
    for (const wchar_t* name : {L"ProgramFiles", L"ProgramFiles(x86)", L"ProgramW6432", L"SystemRoot"}) {
        wchar_t value[32768];
        const DWORD n = ::GetEnvironmentVariableW(name, value, 32768);
        if (n > 0 && n < 32768)
            if (const QString f = fullPath(QString::fromWCharArray(value, static_cast<qsizetype>(n))); !f.isEmpty())
                out << f;
    }
    return out;
}
}  // namespace

// Windows homes hold no rule of their own here, so the home is not looked at.
FolderFacts folderFacts(const QByteArray& folder, const QByteArray& /*home*/) {
    FolderFacts facts;
    if (folder.isEmpty()) return facts;
    const DWORD attributes = ::GetFileAttributesW(wide(folder).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) return facts;
    const QString full = fullPath(QFile::decodeName(folder));
    if (full.isEmpty()) return facts;
    facts.path = QFile::encodeName(full);
    facts.writable = canCreateFilesIn(facts.path);
    return facts;
}

bool isPlayersOwn(const FolderFacts& folder, uid_t) {
    if (folder.path.isEmpty() || !folder.writable) return false;
    const QString path = QFile::decodeName(folder.path);
    for (const QString& system : systemFolders())
        if (path.compare(system, Qt::CaseInsensitive) == 0 || path.startsWith(system + u'/', Qt::CaseInsensitive))
            return false;
    return true;
}

bool isPlayersOwnFolder(const QByteArray& folder) { return isPlayersOwn(folderFacts(folder, {}), 0); }

}  // namespace mf::slotfile
