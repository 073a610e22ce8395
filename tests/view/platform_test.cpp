// The real machine's side of saving: where the data folder is, how a message box shows
// text that came from a save file, and text boxes that hold a loaded contender whole. And
// its fonts: the faces the screens name, or faces of the same metrics.
#include "fake_platform.h"
#include "saves/slot_file.h"
#include "saves/slots.h"
#include "screens/catalogue.h"
#include "view/contrast.h"
#include "view/metrics.h"
#include "view/qt_platform.h"
#include "view/view.h"
#include "view/zoom.h"
#include "view_fixture.h"

#include <QAccessible>
#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTextLayout>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>

namespace mf {
namespace {

using S = ScreenId;

TEST(QtPlatformFolders, TheDataFolderFollowsTheXdgRulesByteForByte) {
    struct Row {
        const char* name;
        std::optional<QByteArray> xdg, home;  // nullopt: not set
        QByteArray folder;
    };
    const Row rows[] = {
        {"an absolute XDG_DATA_HOME", "/srv/d", "/home/p", "/srv/d"},
        {"a relative XDG_DATA_HOME is ignored", "rel/data", "/home/p", "/home/p/.local/share"},
        {"an empty XDG_DATA_HOME is ignored", "", "/home/p/", "/home/p/.local/share"},
        {"no XDG_DATA_HOME", std::nullopt, "/home/p", "/home/p/.local/share"},
        {"no HOME and no XDG_DATA_HOME: none", std::nullopt, std::nullopt, ""},
        {"a relative HOME: none", "rel/data", "home/p", ""},
        {"a name that is not UTF-8",
         "/srv/donn\xE9"
         "es",
         std::nullopt,
         "/srv/donn\xE9"
         "es"},
    };
    const QByteArray savedXdg = qgetenv("XDG_DATA_HOME"), savedHome = qgetenv("HOME");
    const bool hadXdg = qEnvironmentVariableIsSet("XDG_DATA_HOME"), hadHome = qEnvironmentVariableIsSet("HOME");
    auto set = [](const char* name, const std::optional<QByteArray>& value) {
        if (value) qputenv(name, *value);
        else qunsetenv(name);
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        set("XDG_DATA_HOME", row.xdg);
        set("HOME", row.home);
        QtPlatform platform;  // reads them at start-up
        EXPECT_EQ(platform.dataFolder(), row.folder);
    }
    set("XDG_DATA_HOME", hadXdg ? std::optional(savedXdg) : std::nullopt);
    set("HOME", hadHome ? std::optional(savedHome) : std::nullopt);
}

// What a message box showed, read while it was open.
struct ShownBox {
    bool found = false;
    Qt::TextFormat format = Qt::AutoText;
    QString text;
    QRect frame, okButton, screen;
};

ShownBox showMessage(const QString& text) {
    ShownBox seen;
    // Read once the box's own event loop has started, so the box is shown and laid out.
    whenBoxUp([&seen](QMessageBox& box) {
        seen.found = box.objectName() == QStringLiteral("MatfeudMessage");
        const auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        seen.format = label ? label->textFormat() : box.textFormat();
        seen.text = label ? label->text() : box.text();
        seen.frame = box.frameGeometry();
        if (QAbstractButton* ok = box.button(QMessageBox::Ok))
            seen.okButton = QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size());
        seen.screen = box.screen()->availableGeometry();
        box.accept();
    });
    QtPlatform().message(text);
    return seen;
}

TEST(MessageBox, TextFromASaveIsShownAsPlainTextWithinTheScreen) {
    const QString link = QStringLiteral("<a href=\"x\">y</a>");
    const struct {
        const char* name;
        QString text;
    } rows[] = {
        {"a link", QStringLiteral("The date \"%1\" could not be read.").arg(link)},
        {"a 64 KiB value with no place to wrap",
         QStringLiteral("The date \"%1%2\" could not be read.").arg(link, QString(qsizetype{64} * 1024, QLatin1Char('w')))},
        {"a 64 KiB value of words",
         QStringLiteral("The date \"%1\" could not be read.").arg(QStringLiteral("word ").repeated(13108))},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const ShownBox box = showMessage(row.text);
        ASSERT_TRUE(box.found);
        EXPECT_EQ(box.format, Qt::PlainText);
        EXPECT_TRUE(box.text.startsWith(QStringLiteral("The date \"")) &&
                    box.text.endsWith(QStringLiteral("\" could not be read.")));
        if (row.text.contains(link)) {
            EXPECT_TRUE(box.text.contains(link)) << "the markup is shown as it is";
        }
        EXPECT_TRUE(box.screen.contains(box.frame)) << "box " << box.frame.width() << "x" << box.frame.height();
        EXPECT_TRUE(box.frame.contains(box.okButton) && box.screen.contains(box.okButton));
    }
}

// What a failed save says, with the longest path a player is likely to have.
QString failedSave() {
    return QStringLiteral("The game was not saved: /home/ada-quill-of-the-northern-promotions/Games/"
                          "Wrestling/matfeud-0.1.0-built-from-source/share/matfeud/save2.txt could not be "
                          "written (No space left on device). Any earlier save in that file is kept.");
}

// The box as laid out on the screen: nothing of the text lost or past the box's edge, every
// line whole within the label, the box within the screen.
struct LaidOut {
    QString shown, font;
    QSize box;
    QRect frame, screen;
    int labelWidth = 0, linesOver = 0, neededHeight = 0, labelHeight = 0, inkAtTheEdge = 0;
    QColor back;
    QStringList heard;  // the names and descriptions a screen reader is given, the box's and its parts'
};
void collectHeard(QAccessibleInterface* a, QStringList& out) {
    if (!a) return;
    for (const QAccessible::Text t : {QAccessible::Name, QAccessible::Description})
        if (const QString text = a->text(t); !text.isEmpty()) out << text;
    for (int i = 0; i < a->childCount(); ++i) collectHeard(a->child(i), out);
}
LaidOut laidOut(QMessageBox& box) {
    LaidOut seen;
    collectHeard(QAccessible::queryAccessibleInterface(&box), seen.heard);
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (!label) return seen;
    seen.shown = label->text();
    seen.box = box.size();
    seen.frame = box.frameGeometry();
    seen.screen = box.screen()->availableGeometry();
    seen.labelWidth = label->width();
    seen.labelHeight = label->height();
    seen.neededHeight = label->heightForWidth(label->width());
    // Laid out as the label lays it out, broken only where a line may end: a line wider
    // than the label would be cut, or broken in the middle of a word.
    QString text = seen.shown;
    text.replace(u'\n', QChar::LineSeparator);
    QTextLayout layout(text, label->font());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(seen.labelWidth);
        if (line.naturalTextWidth() > seen.labelWidth) ++seen.linesOver;
    }
    layout.endLayout();
    const QImage shot = box.grab().toImage().convertToFormat(QImage::Format_RGB32);
    seen.back = shot.pixelColor(1, shot.height() - 2);
    // Text cut at the label's edge leaves ink in its last columns.
    const QRect edge(label->geometry().right() - 1, label->geometry().top(), 2, label->height());
    for (int y = edge.top(); y <= edge.bottom(); ++y)
        for (int x = edge.left(); x <= edge.right(); ++x)
            if (qAbs(qGray(shot.pixel(x, y)) - qGray(seen.back.rgb())) > 60) ++seen.inkAtTheEdge;
    return seen;
}

