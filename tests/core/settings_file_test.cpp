// The settings file: what lies in its place never holds the game up or gets replaced, and
// nothing but the file itself is ever written.
#include "files/settings_file.h"

#include "saves_fixture.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mf {
namespace {

QByteArray bytes(const QString& path) { return QFile::encodeName(path); }

mode_t kindOf(const QString& path) {
    struct stat info {};
    return ::lstat(bytes(path).constData(), &info) == 0 ? (info.st_mode & S_IFMT) : 0;
}

// What the code under test writes to stderr while it runs.
QString stderrOf(const std::function<void()>& run) {
    std::fflush(stderr);
    FILE* capture = std::tmpfile();
    const int saved = ::dup(2);
    ::dup2(::fileno(capture), 2);
    run();
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    std::rewind(capture);
    QByteArray text;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, capture)) > 0;) text.append(buffer, qsizetype(n));
    std::fclose(capture);
    return QString::fromLocal8Bit(text);
}

TEST(SettingsFile, WhatLiesInItsPlaceIsPassedOverWithOneLineAndNeverReplaced) {
    struct Row {
        const char* name;
        std::function<void(const QString& conf)> make;
        bool readable;  // the stored zoom is read
        bool written;   // a new zoom is written in its place
    };
    const QByteArray kStored = "[view]\nzoomPercent=150\n";
    auto put = [](const QString& path, const QByteArray& b) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(b);
    };
    const std::vector<Row> rows = {
        {"no file yet", [](const QString&) {}, false, true},
        {"a FIFO", [](const QString& conf) { ASSERT_EQ(::mkfifo(bytes(conf).constData(), 0600), 0); }, false, false},
        {"a folder", [](const QString& conf) { ASSERT_TRUE(QDir().mkdir(conf)); }, false, false},
        {"a link to a device", [](const QString& conf) { ASSERT_EQ(::symlink("/dev/null", bytes(conf).constData()), 0); },
         false, false},
        {"a stale lock folder beside it",
         [&](const QString& conf) {
             put(conf, kStored);
             ASSERT_TRUE(QDir().mkdir(conf + ".lock"));
         },
         true, true},
        {"a 100 MB file",
         [&](const QString& conf) {
             put(conf, kStored);
             ASSERT_TRUE(QFile::resize(conf, qint64{100} * 1024 * 1024));
         },
         false, false},
        {"a file of comments one byte over 64 KiB",
         [&](const QString& conf) { put(conf, kStored + QByteArray(SettingsFile::kLargest + 1 - kStored.size(), ';')); },
         false, false},
        {"a file of exactly 64 KiB",
         [&](const QString& conf) {
             put(conf, kStored + "; " + QByteArray(SettingsFile::kLargest - kStored.size() - 2, 'x'));
         },
         true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString folder = dir.path() + "/matfeud", conf = folder + "/matfeud.conf";
        ASSERT_TRUE(QDir().mkdir(folder));
        row.make(conf);
        const mode_t kind = kindOf(conf);
        const QStringList before = test::tree(folder);

        SettingsFile settings(QString{});
        const QString readSaid = stderrOf([&] { settings = SettingsFile(conf); });
        EXPECT_EQ(settings.value("view/zoomPercent"), row.readable ? QVariant("150") : QVariant());
        EXPECT_EQ(readSaid.count(u'\n'), row.readable || kind == 0 ? 0 : 1) << readSaid.toStdString();
        // Read again, as each setting reads it: nothing more is said.
        EXPECT_EQ(stderrOf([&] { SettingsFile again(conf); }), QString());

        bool ok = false;
        const QString writeSaid = stderrOf([&] { ok = settings.setValue("view/zoomPercent", 200); });
        EXPECT_EQ(ok, row.written);
        EXPECT_EQ(writeSaid.count(u'\n'), row.written ? 0 : 1) << writeSaid.toStdString();
        EXPECT_EQ(settings.value("view/zoomPercent").toInt(), 200);  // kept for this run either way
        if (row.written) {
            EXPECT_EQ(kindOf(conf), S_IFREG);
            QFile f(conf);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), "[view]\nzoomPercent=200\n");
            QStringList expected = before;  // the file itself, and nothing else
            if (!expected.contains("matfeud.conf")) expected << "matfeud.conf";
            expected.sort();
            EXPECT_EQ(test::tree(folder), expected);
        } else {
            EXPECT_EQ(kindOf(conf), kind);
            EXPECT_EQ(test::tree(folder), before);
        }
    }
}

// Another game holding the lock for longer than a moment does not hold this one up: the
// file is written all the same, whole, with what the other game stored kept.
TEST(SettingsFile, ALockNotHadInAMomentIsGivenUpAndTheFileWrittenAllTheSame) {
    QTemporaryDir dir;
    const QString conf = dir.path() + "/matfeud.conf";
    SettingsFile settings(conf);
    ASSERT_TRUE(settings.setValue("view/zoomPercent", 150));
    QSettings other(conf, QSettings::IniFormat);  // another game, meanwhile
    other.setValue("view/highContrast", true);
    other.sync();

    const int held = ::open(bytes(dir.path()).constData(), O_RDONLY | O_DIRECTORY);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    bool ok = false;
    const QString said = stderrOf([&] { ok = settings.setValue("view/zoomPercent", 225); });
    ::close(held);
    EXPECT_TRUE(ok);
    EXPECT_EQ(said.count(u'\n'), 1) << said.toStdString();
    EXPECT_TRUE(said.contains("could not be locked")) << said.toStdString();
    const SettingsFile after(conf);
    EXPECT_EQ(after.value("view/zoomPercent").toInt(), 225);
    EXPECT_TRUE(after.value("view/highContrast").toBool());
    EXPECT_EQ(test::tree(dir.path()), QStringList{"matfeud.conf"});
}

