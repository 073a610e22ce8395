// The keys are listed once, in view/key_list.h; --help and the help window are made from
// that list, and README.md and the manual page are written by hand. These fail when either
// lists other keys, or the same keys in other words or another order, and print the rows
// the list gives, ready to paste.
#include "view/key_list.h"

#include "qstring_print.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QString>
#include <QStringList>

namespace mf {
namespace {

QString fileText(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QString utf8(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// The lines of the section that starts with the line `heading`, up to the next line that
// starts with `nextHeading`; empty when there is no such section.
QStringList section(const QString& text, const QString& heading, const QString& nextHeading) {
    const QStringList lines = text.split(QLatin1Char('\n'));
    const qsizetype start = lines.indexOf(heading);
    if (start < 0) return {};
    QStringList out;
    for (qsizetype i = start + 1; i < lines.size() && !lines[i].startsWith(nextHeading); ++i) out << lines[i];
    return out;
}

TEST(KeyList, ReadmeKeysTableListsTheKeyList) {
    const QString readme = fileText(QStringLiteral(MATFEUD_SOURCE_DIR "/README.md"));
    ASSERT_FALSE(readme.isEmpty());
    QStringList rows;
    for (const QString& line : section(readme, QStringLiteral("## Keys"), QStringLiteral("## ")))
        if (line.startsWith(QLatin1String("| ")) && !line.startsWith(QLatin1String("| Keys |"))) rows << line;
    QStringList expected;
    for (const KeyUse& k : kKeyUses) expected << QStringLiteral("| %1 | %2 |").arg(utf8(k.keys), utf8(k.does));
    EXPECT_EQ(rows, expected) << "README.md's \"## Keys\" table should read:\n"
                              << expected.join(QLatin1Char('\n')).toStdString();
}

TEST(KeyList, ManualPageKeysSectionListsTheKeyList) {
    const QString page = fileText(QStringLiteral(MATFEUD_SOURCE_DIR "/dist/matfeud.6"));
    ASSERT_FALSE(page.isEmpty());
    // Each entry: .TP, the keys in bold, then what they do as a sentence; more lines may follow.
    const QStringList lines = section(page, QStringLiteral(".SH KEYS"), QStringLiteral(".SH "));
    QStringList entries;
    for (qsizetype i = 0; i + 2 < lines.size(); ++i)
        if (lines[i] == QLatin1String(".TP")) entries << lines[i + 1] + QLatin1Char('\n') + lines[i + 2];
    QStringList expected;
    for (const KeyUse& k : kKeyUses) {
        QString does = utf8(k.does);
        does[0] = does[0].toUpper();
        expected << QStringLiteral(".B %1\n%2.").arg(utf8(k.keys), does);
    }
    EXPECT_EQ(entries, expected) << "dist/matfeud.6's KEYS entries should start:\n.TP\n"
                                 << expected.join(QStringLiteral("\n.TP\n")).toStdString();
}

}  // namespace
}  // namespace mf
