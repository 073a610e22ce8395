#include "saves/slot_file.h"

#include <QStringDecoder>

#include <array>
#include <climits>
#include <cstdlib>
#include <optional>

#ifndef _WIN32  // the folder checks below; Windows has its own, in slot_file_windows.cpp
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace mf::slotfile {

QString lineNumber(int index) { return QStringLiteral("line %1").arg(index + 1); }

namespace {
QString tooLong(const LineNames& names, int index) {
    return QStringLiteral("%1 is longer than a saved game can hold (%2 bytes)").arg(names(index)).arg(kMaxLineBytes);
}
}  // namespace

Encoded encode(const QStringList& values, const LineNames& names) {
    Encoded out;
    for (qsizetype i = 0; i < values.size(); ++i) {
        const QByteArray line = oneLine(values[i]).toUtf8();
        if (line.size() > kMaxLineBytes) {
            out.bytes.clear();
            out.error = tooLong(names, static_cast<int>(i));
            return out;
        }
        out.bytes += line;
        out.bytes += "\r\n";
    }
    return out;
}

QString fromWindows1252(QByteArrayView bytes) {
    // 0x80 to 0x9F; the unassigned 0x81, 0x8D, 0x8F, 0x90 and 0x9D keep their C1 codes.
    static constexpr std::array<char16_t, 32> kHigh = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
    };
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        *out++ = (b >= 0x80 && b <= 0x9F) ? QChar(kHigh[b - 0x80]) : QChar(b);
    }
    return text;
}

bool isValidUtf8(QByteArrayView bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = p + bytes.size();
    auto continuation = [&](const unsigned char* q) { return q < end && (*q & 0xC0) == 0x80; };
    while (p < end) {
        const unsigned char b = *p;
        if (b < 0x80) {
            ++p;
            continue;
        }
        int extra = 0;
        unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the first continuation byte
        if (b >= 0xC2 && b <= 0xDF) {
            extra = 1;
        } else if (b >= 0xE0 && b <= 0xEF) {
            extra = 2;
            if (b == 0xE0) lo = 0xA0;  // overlong
            if (b == 0xED) hi = 0x9F;  // surrogates
        } else if (b >= 0xF0 && b <= 0xF4) {
            extra = 3;
            if (b == 0xF0) lo = 0x90;  // overlong
            if (b == 0xF4) hi = 0x8F;  // above U+10FFFF
        } else {
            return false;
        }
        if (end - p <= extra || p[1] < lo || p[1] > hi) return false;
        for (int k = 1; k <= extra; ++k)
            if (!continuation(p + k)) return false;
        p += extra + 1;
    }
    return true;
}

namespace {
struct Utf16 {
    QStringConverter::Encoding order;
    qsizetype mark;  // bytes of the byte-order mark before the text: 2, or 0 without one
};
// The byte order of a file saved as UTF-16, with its byte-order mark or without: nothing
// otherwise. Without a mark, the file is UTF-16 when its first character is one of the
// first 256 with its NUL byte on the side of its byte order, and a line ends in that order
// within the longest line a save may hold: a file of 8-bit text has no such NUL unless a
// person typed one, and then seldom an LF beside another NUL at the right place as well.
std::optional<Utf16> utf16Order(QByteArrayView bytes) {
    if (bytes.size() < 2) return std::nullopt;
    const QByteArrayView mark = bytes.first(2);
    // UTF-32's little-endian mark starts as UTF-16's does; a save never holds a NUL first.
    if (mark == "\xFF\xFE" && !bytes.startsWith(QByteArrayView("\xFF\xFE\0\0", 4)))
        return Utf16{QStringConverter::Utf16LE, 2};
    if (mark == "\xFE\xFF") return Utf16{QStringConverter::Utf16BE, 2};
    const bool little = mark[0] != '\0' && mark[1] == '\0', big = mark[0] == '\0' && mark[1] != '\0';
    if (!little && !big) return std::nullopt;
    const QByteArrayView lineEnd = little ? QByteArrayView("\n\0", 2) : QByteArrayView("\0\n", 2);
    const QByteArrayView window = bytes.first(qMin(bytes.size(), 2 * (kMaxLineBytes + 2)));
    for (qsizetype at = window.indexOf(lineEnd); at >= 0; at = window.indexOf(lineEnd, at + 1))
        if (at % 2 == 0) return Utf16{little ? QStringConverter::Utf16LE : QStringConverter::Utf16BE, 0};
    return std::nullopt;
}
}  // namespace