void expectWhole(const LaidOut& seen, const QString& text, bool mayLoseItsMiddle) {
    EXPECT_TRUE(seen.screen.contains(seen.frame)) << "box " << seen.frame.width() << "x" << seen.frame.height();
    EXPECT_EQ(seen.linesOver, 0) << "lines wider than the box";
    EXPECT_LE(seen.neededHeight, seen.labelHeight) << "lines cut off below";
    EXPECT_EQ(seen.inkAtTheEdge, 0) << "text cut at the box's edge";
    QString joined = seen.shown;
    joined.remove(u'\n');
    if (!mayLoseItsMiddle || !joined.contains(QChar(0x2026))) {
        EXPECT_EQ(joined, text);
    } else {
        EXPECT_TRUE(text.startsWith(joined.section(QChar(0x2026), 0, 0)) && text.endsWith(joined.section(QChar(0x2026), 1)));
    }
}

// A failed save with a long path, at 100%, 200% and 400%: the path breaks where a path
// reads, after a slash or another separator, and nothing is cut. At 400% the offscreen screen (800x600) is smaller than any
// display that allows that zoom: there the text may lose its middle to fit, and says so with "…".
TEST(MessageBox, ALongPathIsShownWholeWithinTheScreenAtEveryZoom) {
    for (const int percent : {100, 200, 400}) {
        SCOPED_TRACE(percent);
        Zoom::instance().setPercent(percent);
        LaidOut seen;
        whenBoxUp([&seen](QMessageBox& box) {
            seen = laidOut(box);
            box.accept();
        });
        QtPlatform().message(failedSave());
        expectWhole(seen, failedSave(), percent == 400);
        // Only the eye gets the breaks: a screen reader is told the path whole.
        EXPECT_TRUE(seen.heard.contains(failedSave())) << seen.heard.join(u'|').toStdString();
        for (const QString& text : seen.heard) EXPECT_FALSE(text.contains(u'\n')) << text.toStdString();
        for (const QString& line : seen.shown.split(u'\n').mid(0, seen.shown.count(u'\n')))
            EXPECT_TRUE(QStringView(u"/-._").contains(line.back())) << "broken after a separator: " << line.toStdString();
    }
    Zoom::instance().setPercent(Zoom::kMin);
}