// The file lies in the config folder the XDG rules name; a relative XDG_CONFIG_HOME would
// depend on where the game was started, and is ignored.
TEST(SettingsFile, LiesWhereXdgConfigHomeSaysWhenItIsAbsolute) {
    const QByteArray savedXdg = qgetenv("XDG_CONFIG_HOME"), savedHome = qgetenv("HOME");
    const bool hadXdg = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    const struct {
        const char* xdg;  // nullptr: not set
        const char* file;
    } rows[] = {
        {nullptr, "/home/ada/.config/matfeud/matfeud.conf"},     {"", "/home/ada/.config/matfeud/matfeud.conf"},
        {"/srv/ada/conf", "/srv/ada/conf/matfeud/matfeud.conf"}, {"conf", "/home/ada/.config/matfeud/matfeud.conf"},
        {"./conf", "/home/ada/.config/matfeud/matfeud.conf"},
    };
    qputenv("HOME", "/home/ada");
    for (const auto& row : rows) {
        SCOPED_TRACE(row.xdg ? row.xdg : "(not set)");
        if (row.xdg) qputenv("XDG_CONFIG_HOME", row.xdg);
        else qunsetenv("XDG_CONFIG_HOME");
        EXPECT_EQ(settingsFilePath(), QString::fromUtf8(row.file));
    }
    qputenv("HOME", savedHome);
    if (hadXdg) qputenv("XDG_CONFIG_HOME", savedXdg);
    else qunsetenv("XDG_CONFIG_HOME");
}

// Files written by QSettings (an earlier version of the game) read the same, and files
// written here read the same through QSettings.
TEST(SettingsFile, ReadsAndWritesTheFormQSettingsUses) {
    const QList<std::pair<QString, QVariant>> values = {
        {"view/zoomPercent", 275},
        {"view/highContrast", true},
        {"name", QStringLiteral("Ada Quill")},
        {"view/note", QStringLiteral("  spaced, \"quoted\"; and \\ more  ")},
        {"view/lines", QStringLiteral("one\ntwo")},
    };
    QTemporaryDir dir;
    const QString theirs = dir.path() + "/theirs.conf", ours = dir.path() + "/ours.conf";
    {
        QSettings q(theirs, QSettings::IniFormat);
        for (const auto& [key, value] : values) q.setValue(key, value);
    }
    const SettingsFile read(theirs);
    SettingsFile written(ours);
    for (const auto& [key, value] : values) {
        SCOPED_TRACE(key.toStdString());
        EXPECT_EQ(read.value(key).toString(), value.toString());
        ASSERT_TRUE(written.setValue(key, value));
    }
    const QSettings back(ours, QSettings::IniFormat);
    for (const auto& [key, value] : values) EXPECT_EQ(back.value(key).toString(), value.toString()) << key.toStdString();
    EXPECT_EQ(decodeSettings("; a comment\n[view]\r\n  zoomPercent = 300 \r\n=lost\nno equals sign\n"),
              (QMap<QString, QString>{{"view/zoomPercent", "300"}}));
}

// A kept choice is read once at start and written at once on every change; what it reads
// back is not written again, so a file the player wrote by hand is left as it is until the
// choice changes.
TEST(KeptSetting, IsReadOnceAndStoredAtOnceButNotWrittenBack) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("matfeud.conf"));
    const QByteArray byHand = "; chosen by hand\n[view]\nzoomPercent=275\n";
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(byHand);
    }
    const auto onDisk = [&file] {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };

    KeptSetting zoom(QStringLiteral("view/zoomPercent"));
    QVariant read;
    zoom.keepIn(file, [&](const QVariant& stored) {
        read = stored;
        zoom.store(stored);  // as a setter that stores every change would
    });
    EXPECT_EQ(read.toInt(), 275);
    EXPECT_EQ(onDisk(), byHand);

    KeptSetting contrast(QStringLiteral("view/highContrast"));
    bool applied = false;
    contrast.keepIn(file, [&](const QVariant&) { applied = true; });
    EXPECT_FALSE(applied);  // nothing stored under its key

    zoom.store(300);
    EXPECT_EQ(QSettings(file, QSettings::IniFormat).value(QStringLiteral("view/zoomPercent")).toInt(), 300);
    zoom.keepIn({}, [](const QVariant&) {});
    zoom.store(125);  // kept nowhere now
    EXPECT_EQ(QSettings(file, QSettings::IniFormat).value(QStringLiteral("view/zoomPercent")).toInt(), 300);
}

}  // namespace
}  // namespace mf
