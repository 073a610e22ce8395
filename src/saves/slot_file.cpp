#include "saves/slot_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <array>

#include <fcntl.h>
#include <unistd.h>

namespace mf::slotfile {

Encoded encode(const QStringList& values) {
    Encoded out;
    for (qsizetype i = 0; i < values.size(); ++i) {
        const QByteArray line = oneLine(values[i]).toUtf8();
        if (line.size() > kMaxLineBytes) {
            out.bytes.clear();
            out.error = QStringLiteral("the value for line %1 is longer than %2 bytes").arg(i + 1).arg(kMaxLineBytes);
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
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
        0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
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

Decoded decode(QByteArrayView bytes, int lineCount) {
    Decoded out;
    if (bytes.size() > readLimit(lineCount)) bytes = bytes.first(readLimit(lineCount));

    // Find the lines first: the encoding is decided over all of them together.
    QList<QByteArrayView> lines;
    qsizetype pos = 0;
    for (int i = 0; i < lineCount; ++i) {
        if (pos >= bytes.size()) {
            out.error = bytes.isEmpty() ? QStringLiteral("the file is empty")
                                        : QStringLiteral("it holds only %1 of the %2 lines of a saved game")
                                              .arg(i)
                                              .arg(lineCount);
            return out;
        }
        // A line of the longest allowed value and its CR LF fits in this window.
        const QByteArrayView window = bytes.sliced(pos, qMin(bytes.size() - pos, kMaxLineBytes + 2));
        const qsizetype lf = window.indexOf('\n');
        QByteArrayView line = lf >= 0 ? window.first(lf) : window;
        if (line.endsWith('\r')) line.chop(1);
        if (line.size() > kMaxLineBytes) {
            out.error = QStringLiteral("line %1 is longer than %2 bytes").arg(i + 1).arg(kMaxLineBytes);
            return out;
        }
        if (lf < 0 && i + 1 < lineCount) {
            // The file ends inside this line. Only the last line may lack its line end.
            out.error = QStringLiteral("it holds only %1 of the %2 lines of a saved game").arg(i + 1).arg(lineCount);
            return out;
        }
        lines.append(line);
        pos += lf >= 0 ? lf + 1 : window.size();
    }

    bool utf8 = true;
    for (const QByteArrayView line : lines) utf8 = utf8 && isValidUtf8(line);
    if (utf8 && !lines.isEmpty() && lines.front().startsWith("\xEF\xBB\xBF"))
        lines.front() = lines.front().sliced(3);  // a byte-order mark from a text editor

    for (const QByteArrayView line : lines)
        out.values.append(oneLine(utf8 ? QString::fromUtf8(line) : fromWindows1252(line)));
    return out;
}

namespace {
// The rename that put the new file in place lives in the folder: sync it too, so that
// after a power cut the slot holds the new save and not the one before. The save itself
// is whole either way, so a folder that cannot be synced is no reason to report failure.
void syncFolder(const QString& folder) {
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}
}  // namespace

Written writeFile(const QString& path, const QByteArray& bytes) {
    // Unbuffered, so that a write the disk refuses fails here: a buffered QSaveFile flushes
    // only inside commit(), and Qt 6.4 then ignores a failed flush and renames the cut-off
    // file over the slot.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return {file.errorString()};
    // A short write is retried: the retry fails at once and says why the disk refused.
    for (qsizetype done = 0; done < bytes.size();) {
        const qint64 n = file.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0) {
            const QString reason = file.errorString();
            file.cancelWriting();
            return {reason};
        }
        done += n;
    }
    if (!file.commit()) return {file.errorString()};
    syncFolder(QFileInfo(path).absolutePath());

    // What commit() cannot report: the file in place must read back as written.
    QFile written(path);
    if (!written.open(QIODevice::ReadOnly) || written.read(bytes.size() + 1) != bytes)
        return {QStringLiteral("the file did not read back as written"), true};
    return {};
}

Decoded readFile(const QString& path, int lineCount) {
    Decoded out;
    const QFileInfo info(path);
    if (!info.exists()) {
        out.error = QStringLiteral("there is no such file");
        return out;
    }
    if (info.isDir()) {
        out.error = QStringLiteral("it is a folder, not a file");
        return out;
    }
    if (!info.isFile()) {
        out.error = QStringLiteral("it is not an ordinary file");
        return out;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        out.error = QStringLiteral("it could not be opened (%1)").arg(file.errorString());
        return out;
    }
    const qsizetype limit = readLimit(lineCount);
    QByteArray bytes;
    while (bytes.size() < limit) {
        const QByteArray chunk = file.read(limit - bytes.size());
        if (chunk.isEmpty()) break;
        bytes += chunk;
    }
    if (file.error() != QFileDevice::NoError) {
        out.error = QStringLiteral("it could not be read (%1)").arg(file.errorString());
        return out;
    }
    return decode(bytes, lineCount);
}

}  // namespace mf::slotfile
