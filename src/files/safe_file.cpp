#include "files/safe_file.h"

#include <QRandomGenerator>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstring>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mf::files {

QString shown(const QByteArray& path) { return QString::fromUtf8(path); }

QString systemError(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

namespace {

QByteArray folderOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    return slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash);
}

// The file a slot path names once every link on the way is followed; the path itself when
// nothing lies there yet. Saving replaces the file a link points at, not the link.
struct Target {
    QByteArray path;
    bool exists = false;
    struct stat info {};
    QString error;
};
Target followLinks(QByteArray path) {
    for (int hops = 0; hops < 40; ++hops) {
        Target t{path};
        if (::lstat(path.constData(), &t.info) != 0) {
            if (errno == ENOENT) return t;
            t.error = QStringLiteral("it could not be looked at (%1)").arg(systemError(errno));
            return t;
        }
        if (!S_ISLNK(t.info.st_mode)) {
            t.exists = true;
            return t;
        }
        QByteArray to(PATH_MAX, Qt::Uninitialized);
        const ssize_t n = ::readlink(path.constData(), to.data(), static_cast<std::size_t>(to.size()));
        if (n < 0 || n >= to.size()) {
            t.error = QStringLiteral("the link could not be followed (%1)").arg(systemError(n < 0 ? errno : ENAMETOOLONG));
            return t;
        }
        to.truncate(n);
        path = to.startsWith('/') ? to : folderOf(path) + '/' + to;
    }
    return {path, false, {}, QStringLiteral("it is a loop of links (%1)").arg(systemError(ELOOP))};
}

// Temporary files are the file's name, the game's own mark and six letters or digits:
// "save2.txt.matfeud-saving-a9Qz0B". Only names of exactly that shape are ever removed, so
// whatever the player keeps beside a file ("save2.txt.backup", "save2.txt.old001") is safe.
constexpr QByteArrayView kTempMark(".matfeud-saving-");
constexpr int kTempSuffix = 6;

bool isTempOf(const QByteArray& name, const QByteArray& base) {
    const qsizetype prefix = base.size() + kTempMark.size();
    if (name.size() != prefix + kTempSuffix || !name.startsWith(base + kTempMark.toByteArray())) return false;
    for (qsizetype i = prefix; i < name.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
    return true;
}

bool sameFile(int fd, const QByteArray& path) {
    struct stat open {
    }, named{};
    return ::fstat(fd, &open) == 0 && ::lstat(path.constData(), &named) == 0 && open.st_dev == named.st_dev &&
           open.st_ino == named.st_ino;
}

// A save holds a lock on its temporary file until the rename, so a file of this slot's
// naming that nobody holds was left by a save that died before its rename.
void removeLeftovers(const QByteArray& folder, const QByteArray& base) {
    DIR* dir = ::opendir(folder.constData());
    if (!dir) return;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (!isTempOf(name, base)) continue;
        const QByteArray path = folder + '/' + name;
        // Any way in will do for the lock, since the player may have set either bit alone.
        int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0 && errno == EACCES) fd = ::open(path.constData(), O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat info {};
        if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 && sameFile(fd, path))
            ::unlink(path.constData());
        ::close(fd);
    }
    ::closedir(dir);
}

// A new temporary file beside the slot, created here and locked by this save; -1 and errno
// when the folder refuses one.
int createTemp(const QByteArray& folder, const QByteArray& base, QByteArray& path) {
    static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        path = folder + '/' + base + kTempMark.toByteArray();
        for (int k = 0; k < kTempSuffix; ++k) path += kLetters[QRandomGenerator::global()->bounded(62)];
        const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return -1;
        }
        // Another save may have taken the file for a leftover between its creation and
        // this lock, and removed it: then start again under a new name.
        while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
        }
        if (sameFile(fd, path)) return fd;
        ::close(fd);
    }
    errno = EEXIST;
    return -1;
}

// Empty when every byte went into the file, otherwise why not.
QString writeAll(int fd, const QByteArray& bytes) {
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + done, static_cast<std::size_t>(bytes.size() - done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return systemError(errno);
        // No error, yet no progress: errno says nothing here, and trying again would spin.
        if (n == 0) return QStringLiteral("the disk took no more of it after %1 of %2 bytes").arg(done).arg(bytes.size());
        done += n;
    }
    return {};
}

// A file the player has made read-only is theirs to keep: it is never replaced. The mode
// bits count for root too, whom the system lets write anything. A disk mounted read-only
// is another matter, told as such when the new file cannot be made.
bool isReadOnly(const QByteArray& path, const struct stat& info) {
    return (info.st_mode & 0222) == 0 || (info.st_uid == ::geteuid() && !(info.st_mode & S_IWUSR)) ||
           (::faccessat(AT_FDCWD, path.constData(), W_OK, AT_EACCESS) != 0 && errno == EACCES);
}

// What was written, read back through the same descriptor: what the disk gives back is
// what the next load will get, whoever else opens the slot meanwhile.
QString readBack(int fd, const QByteArray& bytes) {
    QByteArray back(bytes.size() + 1, Qt::Uninitialized);
    qsizetype got = 0;
    while (got < back.size()) {
        const ssize_t n = ::pread(fd, back.data() + got, static_cast<std::size_t>(back.size() - got), got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return QStringLiteral("it could not be read back (%1)").arg(systemError(errno));
        if (n == 0) break;
        got += n;
    }
    back.truncate(got);
    return back == bytes ? QString() : QStringLiteral("it did not read back as written");
}

}  // namespace

