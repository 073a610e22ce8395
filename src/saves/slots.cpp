// The three slot modules share one layout: the writer reads the listed controls in order
// and the reader stores them back in the same order. The order matters beyond the file:
// touching a screen that does not exist yet creates it and runs its Load right there, so
// line 8 is where a load first meets the Raw hub and line 9 the SmackDown! hub.
#include "saves/slots.h"

#include "core/game.h"
#include "saves/slot_file.h"

#include <QDir>

#include <array>

namespace mf {

namespace {

using S = ScreenId;

struct SlotLine {
    S screen;
    std::string_view control;
    bool textBox;  // a text box's Text, otherwise a label's Caption
};

// clang-format off
constexpr std::array<SlotLine, 13> kLayout = {{
    {S::Form6, "Text1",     true},   //  1 SmackDown! contender, undisputed title
    {S::Form6, "Text5",     true},   //  2 SmackDown! contender, cruiserweight title
    {S::Form6, "Text6",     true},   //  3 SmackDown! contender, tag team titles
    {S::Form7, "Text1",     true},   //  4 Raw contender, undisputed title
    {S::Form7, "Text2",     true},   //  5 Raw contender, intercontinental title
    {S::Form7, "Text3",     true},   //  6 Raw contender, European title
    {S::Form7, "Text4",     true},   //  7 Raw contender, hardcore title
    {S::Form3, "Label10",   false},  //  8 Raw balance
    {S::Form4, "Label10",   false},  //  9 SmackDown! balance
    {S::Form3, "DateLabel", false},  // 10 Raw date
    {S::Form4, "DateLabel", false},  // 11 SmackDown! date
    {S::Form3, "Label15",   false},  // 12 Raw controller's name
    {S::Form4, "Label15",   false},  // 13 SmackDown! controller's name
}};
// clang-format on

// Where a slot lies and how much of the layout it holds.
struct SlotModule {
    int number;
    int lines;
    bool besideTheGame;  // slot 1; the others share the "matfeud" folder of the user's data
};
constexpr SlotModule Module1{1, 11, true};
constexpr SlotModule Module2{2, 11, false};
constexpr SlotModule Module3{3, 13, false};

// The folder of the slot file, or empty when the platform knows none.
QString folderOf(Game& g, const SlotModule& slot) {
    if (slot.besideTheGame) return g.platform().executableFolder();
    const QString data = g.platform().dataFolder();
    return data.isEmpty() ? QString() : data + QStringLiteral("/matfeud");
}

QString fileName(const SlotModule& slot) { return QStringLiteral("save%1.txt").arg(slot.number); }

bool save(Game& g, const SlotModule& slot) {
    QStringList values;
    for (int i = 0; i < slot.lines; ++i) {
        const SlotLine& l = kLayout[static_cast<std::size_t>(i)];
        values << (l.textBox ? g.text(l.screen, l.control) : g.caption(l.screen, l.control));
    }

    const QString folder = folderOf(g, slot);
    const QString path = folder + QLatin1Char('/') + fileName(slot);
    auto failed = [&](const QString& where, const QString& reason, bool replaced = false) {
        g.message(QStringLiteral("The game was not saved: %1 could not be written (%2). %3")
                      .arg(where, reason,
                           replaced ? QStringLiteral("The file there may not hold a whole save any more.")
                                    : QStringLiteral("Any earlier save in that file is kept.")));
        return false;
    };
    if (folder.isEmpty()) return failed(fileName(slot), QStringLiteral("the folder for saved games is unknown"));

    const slotfile::Encoded file = slotfile::encode(values);
    if (!file.error.isEmpty()) return failed(path, file.error);
    if (!slot.besideTheGame && !QDir().mkpath(folder))
        return failed(path, QStringLiteral("the folder %1 could not be created").arg(folder));
    const slotfile::Written written = slotfile::writeFile(path, file.bytes);
    if (!written.error.isEmpty()) return failed(path, written.error, written.replaced);
    return true;
}

bool load(Game& g, const SlotModule& slot) {
    const QString folder = folderOf(g, slot);
    const QString path = folder + QLatin1Char('/') + fileName(slot);
    const slotfile::Decoded file = folder.isEmpty() ? slotfile::Decoded{{}, QStringLiteral("the folder for saved games is unknown")}
                                                 : slotfile::readFile(path, slot.lines);
    if (!file.ok()) {
        g.message(QStringLiteral("The saved game could not be loaded from %1: %2. Nothing was changed.")
                      .arg(folder.isEmpty() ? fileName(slot) : path, file.error));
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
