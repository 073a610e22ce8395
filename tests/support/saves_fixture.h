// A game whose slot files lie in a temporary folder, with the ways a player reaches the
// save and load commands, and a record of every screen to prove that nothing changed.
#pragma once

#include "fake_platform.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStringList>

#include <string_view>

namespace mf::test {

// Every file, folder, link and pipe under a folder, as paths relative to it, sorted.
inline QStringList tree(const QString& folder) {
    QStringList out;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) out << QDir(folder).relativeFilePath(it.next());
    out.sort();
    return out;
}

// A slot file's bytes: each value as UTF-8 followed by CR LF.
inline QByteArray crlf(const QStringList& values) {
    QByteArray b;
    for (const QString& v : values) b += v.toUtf8() + "\r\n";
    return b;
}

// The executable folder is root/game and the user's data folder root/share, which does
// not exist until a save makes share/matfeud.
struct SavesFixture : GameFixture {
    QString root;

    explicit SavesFixture(const QString& folder) : root(folder) {
        QDir().mkpath(root + QStringLiteral("/game"));
        platform.exeFolder = root + QStringLiteral("/game");
        platform.userDataFolder = root + QStringLiteral("/share");
    }

    QString slotPath(int slot) const {
        return slot == 1 ? root + QStringLiteral("/game/save1.txt")
                         : root + QStringLiteral("/share/matfeud/save%1.txt").arg(slot);
    }
    QByteArray slotBytes(int slot) const {
        QFile f(slotPath(slot));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no file>");
    }
    void putSlot(int slot, const QByteArray& bytes) const {
        QDir().mkpath(QFileInfo(slotPath(slot)).path());
        QFile f(slotPath(slot));
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(bytes);
    }

    void toTitle() {
        game.start();
        tick(ScreenId::Splash, "Timer1");
    }
    void typeName(const QString& name) {
        click(ScreenId::Title, "Label3");
        type(ScreenId::LoginDialog, "txtUserName", name);
    }
    // From program start to a brand's hub, as a player starts a new game.
    void newGame(ScreenId hub, const QString& name) {
        toTitle();
        typeName(name);
        click(ScreenId::LoginDialog, "cmdOK");
        click(ScreenId::BrandChoice, hub == ScreenId::RawHub ? "Picture1" : "Picture2");
    }
    // Reveals the Raw hub's slot menu and clicks one of its entries.
    void rawSave(std::string_view entry) {
        click(ScreenId::RawHub, "Label3");
        click(ScreenId::RawHub, entry);
    }
    void openSavedGames() { click(ScreenId::Title, "Label4"); }

    // Every screen that exists, whether it is shown, and every control's value and visibility.
    QStringList everything() const {
        QStringList out;
        for (int i = 0; i < kScreenCount; ++i) {
            const Instance* inst = game.instance(static_cast<ScreenId>(i));
            if (!inst) continue;
            out << QStringLiteral("%1 %2").arg(qstr(inst->def->name),
                                               inst->visible ? QStringLiteral("shown") : QStringLiteral("hidden"));
            for (std::size_t c = 0; c < inst->controls.size(); ++c)
                out << QStringLiteral("  %1=%2%3")
                           .arg(qstr(inst->def->controls[c].name), inst->controls[c].text,
                                inst->controls[c].visible ? QString() : QStringLiteral(" (hidden)"));
        }
        return out;
    }
};

}  // namespace mf::test