Replaced replaceWhole(const QByteArray& path, const QByteArray& bytes) {
    const Target target = followLinks(path);
    if (!target.error.isEmpty()) return {target.error};
    // Only an ordinary file is replaced: never a device, a pipe or a folder.
    if (target.exists && S_ISDIR(target.info.st_mode)) return {QStringLiteral("it is a folder, not a file")};
    if (target.exists && !S_ISREG(target.info.st_mode)) return {QStringLiteral("it is not an ordinary file")};
    if (target.exists && isReadOnly(target.path, target.info))
        return {target.path == path ? QStringLiteral("the file is read-only")
                                    : QStringLiteral("%1, where it leads, is read-only").arg(shown(target.path))};

    const QByteArray folder = folderOf(target.path);
    const QByteArray base = target.path.mid(target.path.lastIndexOf('/') + 1);
    removeLeftovers(folder, base);

    QByteArray temp;
    const int fd = createTemp(folder, base, temp);
    if (fd < 0) return {systemError(errno)};
    auto fail = [&](const QString& reason) {
        ::unlink(temp.constData());
        ::close(fd);
        return Replaced{reason};
    };
    if (const QString why = writeAll(fd, bytes); !why.isEmpty()) return fail(why);
    // A disk that is full or failing often says so only here.
    if (::fsync(fd) != 0) return fail(QStringLiteral("it could not be stored on the disk (%1)").arg(systemError(errno)));
    if (const QString wrong = readBack(fd, bytes); !wrong.isEmpty()) return fail(wrong);
    // The new file keeps the permissions the player gave the old one; only now, so that a
    // file left by a save killed before this point is one the next save can open.
    if (target.exists) ::fchmod(fd, target.info.st_mode & 07777);
    if (::rename(temp.constData(), target.path.constData()) != 0) return fail(systemError(errno));
    ::close(fd);

    // The rename lives in the folder: until the folder is synced too, a power cut may
    // bring back the file before.
    const int dir = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0 || ::fsync(dir) != 0) {
        const int error = errno;
        if (dir >= 0) ::close(dir);
        return {{}, target.path, systemError(error)};
    }
    ::close(dir);
    return {{}, target.path};
}

Read readStart(const QByteArray& path, qsizetype limit) {
    Read out;
    struct stat info {};
    if (::stat(path.constData(), &info) != 0) {
        out.error = errno == ENOENT ? QStringLiteral("there is no such file")
                                    : QStringLiteral("it could not be looked at (%1)").arg(systemError(errno));
        return out;
    }
    // Looked at before it is opened: opening a device or a pipe can act or wait.
    auto notAFile = [&](const struct stat& st) {
        return S_ISDIR(st.st_mode)    ? QStringLiteral("it is a folder, not a file")
               : !S_ISREG(st.st_mode) ? QStringLiteral("it is not an ordinary file")
                                      : QString();
    };
    if (out.error = notAFile(info); !out.error.isEmpty()) return out;
    // Without waiting, and looked at again, in case something else took its place meanwhile.
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        out.error = QStringLiteral("it could not be opened (%1)").arg(systemError(errno));
        return out;
    }
    if (::fstat(fd, &info) != 0 || !notAFile(info).isEmpty()) {
        out.error = notAFile(info).isEmpty() ? QStringLiteral("it could not be looked at") : notAFile(info);
        ::close(fd);
        return out;
    }
    out.size = info.st_size;
    QByteArray bytes(qMin<qsizetype>(limit, info.st_size > 0 ? info.st_size : 0) + 1, Qt::Uninitialized);
    qsizetype got = 0;
    for (;;) {
        if (got == bytes.size()) {
            if (got >= limit) break;
            bytes.resize(qMin(limit, got * 2 + 4096));
        }
        const ssize_t n = ::read(fd, bytes.data() + got, static_cast<std::size_t>(bytes.size() - got));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            out.error = QStringLiteral("it could not be read (%1)").arg(systemError(errno));
            ::close(fd);
            return out;
        }
        if (n == 0) break;
        got += n;
    }
    ::close(fd);
    bytes.truncate(got);
    out.bytes = std::move(bytes);
    return out;
}

bool exists(const QByteArray& path) { return ::access(path.constData(), F_OK) == 0; }

QString makeFolder(const QByteArray& folder) {
    struct stat info {};
    if (::stat(folder.constData(), &info) == 0)
        return S_ISDIR(info.st_mode) ? QString() : QStringLiteral("%1 is not a folder").arg(shown(folder));
    const qsizetype slash = folder.lastIndexOf('/');
    if (slash > 0)
        if (QString why = makeFolder(folder.left(slash)); !why.isEmpty()) return why;
    // Only the player's own: these folders hold nothing for anyone else.
    if (::mkdir(folder.constData(), 0700) != 0 && errno != EEXIST)
        return QStringLiteral("the folder %1 could not be created (%2)").arg(shown(folder), systemError(errno));
    return {};
}

}  // namespace mf::files
