#include "files/settings_file.h"

#include "files/safe_file.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QStandardPaths>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <thread>

#ifdef _WIN32  // the lock below; the file itself is written as on Linux (safe_file.h)
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace mf {

namespace {

const QString kGeneral = QStringLiteral("General");  // QSettings' section for keys without one

// One line on stderr, whatever bytes the path holds.
void say(const QString& text) {
    QByteArray line = text.toLocal8Bit();
    for (char& c : line)
        if (static_cast<unsigned char>(c) < 0x20) c = '?';
    std::fprintf(stderr, "matfeud: %s\n", line.constData());
}

QByteArray folderOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    return slash <= 0 ? QByteArray("/") : path.left(slash);
}

// The file's values, or why they cannot be had (empty when there is no file at all).
struct Stored {
    QMap<QString, QString> values;
    QString error;
};
bool noFileAt(const QByteArray& path);

Stored readStored(const QByteArray& path) {
    if (noFileAt(path)) return {};
    const files::Read file = files::readStart(path, SettingsFile::kLargest);
    if (!file.error.isEmpty()) return {{}, file.error};
    if (file.size > SettingsFile::kLargest)
        return {{}, QStringLiteral("it is far larger than settings need (%1 bytes)").arg(file.size)};
    return {decodeSettings(file.bytes), {}};
}

#ifdef _WIN32
bool noFileAt(const QByteArray& path) {
    if (::GetFileAttributesW(QFile::decodeName(path).toStdWString().c_str()) != INVALID_FILE_ATTRIBUTES) return false;
    const DWORD error = ::GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

// Takes turns with other games writing the settings, through a mutex of the player's
// session: it leaves no file behind, and Windows hands it on when a game dies. Null when
// it was not had in a moment, and said so.
using FolderLock = HANDLE;
FolderLock lockFolder(const QByteArray& folder) {
    HANDLE mutex = ::CreateMutexW(nullptr, FALSE, L"Local\\matfeud-settings");
    if (mutex) {
        const DWORD got = ::WaitForSingleObject(mutex, 500);
        if (got == WAIT_OBJECT_0 || got == WAIT_ABANDONED) return mutex;
        ::CloseHandle(mutex);
    }
    say(QStringLiteral("the settings folder %1 could not be locked; the settings are written without it")
            .arg(files::shown(folder)));
    return nullptr;
}
void unlockFolder(FolderLock lock) {
    if (!lock) return;
    ::ReleaseMutex(lock);
    ::CloseHandle(lock);
}
#else
bool noFileAt(const QByteArray& path) {
    struct stat info {};
    return ::stat(path.constData(), &info) != 0 && errno == ENOENT;
}

// Takes turns with other games writing the settings, through an advisory lock on the
// folder: it leaves no file behind, and the kernel drops it when a game dies. -1 when the
// lock was not had in a moment, and said so.
using FolderLock = int;
FolderLock lockFolder(const QByteArray& folder) {
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    int error = errno;
    if (fd >= 0) {
        for (int attempt = 0; attempt < 25; ++attempt) {
            if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return fd;
            error = errno;
            if (error != EWOULDBLOCK && error != EINTR) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ::close(fd);
    }
    say(QStringLiteral("the settings folder %1 could not be locked (%2); the settings are written without it")
            .arg(files::shown(folder), files::systemError(error)));
    return -1;
}
void unlockFolder(FolderLock lock) {
    if (lock >= 0) ::close(lock);
}
#endif

// A value as QSettings writes one: backslash escapes anywhere, and double quotes around
// any part that keeps its spaces and punctuation as they are.
QString unescaped(QStringView v) {
    QString out;
    for (qsizetype i = 0; i < v.size(); ++i) {
        if (v[i] == u'"') continue;
        if (v[i] != u'\\' || i + 1 == v.size()) {
            out += v[i];
            continue;
        }
        const QChar e = v[++i];
        out += e == u'n' ? QChar(u'\n') : e == u'r' ? QChar(u'\r') : e == u't' ? QChar(u'\t') : e;
    }
    return out;
}

QString quotedIfNeeded(const QString& v) {
    bool plain = v.trimmed() == v;
    for (const QChar c : v)
        if (c < u' ' || c == u'"' || c == u'\\' || c == u';' || c == u',') plain = false;
    if (plain) return v;
    QString out = QStringLiteral("\"");
    for (const QChar c : v) {
        if (c == u'\n') out += QStringLiteral("\\n");
        else if (c == u'\r') out += QStringLiteral("\\r");
        else if (c == u'\t') out += QStringLiteral("\\t");
        else if (c < u' ') out += u' ';
        else if (c == u'"' || c == u'\\') out += QStringLiteral("\\") + c;
        else out += c;
    }
    return out + u'"';
}

}  // namespace

QMap<QString, QString> decodeSettings(QByteArrayView text) {
    QMap<QString, QString> values;
    QString section;
    for (const QString& raw : QString::fromUtf8(text).split(u'\n')) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#')) continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            section = line.mid(1, line.size() - 2).trimmed();
            if (section == kGeneral) section.clear();
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        if (eq <= 0) continue;
        const QString name = line.left(eq).trimmed();
        values[section.isEmpty() ? name : section + u'/' + name] = unescaped(QStringView(line).sliced(eq + 1).trimmed());
    }
    return values;
}

QByteArray encodeSettings(const QMap<QString, QString>& values) {
    // Grouped by section, in the order of the map, which sorts "view/..." keys together.
    QMap<QString, QStringList> sections;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const qsizetype slash = it.key().indexOf(u'/');
        const QString section = slash > 0 ? it.key().left(slash) : kGeneral;
        sections[section] << it.key().mid(slash > 0 ? slash + 1 : 0) + u'=' + quotedIfNeeded(it.value());
    }
    QString text;
    for (auto it = sections.cbegin(); it != sections.cend(); ++it) {
        if (!text.isEmpty()) text += u'\n';
        text += u'[' + it.key() + QStringLiteral("]\n") + it.value().join(u'\n') + u'\n';
    }
    return text.toUtf8();
}

