// The bytes of a slot file: what the writer puts down, what the reader accepts, and what
// it refuses without reading more than a save can hold.
#include "saves/slot_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace mf::slotfile {
namespace {

// Joins the values, each followed by end. For example, lines({"a", "b"}) gives "a\r\nb\r\n", and
// an empty list gives no bytes. The same list can therefore serve both as a file's bytes and,
// through strings(), as its values.
QByteArray lines(std::initializer_list<const char*> values, const char* end = "\r\n") {
    QByteArray b;
    for (const char* v : values) (b += v) += end;
    return b;
}

// Turns UTF-8 literals into strings, so one source literal can give both the expected text and,
// where written as bytes, the file contents.
QStringList strings(std::initializer_list<const char*> values) {
    QStringList out;
    for (const char* v : values) out << QString::fromUtf8(v);
    return out;
}

// auto deduces a std::initializer_list of const char*, which both lines() and strings() accept.
const auto kEleven = {"Ivo Brasca", "",          "The Tollkeepers", "Rusty Ganache", "Mo Quartz", "",
                      "Pell Mell",  "$40000000", "$39250000",       "12/13/2026",    "1/2/2027"};

TEST(SlotFileEncode, OneValuePerLineEachEndedByCrLfAsUtf8) {
    struct Case {
        const char* name;
        QStringList values;
        QByteArray bytes;
    };
    // In the last case, each replaced character becomes exactly one space. That is why "a\r\nb"
    // turns into "a  b" with two spaces, while the tab, the control bytes and the zero-width space
    // pass through unchanged.
    const std::vector<Case> cases = {
        {"eleven values, empty ones as empty lines", strings(kEleven), lines(kEleven)},
        {"no values, no bytes", {}, {}},
        {"names beyond ASCII as UTF-8, no byte-order mark",
         strings({"Jos\u00e9 \u0152uvre \u20ac \u0141\u00f3d\u017a \u6771\u4eac"}),
         "Jos\xC3\xA9 \xC5\x92uvre \xE2\x82\xAC \xC5\x81\xC3\xB3"
         "d\xC5\xBA \xE6\x9D\xB1\xE4\xBA\xAC\r\n"},
        {"only what ends a line, NUL and the byte-order mark become spaces; tabs and the rest stay",
         QStringList{QStringLiteral("a\r\nb"), QStringLiteral("vt\vff\f"), QString(QChar(0x0085)) + QStringLiteral("nel"),
                     QStringLiteral("sep\u2028par\u2029"), QChar(0xFEFF) + QStringLiteral("mark"),
                     QStringLiteral("nul") + QChar(0) + QStringLiteral("!"), QStringLiteral("tab\there \x01\x1b\u200b")},
         lines({"a  b", "vt ff ", " nel", "sep par ", " mark", "nul !", "tab\there \x01\x1b\xE2\x80\x8B"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A successful encode has an empty error; the bytes are compared whole, including the
        // final CR LF.
        const Encoded e = encode(c.values);
        EXPECT_TRUE(e.error.isEmpty()) << e.error.toStdString();
        EXPECT_EQ(e.bytes, c.bytes);
    }
}

// kMaxLineBytes ASCII characters are exactly kMaxLineBytes bytes, so the limit itself is accepted.
TEST(SlotFileEncode, RefusesAValueTheReaderWouldRefuse) {
    const QString atLimit(kMaxLineBytes, QLatin1Char('x'));
    EXPECT_TRUE(encode({atLimit}).error.isEmpty());
    // Two bytes per character in UTF-8: half as many characters already go over.
    const Encoded over = encode({QStringLiteral("ok"), QString(kMaxLineBytes / 2 + 1, QChar(0x00E9))});
    EXPECT_TRUE(over.bytes.isEmpty());
    EXPECT_TRUE(over.error.contains(QStringLiteral("line 2"))) << over.error.toStdString();
}

// Text as a text editor saves it in UTF-16: its byte-order mark, then the text.
QByteArray utf16(const QString& text, QStringConverter::Encoding order) {
    // WriteBom puts the byte-order mark first. The cases without a mark cut it off with sliced(2).
    QStringEncoder encode(order, QStringConverter::Flag::WriteBom);
    return encode(text);
}

// lineCount is how many values the layout needs. Fewer lines means refusal, and any lines past
// that count are never returned.
struct DecodeCase {
    const char* name;
    QByteArray bytes;
    int lineCount;
    std::optional<QStringList> values;  // nullopt: refused
    const char* error = "";             // part of the reason when refused
};

TEST(SlotFileDecode, AcceptsSavesAndHandEditedFilesAndRefusesTheRest) {
    // Exactly kMaxLineBytes bytes: the longest line the reader accepts.
    const QByteArray longLine(kMaxLineBytes, 'x');
    // The cases fall into three groups: 8-bit text that is accepted, UTF-16 text that is accepted,
    // and files that are refused. In the overlong, surrogate and cut-sequence cases, each byte
    // gives one character. So a line that is not valid UTF-8 as a whole is read as Windows-1252,
    // and this is decided line by line, as "each line in its own encoding" shows. The two all-zero
    // files are refused for different reasons, and only the length tells them apart.
    const std::vector<DecodeCase> cases = {
        {"CR LF lines", lines(kEleven), 11, strings(kEleven)},
        {"LF-only lines", lines(kEleven, "\n"), 11, strings(kEleven)},
        {"mixed line ends", "a\r\nb\nc\r\n", 3, strings({"a", "b", "c"})},
        {"no line end after the last line", "a\r\nb\r\nc", 3, strings({"a", "b", "c"})},
        {"a lone CR at the very end", "a\r\nb\r\nc\r", 3, strings({"a", "b", "c"})},
        {"empty lines are empty values", "\r\n\r\nz\r\n", 3, strings({"", "", "z"})},
        {"anything after the layout is ignored", "a\r\nb\r\nthird line\r\n\xFF\xFE\x00junk", 2, strings({"a", "b"})},
        {"thirteen lines read as eleven", lines({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13"}), 11,
         strings({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"})},
        {"UTF-8 names",
         "Jos\xC3\xA9\r\n\xC5\x92uvre\r\n\xE2\x82\xAC\r\n\xC5\x81\xC3\xB3"
         "d\xC5\xBA\r\n\xE6\x9D\xB1\xE4\xBA\xAC\r\n",
         5, strings({"Jos\u00e9", "\u0152uvre", "\u20ac", "\u0141\u00f3d\u017a", "\u6771\u4eac"})},
        {"four-byte UTF-8", "\xF0\x9F\x8F\x86\r\n", 1, strings({"\U0001F3C6"})},
        {"Windows-1252 from the classic platform", "Se\xF1or\r\n\x80\x31\x30\r\n\x8C\x93\x9F\r\n", 3,
         strings({"Se\u00f1or", "\u20ac10", "\u0152\u201c\u0178"})},
        {"each line in its own encoding", "Jos\xC3\xA9\r\nSe\xF1or\r\n\xE2\x82\xAC\r\n\x80\r\n", 4,
         strings({"Jos\u00e9", "Se\u00f1or", "\u20ac", "\u20ac"})},
        {"an overlong form is not UTF-8", "\xC0\xAF\r\n", 1, strings({"\u00c0\u00af"})},
        {"an encoded surrogate is not UTF-8", "\xED\xA0\x80\r\n", 1, strings({"\u00ed\u00a0\u20ac"})},
        {"a sequence cut by the line end is not UTF-8", "\xE2\x82\r\n\xAC\r\n", 2, strings({"\u00e2\u201a", "\u00ac"})},
        {"unassigned Windows-1252 bytes stay their C1 codes", "a\x81z\x9D\r\n", 1, strings({"a\u0081z\u009d"})},
        {"a UTF-8 next line ends no line but becomes a space", "a\xC2\x85z\r\n", 1, strings({"a z"})},
        {"a byte-order mark before a UTF-8 file is dropped",
         "\xEF\xBB\xBF"
         "first\r\nsecond\r\n",
         2, strings({"first", "second"})},
        {"NUL becomes a space, tabs and other control bytes stay",
         QByteArray("a\x00"
                    "b\tc\x1B\f\r\n",
                    8),
         1, strings({"a b\tc\x1b "})},
        {"a byte-order mark inside a value becomes a space",
         "a\r\nb\xEF\xBB\xBF"
         "c\r\n",
         2, strings({"a", "b c"})},
        {"a stray CR inside a value becomes a space", "a\rb\r\n", 1, strings({"a b"})},
        {"a line of the longest length", longLine + "\r\n" + "next\r\n", 2,
         QStringList{QString::fromLatin1(longLine), QStringLiteral("next")}},
        {"the longest line with no line end, last", "a\n" + longLine, 2,
         QStringList{QStringLiteral("a"), QString::fromLatin1(longLine)}},

        {"UTF-16 little-endian with its mark, as a text editor saves it",
         utf16(QStringLiteral("Jos\u00e9\r\n\u6771\u4eac \U0001F3C6\r\n$12\r\n"), QStringConverter::Utf16LE), 3,
         strings({"Jos\u00e9", "\u6771\u4eac \U0001F3C6", "$12"})},
        {"UTF-16 big-endian with LF-only lines", utf16(QStringLiteral("a\nb\n"), QStringConverter::Utf16BE), 2,
         strings({"a", "b"})},
        {"UTF-16 little-endian without its mark",
         utf16(QStringLiteral("$12345\r\nJos\u00e9 \u6771\u4eac\r\n"), QStringConverter::Utf16LE).sliced(2), 2,
         strings({"$12345", "Jos\u00e9 \u6771\u4eac"})},
        {"UTF-16 big-endian without its mark", utf16(QStringLiteral("$1\r\n\r\nb\n"), QStringConverter::Utf16BE).sliced(2),
         3, strings({"$1", "", "b"})},
        {"UTF-16 without its mark, first line empty",
         utf16(QStringLiteral("\r\nx\r\n"), QStringConverter::Utf16LE).sliced(2), 2, strings({"", "x"})},
        {"a NUL typed second, with no UTF-16 line end, stays 8-bit text", QByteArray("a\0b\r\nc\r\n", 8), 2,
         strings({"a b", "c"})},
        {"a lone UTF-16 surrogate is no character", utf16(QString(QChar(0xD800)) + "x\r\n", QStringConverter::Utf16LE), 1,
         strings({"\ufffdx"})},
        {"a UTF-16 file with too few lines", utf16(QStringLiteral("a\r\nb\r\n"), QStringConverter::Utf16LE), 3, std::nullopt,
         "only 2 of the 3"},
        {"a UTF-16 line longer than a save can hold",
         utf16(QString(kMaxLineBytes / 2, QChar(0x20AC)) + "\r\n", QStringConverter::Utf16LE), 1, std::nullopt,
         "line 1 is longer"},

        {"empty file", "", 11, std::nullopt, "empty"},
        {"only line ends missing values", "\r\n\r\n", 3, std::nullopt, "only 2 of the 3"},
        {"ten lines of eleven", lines({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}), 11, std::nullopt,
         "only 10 of the 11"},
        {"eleven lines for slot 3", lines(kEleven), 13, std::nullopt, "only 11 of the 13"},
        {"cut in the middle of a line", "one\r\ntwo\r\nthr", 5, std::nullopt, "only 3 of the 5"},
        {"a line one byte too long", "a\r\n" + longLine + "x\r\nb\r\n", 3, std::nullopt, "line 2 is longer"},
        {"a long line with no end at all", QByteArray(3 * kMaxLineBytes, 'y'), 11, std::nullopt, "line 1 is longer"},
        {"binary junk", QByteArray(3 * kMaxLineBytes, '\0'), 11, std::nullopt, "line 1 is longer"},
        {"a long run of zero bytes ends the file early", QByteArray(200000, '\0'), 11, std::nullopt,
         "ends before line 2: it holds only 1 of the 11"},
    };
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // decode gets the bytes and the layout's line count, and nothing else.
        const Decoded d = decode(c.bytes, c.lineCount);
        if (c.values) {
            EXPECT_TRUE(d.ok()) << d.error.toStdString();
            EXPECT_EQ(d.values, *c.values);
        } else {
            EXPECT_FALSE(d.ok());
            // A refused file must return no partial values along with its reason.
            EXPECT_TRUE(d.values.isEmpty()) << "a refused file yields no values";
            EXPECT_TRUE(d.error.contains(QString::fromUtf8(c.error))) << d.error.toStdString();
        }
    }
}

// Each expected value is the original passed through oneLine. Whatever encode changes in a value
// therefore has to be exactly what oneLine does, or the round trip fails. The thirteen empty
// strings come back as thirteen empty lines, not as a short file.
TEST(SlotFileDecode, EveryEncodedSaveDecodesToTheSameValues) {
    const std::vector<QStringList> saves = {
        strings(kEleven),
        strings({"", "", "", "", "", "", "", "", "", "", "", "", ""}),
        strings({"\u00e9\u0152\u20ac\u0141\u6771\u4eac", "\r\nline\tbreaks", " spaces "}) << QString(2, QChar(0xFEFF)),
        {QString(kMaxLineBytes, QLatin1Char('m')), QStringLiteral("after")},
        // Longer than any text box of Qt's default length, with a tab and names beyond ASCII.
        {QString(50000, QChar(0x00e9)) + QLatin1Char('\t') + QString(49999, QLatin1Char('a')), QStringLiteral("\t")},
    };
    for (const QStringList& values : saves) {
        const Encoded e = encode(values);
        ASSERT_TRUE(e.error.isEmpty());
        const Decoded d = decode(e.bytes, static_cast<int>(values.size()));
        ASSERT_TRUE(d.ok()) << d.error.toStdString();
        QStringList expected;
        for (const QString& v : values) expected << oneLine(v);
        EXPECT_EQ(d.values, expected);
    }
}

TEST(SlotFileDecode, Windows1252MapsEveryByteToItsCharacter) {
    // The range where the code page differs from Latin-1, checked against its published table.
    const char16_t high[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                               0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                               0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    QByteArray all;
    // Every byte from 0 to 255, in order, so character b of the result can be checked against byte
    // b.
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    const QString text = fromWindows1252(all);
    // One character per byte: no byte is dropped or merged into a sequence.
    ASSERT_EQ(text.size(), 256);
    for (int b = 0; b < 256; ++b) {
        // Outside 0x80 to 0x9F, each byte maps to the code point of the same number. Inside that
        // range, the expected character comes from the table.
        const char16_t expected = (b >= 0x80 && b <= 0x9F) ? high[b - 0x80] : static_cast<char16_t>(b);
        EXPECT_EQ(text[b].unicode(), expected) << "byte " << b;
    }
}

// Bytes this process has read from files so far.
qint64 bytesRead() {
    // Linux lists "key: value" pairs here. rchar counts every byte the process has received from
    // read calls, whatever file they came from.
    std::ifstream io("/proc/self/io");
    std::string key;
    qint64 value = 0;
    // Reads key and number pairs until one fails to parse. The result is -1 when rchar never
    // appears or the file cannot be opened.
    while (io >> key >> value)
        if (key == "rchar:") return value;
    return -1;
}

TEST(SlotFileRead, ReadsNoMoreThanTheLayoutNeeds) {
    // Without the counter, the bound below could not be measured, so the test is skipped rather
    // than failed.
    if (bytesRead() < 0) GTEST_SKIP() << "/proc/self/io is not available to count the bytes read";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case {
        const char* name;
        QByteArray head;  // then a gigabyte of zero bytes
        bool ok;
    };
    const std::vector<Case> cases = {
        {"a save followed by a gigabyte", lines(kEleven), true},
        {"one endless line", "x", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QStringLiteral("huge.txt"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.head);
        // Everything after head is zero bytes, up to 1 GiB. A save followed by that is still
        // accepted, because data past the layout is ignored. A single "x" followed by zeros is one
        // endless line and is refused.
        ASSERT_TRUE(f.resize(qint64(1) << 30));  // sparse: no disk space used
        f.close();

        const qint64 before = bytesRead();
        const Decoded d = readFile(QFile::encodeName(path), 11);
        const qint64 read = bytesRead() - before;
        EXPECT_EQ(d.ok(), c.ok) << d.error.toStdString();
        // The 4096 bytes of slack leave room for reads between the two counts that are not
        // readFile's own.
        EXPECT_LE(read, readLimit(11) + 4096) << "bytes read";
    }
}

// The same text in UTF-16 takes up to twice the bytes, and is read to its end.
TEST(SlotFileRead, AUtf16FileOfTheLongestLineIsReadWhole) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // In UTF-16, each line of x's takes 2 * kMaxLineBytes bytes and is still accepted. A line of
    // kMaxLineBytes / 2 euro signs takes only kMaxLineBytes bytes in UTF-16 but is refused above.
    // So a line's length is judged after decoding, and the file's byte count alone is not the
    // limit.
    const QString longLine(kMaxLineBytes, QLatin1Char('x'));
    QFile f(dir.filePath(QStringLiteral("utf16.txt")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(utf16(longLine + "\r\n" + longLine + "\r\nz\r\n", QStringConverter::Utf16LE));
    f.close();
    const Decoded d = readFile(QFile::encodeName(f.fileName()), 3);
    EXPECT_TRUE(d.ok()) << d.error.toStdString();
    EXPECT_EQ(d.values, (QStringList{longLine, longLine, QStringLiteral("z")}));
}

TEST(SlotFileRead, NamesWhatIsWrongWithAFileThatCannotBeRead) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A directory named like a slot file, so the name alone cannot tell it from a save.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.txt")));
    // A missing path and a folder each give their own reason in the error text.
    EXPECT_TRUE(readFile(QFile::encodeName(dir.filePath(QStringLiteral("absent.txt"))), 11)
                    .error.contains(QStringLiteral("no such file")));
    EXPECT_TRUE(readFile(QFile::encodeName(dir.filePath(QStringLiteral("folder.txt"))), 11)
                    .error.contains(QStringLiteral("folder")));
}

}  // namespace
}  // namespace mf::slotfile
