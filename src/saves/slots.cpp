// The three slot modules share one layout: the writer reads the listed controls in order
// and the reader stores them back in the same order. The order matters beyond the file:
// touching a screen that does not exist yet creates it and runs its Load right there, so
// line 8 is where a load first meets the Raw hub and line 9 the SmackDown! hub.
#include "saves/slots.h"

#include "core/game.h"
#include "saves/slot_file.h"
#include "screens/ids.h"


#include <array>

namespace mf {

namespace {

using S = ScreenId;

struct SlotLine {
    S screen;
    std::string_view control;
    bool textBox;        // a text box's Text, otherwise a label's Caption
    const char* spoken;  // what the line holds, as messages name it to the player
};

// clang-format off
constexpr std::array<SlotLine, 13> kLayout = {{
    {S::Form6, "Text1",     true,  "the SmackDown! No.1 contender for the Undisputed title"},
    {S::Form6, "Text5",     true,  "the No.1 contender for the Cruiserweight title"},
    {S::Form6, "Text6",     true,  "the No.1 contenders for the Tag Team titles"},
    {S::Form7, "Text1",     true,  "the Raw No.1 contender for the Undisputed title"},
    {S::Form7, "Text2",     true,  "the No.1 contender for the Intercontinental title"},
    {S::Form7, "Text3",     true,  "the No.1 contender for the European title"},
    {S::Form7, "Text4",     true,  "the No.1 contender for the Hardcore title"},
    {S::Form3, "Label10",   false, "the Raw balance"},
    {S::Form4, "Label10",   false, "the SmackDown! balance"},
    {S::Form3, "DateLabel", false, "the Raw date"},
    {S::Form4, "DateLabel", false, "the SmackDown! date"},
    {S::Form3, "Label15",   false, "the Raw controller's name"},
    {S::Form4, "Label15",   false, "the SmackDown! controller's name"},
}};
// clang-format on

QString spoken(int line) { return QString::fromUtf8(kLayout[static_cast<std::size_t>(line)].spoken); }

// Where a slot lies and how much of the layout it holds.
struct SlotModule {
    int number;
    int lines;
    bool besideTheGame;  // slot 1; the others share the "matfeud" folder of the user's data
};
constexpr SlotModule Module1{1, 11, true};
constexpr SlotModule Module2{2, 11, false};
constexpr SlotModule Module3{3, 13, false};

QByteArray fileName(const SlotModule& slot) { return "save" + QByteArray::number(slot.number) + ".txt"; }

// The slot file's path, empty when the platform knows no folder for it. Slot 1 lies
// beside the game where the player may write there (a copy in the player's own folder,
// where saves from the classic game are looked for), and beside the other slots where
// not (an installed game).
bool inTheGamesFolder(Game& g, const SlotModule& slot) {
    return slot.besideTheGame && g.platform().executableFolderWritable();
}
QByteArray pathOf(Game& g, const SlotModule& slot) {
    Platform& p = g.platform();
    if (inTheGamesFolder(g, slot)) return p.executableFolder() + '/' + fileName(slot);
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
        values << (l.textBox ? g.text(l.screen, l.control) : g.caption(l.screen, l.control));
    }

    const QByteArray path = pathOf(g, slot);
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
        path.isEmpty() ? slotfile::Decoded{{}, kNoFolder}
                       : slotfile::readFile(path, slot.lines, spoken);
    if (!file.ok()) {
        g.message(QStringLiteral("The saved game could not be loaded from %1: %2. Nothing was changed.")
                      .arg(shownPath(path, slot), file.error));
        return false;
    }

    // The whole file is checked; only now is any control touched.
    for (int i = 0; i < slot.lines; ++i) {
        const SlotLine& l = kLayout[static_cast<std::size_t>(i)];
        if (l.textBox) g.setText(l.screen, l.control, file.values[i]);
        else g.setCaption(l.screen, l.control, file.values[i]);
    }
    g.message(QStringLiteral("Load Successful!"));
    return true;
}

}  // namespace

bool saveSlot1(Game& g) { return save(g, Module1); }
bool saveSlot2(Game& g) { return save(g, Module2); }
bool saveSlot3(Game& g) { return save(g, Module3); }

bool loadSlot1(Game& g) { return load(g, Module1); }
bool loadSlot2(Game& g) { return load(g, Module2); }
bool loadSlot3(Game& g) { return load(g, Module3); }

}  // namespace mf