SettingsFile::SettingsFile(const QString& path) : path_(QFile::encodeName(path)) {
    if (path_.isEmpty()) return;
    Stored stored = readStored(path_);
    // Each setting reads the file on its own: the player hears of it once.
    static QSet<QByteArray> passedOver;
    if (!stored.error.isEmpty() && !passedOver.contains(path_)) {
        passedOver.insert(path_);
        say(QStringLiteral("the settings file %1 was passed over: %2; the game uses its defaults")
                .arg(files::shown(path_), stored.error));
    }
    values_ = std::move(stored.values);
}

QVariant SettingsFile::value(const QString& key) const {
    const auto it = values_.constFind(key);
    return it == values_.cend() ? QVariant() : QVariant(*it);
}

bool SettingsFile::setValue(const QString& key, const QVariant& value) {
    values_[key] = value.toString();
    if (path_.isEmpty()) return true;
    auto failed = [&](const QString& why) {
        say(QStringLiteral("the settings file %1 was not written: %2").arg(files::shown(path_), why));
        return false;
    };
    const QByteArray folder = folderOf(path_);
    if (const QString why = files::makeFolder(folder); !why.isEmpty()) return failed(why);

    const FolderLock lock = lockFolder(folder);
    // What another game stored meanwhile is kept; a file that cannot be read as settings
    // (too large, unreadable) is the player's and is left as it is.
    Stored now = readStored(path_);
    if (!now.error.isEmpty()) {
        unlockFolder(lock);
        return failed(now.error);
    }
    now.values[key] = values_[key];
    values_ = std::move(now.values);
    const files::Replaced replaced = files::replaceWhole(path_, encodeSettings(values_));
    unlockFolder(lock);
    if (!replaced.error.isEmpty()) return failed(replaced.error);
    return true;
}

QString settingsFilePath() {
    // A relative XDG_CONFIG_HOME would depend on where the game was started from: the XDG
    // rules say to ignore it, as the data folder does.
    const QByteArray xdg = qgetenv("XDG_CONFIG_HOME");
    const QString folder = !xdg.isEmpty() && !xdg.startsWith('/')
                               ? QDir::homePath() + QStringLiteral("/.config")
                               : QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return folder + QStringLiteral("/matfeud/matfeud.conf");
}

}  // namespace mf
