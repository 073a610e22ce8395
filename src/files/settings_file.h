// The player's settings: a few values kept between runs in one small INI file, keyed
// "section/name" ("view/zoomPercent"), in the same form as files written by QSettings, so
// a file from an earlier version of the game is read as it was.
//
// The file is the player's, and nothing in it may hold the game up. It is read only when
// it is an ordinary file of sensible size: a pipe, a folder, a device or a huge file in its
// place is passed over with one line on stderr (once a run), every value is then absent,
// and it is left as it is: a change lasts for the run only. It is written like the save
// slots (files::replaceWhole): replaced whole, never left half-written, and never in place
// of a device, a pipe or a folder. Games running at once take turns through a lock on the
// folder; a lock not had in a moment is given up with one line on stderr, and the file is
// written all the same, whole.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QMap>
#include <QString>
#include <QVariant>

#include <utility>

namespace mf {

class SettingsFile {
public:
    // No settings file of the player's could hold more than this.
    static constexpr qsizetype kLargest = qsizetype{64} * 1024;

    // Reads the file at path now. An empty path reads and writes nothing.
    explicit SettingsFile(const QString& path = {});

    // The stored value, invalid when there is none; read as QSettings' are (toInt, toBool).
    QVariant value(const QString& key) const;
    // Stores a value under key and writes the file at once, keeping what other keys it
    // holds then. False, after one line on stderr, when it could not be written or was
    // passed over; the value is still kept for this run.
    bool setValue(const QString& key, const QVariant& value);

private:
    QByteArray path_;
    QMap<QString, QString> values_;
};

// One choice of the player's kept in a settings file under its key, such as the zoom: read
// once at start, then written at once whenever it changes, so that a crash later cannot
// lose it.
class KeptSetting {
public:
    explicit KeptSetting(QString key) : key_(std::move(key)) {}

    // Reads the settings file now and hands apply the stored value, when there is one;
    // every later store() goes to that file. What apply stores is not written back, since
    // the file holds it already. An empty name stores nothing.
    template <class Apply>
    void keepIn(const QString& settingsFile, Apply&& apply) {
        file_ = SettingsFile();
        SettingsFile read(settingsFile);
        if (const QVariant stored = read.value(key_); stored.isValid()) std::forward<Apply>(apply)(stored);
        file_ = std::move(read);
    }
    void store(const QVariant& value) { file_.setValue(key_, value); }

private:
    QString key_;
    SettingsFile file_;
};

// Where the player's settings are kept: matfeud/matfeud.conf in the user's config folder,
// $XDG_CONFIG_HOME when it is absolute.
QString settingsFilePath();

// The text of a settings file, "section/name" -> value, and back. Lines that are not a
// section, a "name=value" or a comment are passed over.
QMap<QString, QString> decodeSettings(QByteArrayView text);
QByteArray encodeSettings(const QMap<QString, QString>& values);

}  // namespace mf