// While a box is open, Ctrl+Plus makes it and its text grow, and high contrast turns it
// light on black; both back again, it is as it was.
TEST(MessageBox, AnOpenBoxFollowsTheZoomAndTheContrast) {
    struct Row {
        const char* name;
        std::function<void()> change;
        bool grows, dark;
    };
    const std::vector<Row> rows = {
        {"zoom 175%", [] { Zoom::instance().setPercent(175); }, true, false},
        {"high contrast", [] { Contrast::instance().setHigh(true); }, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        for (const QString& text : {QStringLiteral("Game Saved!"), failedSave()}) {
            LaidOut before, after, back;
            whenBoxUp([&](QMessageBox& box) {
                before = laidOut(box);
                // The box lays itself out at once; what its layout posts is handled here.
                const auto settle = [] {
                    QCoreApplication::sendPostedEvents();
                    QCoreApplication::processEvents();
                };
                row.change();
                settle();
                after = laidOut(box);
                Zoom::instance().setPercent(Zoom::kMin);
                Contrast::instance().setHigh(false);
                settle();
                back = laidOut(box);
                box.accept();
            });
            QtPlatform().message(text);
            expectWhole(after, text, false);
            if (row.grows) {
                EXPECT_GE(after.box.width(), before.box.width() * 3 / 2);
                EXPECT_GT(after.box.height(), before.box.height());
            }
            EXPECT_EQ(contrastRatio(after.back, Qt::black) < 1.1, row.dark);
            EXPECT_EQ(back.box, before.box);
            EXPECT_EQ(back.back, before.back);
            EXPECT_EQ(back.shown, before.shown);
        }
    }
}

TEST(MessageBox, ShortMessagesAreShownWhole) {
    for (const QString& text :
         {QStringLiteral("Game Saved!"), QStringLiteral("Load Successful!"),
          QStringLiteral("The game was not saved: /home/ada/.local/share/matfeud/save2.txt could not "
                         "be written (No space left on device). Any earlier save in that file is kept.")})
        EXPECT_EQ(fitForAMessageBox(text), text);
}

// A contender longer than a line edit holds by default, loaded, edited and saved again:
// nothing of it is lost on the way.
TEST(TextBoxes, AForty000CharacterContenderIsLoadedEditedAndSavedWhole) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    test::FakePlatform platform;
    platform.userDataFolder = dir.path();
    Game game{platform, allScreens()};
    View view{game, slotFilesOf(game)};

    const QString contender = QStringLiteral("\u00c9mile\t") + QString(40000 - 6, QLatin1Char('k'));
    QStringList values(11);
    values[3] = contender;  // the Raw No.1 contender for the Undisputed title
    const QByteArray slot2 = QFile::encodeName(dir.path()) + "/matfeud/save2.txt";
    ASSERT_EQ(slotfile::makeFolder(QFile::encodeName(dir.path()) + "/matfeud"), QString());
    ASSERT_TRUE(slotfile::writeFile(slot2, slotfile::encode(values).bytes).error.isEmpty());
    ASSERT_TRUE(loadSlot(game, 2));

    game.show(S::RawContenders);
    auto* box = view.window(S::RawContenders)->findChild<QLineEdit*>(QStringLiteral("Text1"));
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.window(S::RawContenders)));
    EXPECT_EQ(box->text(), contender);
    box->setFocus();
    box->end(false);
    QTest::keyClick(box, Qt::Key_Z);
    EXPECT_EQ(game.text(S::RawContenders, "Text1"), contender + QLatin1Char('z'));

    ASSERT_TRUE(saveSlot(game, 2));
    const slotfile::Decoded saved = slotfile::readFile(slot2, 11);
    ASSERT_TRUE(saved.ok());
    EXPECT_EQ(saved.values[3], contender + QLatin1Char('z'));
}

// Neither Arial nor Comic Sans MS comes with Debian: the game's package brings faces of the
// same metrics. The screens name one that is installed, so that Qt neither falls back
// (a sort of every font before the first frame) nor draws whatever fontconfig would pick.
TEST(QtPlatformFonts, EachFaceTheScreensNameIsAnInstalledFaceOfTheSameMetrics) {
    const QStringList installed = QFontDatabase::families();
    const struct {
        Font font;
        QStringList acceptable;
    } cases[] = {
        {arial(15.75), {"Arial", "Liberation Sans", "Arimo"}},
        {arial(12, kBold), {"Arial", "Liberation Sans", "Arimo"}},
        {comic(21.75), {"Comic Sans MS", "Comic Neue", "Comic Relief"}},
    };
    for (const auto& c : cases) {
        const QFont font = qtFont(c.font);
        EXPECT_TRUE(c.acceptable.contains(font.family()))
            << c.font.face << " is asked for as " << font.family().toStdString();
        EXPECT_TRUE(installed.contains(font.family())) << font.family().toStdString() << " is not installed";
        const QFontInfo drawn(font);
        EXPECT_EQ(drawn.family(), font.family());
        EXPECT_EQ(drawn.bold(), c.font.bold) << c.font.face;
    }
}

}  // namespace
}  // namespace mf