Decoded decode(QByteArrayView bytes, int lineCount, const LineNames& names) {
    // A text editor may have saved the file as UTF-16, with its byte-order mark or without:
    // read as the same text in UTF-8, every limit holds as for a file saved by the game.
    // Units that pair into no character become U+FFFD rather than bytes of another encoding.
    if (const auto utf16 = utf16Order(bytes)) {
        bytes = bytes.sliced(utf16->mark);
        if (bytes.size() > 2 * readLimit(lineCount)) bytes = bytes.first(2 * readLimit(lineCount));
        QStringDecoder toText(utf16->order, QStringConverter::Flag::Stateless);
        QString text = toText(bytes);
        for (qsizetype i = 0; i < text.size(); ++i) {
            const bool paired = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
            if (paired) ++i;
            else if (text[i].isSurrogate()) text[i] = QChar::ReplacementCharacter;
        }
        return decode(text.toUtf8(), lineCount, names);
    }
    Decoded out;
    if (bytes.size() > readLimit(lineCount)) bytes = bytes.first(readLimit(lineCount));
    auto tooFew = [&](int whole) {
        return QStringLiteral("it ends before %1: it holds only %2 of the %3 lines of a saved game")
            .arg(names(whole))
            .arg(whole)
            .arg(lineCount);
    };

    // Every line is checked before any is decoded: a refused file yields no values.
    QList<QByteArrayView> lines;
    qsizetype pos = 0;
    for (int i = 0; i < lineCount; ++i) {
        if (pos >= bytes.size()) {
            out.error = bytes.isEmpty() ? QStringLiteral("the file is empty") : tooFew(i);
            return out;
        }
        // A line of the longest allowed value and its CR LF fits in this window.
        const QByteArrayView window = bytes.sliced(pos, qMin(bytes.size() - pos, kMaxLineBytes + 2));
        const qsizetype lf = window.indexOf('\n');
        QByteArrayView line = lf >= 0 ? window.first(lf) : window;
        if (line.endsWith('\r')) line.chop(1);
        if (line.size() > kMaxLineBytes) {
            out.error = tooLong(names, i);
            return out;
        }
        // The file ends inside this line. Only the last line may lack its line end.
        if (lf < 0 && i + 1 < lineCount) {
            out.error = tooFew(i + 1);
            return out;
        }
        lines.append(line);
        pos += lf >= 0 ? lf + 1 : window.size();
    }

    // Each line on its own: a file edited by hand may mix lines typed in either encoding.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QByteArrayView line = lines[i];
        const bool utf8 = isValidUtf8(line);
        if (i == 0 && utf8 && line.startsWith("\xEF\xBB\xBF")) line = line.sliced(3);  // a text editor's mark
        out.values.append(oneLine(utf8 ? QString::fromUtf8(line) : fromWindows1252(line)));
    }
    return out;
}

Written writeFile(const QByteArray& path, const QByteArray& bytes) {
    const files::Replaced replaced = files::replaceWhole(path, bytes);
    if (!replaced.error.isEmpty() || replaced.folderNotSynced.isEmpty()) return {replaced.error};
    return {{},
            QStringLiteral("The game was saved to %1, but its folder could not be synced to the disk (%2): "
                           "after a power cut the file may hold the save before this one.")
                .arg(shown(replaced.path), replaced.folderNotSynced)};
}

Decoded readFile(const QByteArray& path, int lineCount, const LineNames& names) {
    files::Read file = files::readStart(path, readLimit(lineCount));
    // The same text in UTF-16 may take up to twice the bytes.
    if (file.error.isEmpty() && file.size > readLimit(lineCount) && utf16Order(file.bytes))
        file = files::readStart(path, 2 * readLimit(lineCount));
    if (!file.error.isEmpty()) return {{}, file.error};
    return decode(file.bytes, lineCount, names);
}

#ifndef _WIN32
namespace {
// Every link resolved; empty when there is no such folder.
QByteArray resolved(const QByteArray& path) {
    char out[PATH_MAX];
    return !path.isEmpty() && ::realpath(path.constData(), out) ? QByteArray(out) : QByteArray();
}

bool isUnder(const QByteArray& path, QByteArrayView folder) {
    return path == folder || (path.startsWith(folder) && path.size() > folder.size() && path[folder.size()] == '/');
}
}  // namespace

FolderFacts folderFacts(const QByteArray& folder, const QByteArray& home) {
    FolderFacts facts;
    struct stat info {};
    const QByteArray path = resolved(folder);
    if (path.isEmpty() || ::stat(path.constData(), &info) != 0 || !S_ISDIR(info.st_mode)) return facts;
    facts.path = path;
    facts.owner = info.st_uid;
    facts.writable = ::access(path.constData(), W_OK | X_OK) == 0;
    // Compared as the kernel names both, so a home reached through a link to /var/home
    // still holds what lies below it.
    const QByteArray homePath = home.startsWith('/') ? resolved(home) : QByteArray();
    facts.inHome = !homePath.isEmpty() && homePath != "/" && isUnder(path, homePath);
    return facts;
}

bool isPlayersOwn(const FolderFacts& folder, uid_t player) {
    // The system's hierarchies, whoever owns them: programs and their data, installed or
    // packaged, which root may write like any folder of its own.
    static constexpr const char* kSystem[] = {"/usr", "/opt",   "/var",   "/srv",    "/etc",  "/boot", "/bin", "/sbin",
                                              "/lib", "/lib32", "/lib64", "/libx32", "/snap", "/app",  "/nix", "/gnu"};
    if (folder.path.isEmpty() || folder.path == "/") return false;
    // Some systems keep homes in /var/home: below a player's own home the folder is theirs
    // whatever hierarchy holds it. Not for root, whose packaged game must never write beside
    // itself, whatever $HOME says.
    const bool homeOfAPlayer = folder.inHome && player != 0;
    for (const char* prefix : kSystem)
        if (!homeOfAPlayer && isUnder(folder.path, prefix)) return false;
    return folder.owner == player && folder.writable;
}

bool isPlayersOwnFolder(const QByteArray& folder) { return isPlayersOwn(folderFacts(folder, qgetenv("HOME")), ::geteuid()); }
#endif

}  // namespace mf::slotfile
