// The three slot modules share one layout: the writer reads the listed controls in order
// and the reader stores them back in the same order. The order matters beyond the file:
// touching a screen that does not exist yet creates it and runs its Load right there, so
// line 8 is where a load first meets the Raw hub and line 9 the SmackDown! hub.
#include "saves/slots.h"

#include "core/game.h"
#include "screens/date_text.h"
#include "saves/slot_file.h"
#include "screens/fields.h"

#include <QFile>
#include <QFileInfo>

#include <array>
#include <stdexcept>
#include <string>

namespace mf {

namespace {

struct SlotLine {
    ControlRef control;
    bool textBox;        // a text box's Text, otherwise a label's Caption
    const char* spoken;  // what the line holds, as messages name it to the player
};

namespace contender = fields::contender;
constexpr std::array<SlotLine, 13> kLayout = {{
    {contender::kSmackDownUndisputed, true, "the SmackDown! No.1 contender for the Undisputed title"},
    {contender::kSmackDownCruiserweight, true, "the No.1 contender for the Cruiserweight title"},
    {contender::kSmackDownTagTeam, true, "the No.1 contenders for the Tag Team titles"},
    {contender::kRawUndisputed, true, "the Raw No.1 contender for the Undisputed title"},
    {contender::kRawIntercontinental, true, "the No.1 contender for the Intercontinental title"},
    {contender::kRawEuropean, true, "the No.1 contender for the European title"},
    {contender::kRawHardcore, true, "the No.1 contender for the Hardcore title"},
    {fields::kRawHub.balance, false, "the Raw balance"},
    {fields::kSmackDownHub.balance, false, "the SmackDown! balance"},
    {fields::kRawHub.date, false, "the Raw date"},
    {fields::kSmackDownHub.date, false, "the SmackDown! date"},
    {fields::kRawHub.controller, false, "the Raw controller's name"},
    {fields::kSmackDownHub.controller, false, "the SmackDown! controller's name"},
}};

QString spoken(int line) { return QString::fromUtf8(kLayout[static_cast<std::size_t>(line)].spoken); }

// Where a slot lies and how much of the layout it holds.
struct SlotModule {
    int number;
    int lines;
    bool besideTheGame;  // slot 1; the others share the "matfeud" folder of the user's data
};
constexpr std::array<SlotModule, kSlots> kModules = {{
    {1, 11, true},
    {2, 11, false},
    {3, 13, false},
}};

const SlotModule& module(int slot) {
    if (slot < 1 || slot > kSlots) throw std::logic_error("no save slot " + std::to_string(slot));
    return kModules[static_cast<std::size_t>(slot - 1)];
}

QByteArray fileName(const SlotModule& slot) { return "save" + QByteArray::number(slot.number) + ".txt"; }

// The slot file's path, empty when the platform knows no folder for it. Slot 1 lies
// beside the game where that folder is the player's own (a copy the player keeps, where
// players have always found it), and beside the other slots where not (an installed game,
// whoever runs it). Where the platform has a fixed folder for slots 2 and 3 (c:\matfeud
// on Windows), they lie there when it is a folder, or, for a save, when it can be made;
// otherwise with the user's data, as slot 1 does.
bool inTheGamesFolder(Game& g, const SlotModule& slot) {
    return slot.besideTheGame && g.platform().executableFolderIsPlayers();
}
QByteArray pathOf(Game& g, const SlotModule& slot, bool saving = false) {
    Platform& p = g.platform();
    if (inTheGamesFolder(g, slot)) return p.executableFolder() + '/' + fileName(slot);
    if (const QByteArray fixed = p.fixedSlotFolder(); !fixed.isEmpty() && !slot.besideTheGame)
        if (QFileInfo(QFile::decodeName(fixed)).isDir() || (saving && slotfile::makeFolder(fixed).isEmpty()))
            return fixed + '/' + fileName(slot);
    const QByteArray data = p.dataFolder();
    return data.isEmpty() ? QByteArray() : data + "/matfeud/" + fileName(slot);
}

const QString kNoFolder = QStringLiteral("there is no folder for saved games, since no home folder is set for you");

// The path as a message shows it; the bare file name when there is no folder for it.
QString shownPath(const QByteArray& path, const SlotModule& slot) {
    return slotfile::shown(path.isEmpty() ? fileName(slot) : path);
}

bool save(Game& g, const SlotModule& slot) {
    QStringList values;
    for (int i = 0; i < slot.lines; ++i) {
        const SlotLine& l = kLayout[static_cast<std::size_t>(i)];
        values << (l.textBox ? g.text(l.control) : g.caption(l.control));
    }

    const QByteArray path = pathOf(g, slot, true);
    auto failed = [&](const QString& reason) {
        g.message(QStringLiteral("The game was not saved: %1 could not be written (%2). "
                                 "Any earlier save in that file is kept.")
                      .arg(shownPath(path, slot), reason));
        return false;
    };
    if (path.isEmpty()) return failed(kNoFolder);

    const slotfile::Encoded file = slotfile::encode(values, spoken);
    if (!file.error.isEmpty()) return failed(file.error);
    // Slot 1 beside the game is never given a folder: that folder is the game's own.
    if (!inTheGamesFolder(g, slot))
        if (const QString why = slotfile::makeFolder(path.left(path.lastIndexOf('/'))); !why.isEmpty()) return failed(why);
    const slotfile::Written written = slotfile::writeFile(path, file.bytes);
    if (!written.error.isEmpty()) return failed(written.error);
    if (!written.warning.isEmpty()) g.message(written.warning);
    return true;
}

bool load(Game& g, const SlotModule& slot) {
    const QByteArray path = pathOf(g, slot);
    const slotfile::Decoded file =
        path.isEmpty() ? slotfile::Decoded{{}, kNoFolder} : slotfile::readFile(path, slot.lines, spoken);
    if (!file.ok()) {
        g.message(QStringLiteral("The saved game could not be loaded from %1: %2. Nothing was changed.")
                      .arg(shownPath(path, slot), file.error));
        return false;
    }

    // The whole file is checked; only now is any control touched.
    const std::array<const fields::Hub*, 2> hubs = {&fields::kRawHub, &fields::kSmackDownHub};
    std::array<bool, 2> hubExisted{};
    for (std::size_t h = 0; h < hubs.size(); ++h) hubExisted[h] = g.instance(hubs[h]->date.screen) != nullptr;
    for (int i = 0; i < slot.lines; ++i) {
        const SlotLine& l = kLayout[static_cast<std::size_t>(i)];
        if (l.textBox) g.setText(l.control, file.values[i]);
        else g.setCaption(l.control, file.values[i]);
    }
    // A hub this load created named today's weekday in its Load, before the loaded date
    // reached it; no slot holds a weekday, so it takes the loaded date's. A date that does
    // not read as one leaves the weekday as it is.
    for (std::size_t h = 0; h < hubs.size(); ++h) {
        if (hubExisted[h]) continue;
        if (const std::optional<QDate> date = parseDateText(g.caption(hubs[h]->date)))
            g.setCaption(hubs[h]->weekday, weekdayName(*date));
    }
    g.message(QStringLiteral("Load Successful!"));
    return true;
}

}  // namespace

bool saveSlot(Game& g, int slot) { return save(g, module(slot)); }
bool loadSlot(Game& g, int slot) { return load(g, module(slot)); }

QString slotFileShown(Game& g, int slot) { return shownPath(pathOf(g, module(slot)), module(slot)); }

QString slotSummary(Game& g, int slot, bool raw) {
    const SlotModule& m = module(slot);
    const QByteArray path = pathOf(g, m);
    // Asked of the bytes: a folder name that is not UTF-8 would not survive a QString.
    if (path.isEmpty() || !files::exists(path)) return QStringLiteral("empty");
    const slotfile::Decoded file = slotfile::readFile(path, m.lines, spoken);
    if (!file.ok()) return QStringLiteral("cannot be loaded");
    const auto value = [&](ControlRef c) {
        for (std::size_t i = 0; i < kLayout.size(); ++i)
            if (kLayout[i].control.screen == c.screen && kLayout[i].control.name == c.name)
                return file.values[static_cast<int>(i)];
        return QString();
    };
    const fields::Hub& hub = raw ? fields::kRawHub : fields::kSmackDownHub;
    // The date in words, as the hubs say theirs: a speech engine reads "3/10/2026" as numbers
    // and slashes.
    return spokenDayText(value(hub.date)) + QStringLiteral(", ") + value(hub.balance);
}

}  // namespace mf
