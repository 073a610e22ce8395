// The player's files on Windows: safe_file.h as safe_file.cpp does it on Linux, with the
// Windows calls. Paths are the bytes QFile::encodeName gives, with '/' between folders.
//
// A file is replaced the same way: a new file beside the old one, written, flushed to the
// disk (FlushFileBuffers), read back, then put in place in one step by MoveFileEx with
// MOVEFILE_REPLACE_EXISTING and MOVEFILE_WRITE_THROUGH, which returns only once the move
// is on the disk: Windows has no folder to sync after it.
#include "files/safe_file.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace mf::files {

QString shown(const QByteArray& path) { return QDir::toNativeSeparators(QFile::decodeName(path)); }

QString systemError(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

namespace {

std::wstring wide(const QByteArray& path) { return QFile::decodeName(path).toStdWString(); }

// Windows' own words for an error, without the full stop at their end.
QString windowsError(DWORD error) {
    wchar_t* text = nullptr;
    const DWORD n =
        ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                         nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    QString out = n ? QString::fromWCharArray(text, static_cast<qsizetype>(n)).trimmed() : QString();
    if (text) ::LocalFree(text);
    if (out.endsWith(u'.')) out.chop(1);
    return out.isEmpty() ? QStringLiteral("error %1").arg(error) : out;
}

bool missing(DWORD error) { return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND; }

QByteArray folderOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    return slash < 0 ? QByteArray(".") : path.left(slash);
}

struct Handle {
    HANDLE h = INVALID_HANDLE_VALUE;
    Handle() = default;
    explicit Handle(HANDLE handle) : h(handle) {}
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() { close(); }
    bool ok() const { return h != INVALID_HANDLE_VALUE; }
    void close() {
        if (ok()) ::CloseHandle(h);
        h = INVALID_HANDLE_VALUE;
    }
};

// What lies at a path, links followed: the file's own path, and whether it is a folder
// or something other than an ordinary file on a disk (a device, a pipe).
struct Target {
    QByteArray path;
    bool exists = false;
    bool folder = false;
    bool ordinary = false;
    bool readOnly = false;
    QString error;
};
// CON, NUL, COM1 and the like name devices in every folder, with any extension.
bool namesADevice(const QByteArray& path) {
    QByteArray name = path.mid(path.lastIndexOf('/') + 1).toUpper();
    name = name.left(name.indexOf('.') < 0 ? name.size() : name.indexOf('.')).trimmed();
    if (name == "CON" || name == "PRN" || name == "AUX" || name == "NUL" || name == "CONIN$" || name == "CONOUT$")
        return true;
    return name.size() == 4 && (name.startsWith("COM") || name.startsWith("LPT")) && name[3] >= '0' && name[3] <= '9';
}

Target lookAt(const QByteArray& path) {
    Target t{path};
    if (namesADevice(path)) {
        t.exists = true;  // and not an ordinary file: never opened
        return t;
    }
    const DWORD attributes = ::GetFileAttributesW(wide(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = ::GetLastError();
        if (!missing(error)) t.error = QStringLiteral("it could not be looked at (%1)").arg(windowsError(error));
        return t;
    }
    t.exists = true;
    // Opened for nothing but a look, following links; never for reading or writing.
    Handle h(::CreateFileW(wide(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!h.ok()) {
        const DWORD error = ::GetLastError();
        if (missing(error)) t.error = QStringLiteral("the link could not be followed (%1)").arg(windowsError(error));
        else t.error = QStringLiteral("it could not be looked at (%1)").arg(windowsError(error));
        return t;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (::GetFileType(h.h) != FILE_TYPE_DISK || !::GetFileInformationByHandle(h.h, &info)) return t;
    t.folder = info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY;
    t.ordinary = !t.folder && !(info.dwFileAttributes & FILE_ATTRIBUTE_DEVICE);
    t.readOnly = info.dwFileAttributes & FILE_ATTRIBUTE_READONLY;
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) {
        // Saving replaces the file a link points at, not the link.
        wchar_t buffer[32768];
        const DWORD n = ::GetFinalPathNameByHandleW(h.h, buffer, 32768, FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (n > 0 && n < 32768) {
            QString final = QString::fromWCharArray(buffer, static_cast<qsizetype>(n));
            if (final.startsWith(QLatin1String("\\\\?\\UNC\\"))) final = QStringLiteral("\\\\") + final.mid(8);
            else if (final.startsWith(QLatin1String("\\\\?\\"))) final = final.mid(4);
            t.path = QFile::encodeName(QDir::fromNativeSeparators(final));
        }
    }
    return t;
}

// Temporary files are the file's name, the game's own mark and six letters or digits:
// "save2.txt.matfeud-saving-a9Qz0B". Only names of exactly that shape are ever removed, so
// whatever the player keeps beside a file ("save2.txt.backup", "save2.txt.old001") is safe.
constexpr QByteArrayView kTempMark(".matfeud-saving-");
constexpr int kTempSuffix = 6;

bool isTempOf(const QByteArray& name, const QByteArray& base) {
    const qsizetype prefix = base.size() + kTempMark.size();
    if (name.size() != prefix + kTempSuffix || !name.toLower().startsWith((base + kTempMark.toByteArray()).toLower()))
        return false;
    for (qsizetype i = prefix; i < name.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
    return true;
}

// A save keeps its temporary file open, sharing it with no one who would delete it, until
// just before the move, which follows within moments. A file of this slot's naming that is
// not open and was last written a minute ago or more was left by a save that died.
void removeLeftovers(const QByteArray& folder, const QByteArray& base) {
    WIN32_FIND_DATAW found{};
    HANDLE search = ::FindFirstFileW(wide(folder + '/' + base + kTempMark.toByteArray() + '*').c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    FILETIME nowFile{};
    ::GetSystemTimeAsFileTime(&nowFile);
    const auto ticks = [](const FILETIME& t) { return (quint64(t.dwHighDateTime) << 32) | t.dwLowDateTime; };
    constexpr quint64 kMinute = quint64{60} * 10'000'000;  // in 100 ns
    do {
        const QByteArray name = QFile::encodeName(QString::fromWCharArray(found.cFileName));
        if (!isTempOf(name, base) || (found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)))
            continue;
        if (ticks(nowFile) - ticks(found.ftLastWriteTime) < kMinute) continue;
        ::DeleteFileW(wide(folder + '/' + name).c_str());
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
}

// A new temporary file beside the slot, shared with readers only.
HANDLE createTemp(const QByteArray& folder, const QByteArray& base, QByteArray& path, DWORD& error) {
    static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        path = folder + '/' + base + kTempMark.toByteArray();
        for (int k = 0; k < kTempSuffix; ++k) path += kLetters[QRandomGenerator::global()->bounded(62)];
        HANDLE h = ::CreateFileW(wide(path).c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h != INVALID_HANDLE_VALUE) return h;
        error = ::GetLastError();
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) return INVALID_HANDLE_VALUE;
    }
    error = ERROR_FILE_EXISTS;
    return INVALID_HANDLE_VALUE;
}

QString writeAll(HANDLE h, const QByteArray& bytes) {
    for (qsizetype done = 0; done < bytes.size();) {
        DWORD n = 0;
        const DWORD chunk = static_cast<DWORD>(qMin<qsizetype>(bytes.size() - done, 1 << 20));
        if (!::WriteFile(h, bytes.constData() + done, chunk, &n, nullptr)) return windowsError(::GetLastError());
        if (n == 0) return QStringLiteral("the disk took no more of it after %1 of %2 bytes").arg(done).arg(bytes.size());
        done += n;
    }
    return {};
}

QString readBack(HANDLE h, const QByteArray& bytes) {
    LARGE_INTEGER start{};
    if (!::SetFilePointerEx(h, start, nullptr, FILE_BEGIN))
        return QStringLiteral("it could not be read back (%1)").arg(windowsError(::GetLastError()));
    QByteArray back(bytes.size() + 1, Qt::Uninitialized);
    qsizetype got = 0;
    while (got < back.size()) {
        DWORD n = 0;
        const DWORD chunk = static_cast<DWORD>(qMin<qsizetype>(back.size() - got, 1 << 20));
        if (!::ReadFile(h, back.data() + got, chunk, &n, nullptr))
            return QStringLiteral("it could not be read back (%1)").arg(windowsError(::GetLastError()));
        if (n == 0) break;
        got += n;
    }
    back.truncate(got);
    return back == bytes ? QString() : QStringLiteral("it did not read back as written");
}

}  // namespace

Replaced replaceWhole(const QByteArray& given, const QByteArray& bytes) {
    const QByteArray path = QFile::encodeName(QDir::fromNativeSeparators(QFile::decodeName(given)));
    const Target target = lookAt(path);
    if (!target.error.isEmpty()) return {target.error};
    // Only an ordinary file is replaced: never a device, a pipe or a folder.
    if (target.exists && target.folder) return {QStringLiteral("it is a folder, not a file")};
    if (target.exists && !target.ordinary) return {QStringLiteral("it is not an ordinary file")};
    if (target.exists && target.readOnly)
        return {target.path == path ? QStringLiteral("the file is read-only")
                                    : QStringLiteral("%1, where it leads, is read-only").arg(shown(target.path))};

    const QByteArray folder = folderOf(target.path);
    const QByteArray base = target.path.mid(target.path.lastIndexOf('/') + 1);
    removeLeftovers(folder, base);

    QByteArray temp;
    DWORD error = 0;
    Handle file(createTemp(folder, base, temp, error));
    if (!file.ok()) return {windowsError(error)};
    auto fail = [&](const QString& reason) {
        file.close();
        ::DeleteFileW(wide(temp).c_str());
        return Replaced{reason};
    };
    if (const QString why = writeAll(file.h, bytes); !why.isEmpty()) return fail(why);
    // A disk that is full or failing often says so only here.
    if (!::FlushFileBuffers(file.h))
        return fail(QStringLiteral("it could not be stored on the disk (%1)").arg(windowsError(::GetLastError())));
    if (const QString wrong = readBack(file.h, bytes); !wrong.isEmpty()) return fail(wrong);
    file.close();
    if (!::MoveFileExW(wide(temp).c_str(), wide(target.path).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return fail(windowsError(::GetLastError()));
    return {{}, target.path};
}

Read readStart(const QByteArray& path, qsizetype limit) {
    Read out;
    const Target t = lookAt(path);
    if (!t.error.isEmpty()) {
        out.error = t.error;
        return out;
    }
    if (!t.exists) {
        out.error = QStringLiteral("there is no such file");
        return out;
    }
    // Looked at before it is opened: opening a device or a pipe can act or wait.
    if (t.folder || !t.ordinary) {
        out.error = t.folder ? QStringLiteral("it is a folder, not a file") : QStringLiteral("it is not an ordinary file");
        return out;
    }
    Handle h(::CreateFileW(wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!h.ok()) {
        out.error = QStringLiteral("it could not be opened (%1)").arg(windowsError(::GetLastError()));
        return out;
    }
    // Looked at again, in case something else took its place meanwhile.
    BY_HANDLE_FILE_INFORMATION info{};
    if (::GetFileType(h.h) != FILE_TYPE_DISK || !::GetFileInformationByHandle(h.h, &info) ||
        (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE))) {
        out.error = QStringLiteral("it is not an ordinary file");
        return out;
    }
    out.size = static_cast<qint64>((quint64(info.nFileSizeHigh) << 32) | info.nFileSizeLow);
    QByteArray bytes(qMin<qsizetype>(limit, out.size > 0 ? out.size : 0) + 1, Qt::Uninitialized);
    qsizetype got = 0;
    for (;;) {
        if (got == bytes.size()) {
            if (got >= limit) break;
            bytes.resize(qMin(limit, got * 2 + 4096));
        }
        DWORD n = 0;
        const DWORD chunk = static_cast<DWORD>(qMin<qsizetype>(bytes.size() - got, 1 << 20));
        if (!::ReadFile(h.h, bytes.data() + got, chunk, &n, nullptr)) {
            out.error = QStringLiteral("it could not be read (%1)").arg(windowsError(::GetLastError()));
            return out;
        }
        if (n == 0) break;
        got += n;
    }
    bytes.truncate(got);
    out.bytes = std::move(bytes);
    return out;
}

bool exists(const QByteArray& path) { return ::GetFileAttributesW(wide(path).c_str()) != INVALID_FILE_ATTRIBUTES; }

QString makeFolder(const QByteArray& given) {
    QByteArray folder = QFile::encodeName(QDir::fromNativeSeparators(QFile::decodeName(given)));
    while (folder.endsWith('/') && folder.size() > 3) folder.chop(1);
    const DWORD attributes = ::GetFileAttributesW(wide(folder).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES)
        return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? QString() : QStringLiteral("%1 is not a folder").arg(shown(folder));
    const qsizetype slash = folder.lastIndexOf('/');
    // Down to a drive ("C:") or a share's root, which is there or is not.
    if (slash > 0 && !(slash == 2 && folder[1] == ':'))
        if (QString why = makeFolder(folder.left(slash)); !why.isEmpty()) return why;
    if (!::CreateDirectoryW(wide(folder).c_str(), nullptr)) {
        const DWORD error = ::GetLastError();
        if (error != ERROR_ALREADY_EXISTS)
            return QStringLiteral("the folder %1 could not be created (%2)").arg(shown(folder), windowsError(error));
    }
    return {};
}

}  // namespace mf::files
