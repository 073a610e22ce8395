// High contrast on the offscreen platform: every text at 7:1 or more against what lies
// behind it and every edge at 3:1, on every screen; the lettering drawn in those colours;
// pictures as they are; every window following a change at once and back to its designed
// look when it is turned off; the choice kept.
#include "screens/catalogue.h"
#include "view_fixture.h"
#include "view/contrast.h"
#include "view/controls.h"

#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>

#include <set>

namespace mf {
namespace {

struct ContrastFixture : ViewFixture {
    ~ContrastFixture() override { Contrast::instance().setHigh(false); }
};

bool bearsText(ControlKind k) { return k == ControlKind::Label || k == ControlKind::Button || k == ControlKind::TextBox; }

TEST(ContrastRatio, FollowsWcag) {
    EXPECT_NEAR(contrastRatio(Qt::black, Qt::white), 21.0, 1e-9);
    EXPECT_NEAR(contrastRatio(Qt::blue, QColor(0x40, 0x40, 0x40)), 1.21, 0.01);  // the designed hub caption
    EXPECT_NEAR(contrastRatio(Qt::red, QColor(0x40, 0x40, 0x40)), 2.6, 0.05);
    EXPECT_NEAR(contrastRatio(Qt::yellow, Qt::black), 19.56, 0.01);
}

// Over every screen, in the colours its window and controls are drawn in.
TEST_F(ContrastFixture, EveryTextReadsAt7To1AndEveryEdgeAt3To1OnEveryScreen) {
    Contrast::instance().setHigh(true);
    for (const ScreenDef* s : allScreens()) {
        SCOPED_TRACE(std::string(s->name));
        game.load(s->id);
        ScreenWindow* w = view.window(s->id);
        const QColor screen = w->palette().color(QPalette::Window);
        EXPECT_EQ(screen, highContrastScreen());
        for (std::size_t i = 0; i < s->controls.size(); ++i) {
            const ControlDef& c = s->controls[i];
            if (c.kind == ControlKind::Timer || c.kind == ControlKind::Picture) continue;
            SCOPED_TRACE(std::string(c.name));
            const ControlColours colours = highContrastColours(c, screen);
            if (bearsText(c.kind)) {
                EXPECT_GE(contrastRatio(colours.text, colours.back), 7.0);
            }
            // Lines and frames stand against the screen, borders against their control's back.
            const QColor behind = c.kind == ControlKind::Line || c.kind == ControlKind::Shape ? screen : colours.back;
            EXPECT_GE(contrastRatio(colours.edge, behind), 3.0);
            if (c.kind == ControlKind::TextBox) {
                const QPalette pal = static_cast<QLineEdit*>(w->control(static_cast<int>(i)))->palette();
                EXPECT_GE(contrastRatio(pal.color(QPalette::Text), pal.color(QPalette::Base)), 7.0);
                EXPECT_GE(contrastRatio(pal.color(QPalette::HighlightedText), pal.color(QPalette::Highlight)), 7.0);
            }
        }
    }
}

// The Raw hub's "Raw is under control of", red on dark grey as designed (2.6:1): drawn, its
// box is black and its lettering a light red that reaches 7:1 and is underlined; and the
// SmackDown! hub's caption is overlined instead, so the brands differ by more than colour.
TEST_F(ContrastFixture, TheLetteringIsDrawnInTheLiftedColoursAndTheBrandsMarkedApart) {
    Contrast::instance().setHigh(true);
    ScreenWindow* hub = shownWindow(S::RawHub);
    QWidget* caption = hub->findChild<QWidget*>(QStringLiteral("Label14"));
    ASSERT_NE(caption, nullptr);
    const QImage shot = caption->grab().toImage().convertToFormat(QImage::Format_RGB32);
    std::set<QRgb> seen;
    for (int y = 1; y < shot.height() - 1; ++y)  // inside the border
        for (int x = 1; x < shot.width() - 1; ++x) seen.insert(shot.pixel(x, y));
    EXPECT_TRUE(seen.count(qRgb(0, 0, 0)));
    QColor text;
    for (QRgb rgb : seen)
        if (!text.isValid() || contrastRatio(QColor(rgb), Qt::black) > contrastRatio(text, Qt::black)) text = QColor(rgb);
    EXPECT_GT(text.red(), text.green());  // still a red
    EXPECT_GE(contrastRatio(text, Qt::black), 7.0);

    const auto fontOf = [](S id) {
        const ScreenDef& d = *screenDef(id);
        for (const ControlDef& c : d.controls)
            if (c.name == "Label14") return controlFont(c);
        return QFont();
    };
    EXPECT_TRUE(fontOf(S::RawHub).underline());
    EXPECT_FALSE(fontOf(S::RawHub).overline());
    EXPECT_TRUE(fontOf(S::SmackDownHub).overline());
    EXPECT_FALSE(fontOf(S::SmackDownHub).underline());
}

// SmackDown!'s overline shows in bordered cells as a line of its own: clear of the cell's
// top border, which is drawn in the same colour, with the cell's back between them.
TEST_F(ContrastFixture, SmackDownsOverlineShowsClearOfTheCellsBorder) {
    Contrast::instance().setHigh(true);
    const struct {
        S screen;
        const char* control;
    } rows[] = {{S::SmackDownHub, "Label14"},
                {S::BrandChoice, "Label6"},
                {S::SmackDownShow, "Label1"},
                {S::SmackDownChampions, "Label2"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(def(row.screen).name) + " " + row.control);
        ScreenWindow* w = shownWindow(row.screen);
        QWidget* cell = w->findChild<QWidget*>(QString::fromLatin1(row.control));
        ASSERT_NE(cell, nullptr);
        const QImage shot = cell->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // How much of a row, inside the side borders, is drawn in a colour that stands out.
        const auto inked = [&](int y) {
            int n = 0;
            for (int x = 2; x < shot.width() - 2; ++x) n += contrastRatio(QColor(shot.pixel(x, y)), Qt::black) >= 3.0;
            return n;
        };
        const int width = shot.width() - 4;
        ASSERT_GT(inked(0), width * 9 / 10) << "the top border";
        int line = -1;
        for (int y = 1; y < shot.height() / 2 && line < 0; ++y)
            if (inked(y) > width / 4) line = y;
        ASSERT_GT(line, 1) << "no line of its own below the border";
        EXPECT_LT(inked(line - 1), width / 20) << "the cell's back between the border and the line";
    }
}

// Ctrl+H on one window turns every window over at once, and again back to the designed
// look, pixel for pixel; pictures stay their art throughout.
TEST_F(ContrastFixture, EveryWindowFollowsAtOnceAndComesBackAsDesigned) {
    ScreenWindow* hub = shownWindow(S::RawHub);
    ScreenWindow* contenders = shownWindow(S::RawContenders);
    const QImage hubDesigned = hub->grab().toImage();
    const QImage contendersDesigned = contenders->grab().toImage();
    QWidget* banner = nullptr;
    for (const ControlDef& c : def(S::RawHub).controls)
        if (c.kind == ControlKind::Picture) banner = hub->findChild<QWidget*>(qstr(c.name));
    ASSERT_NE(banner, nullptr);
    const QImage art = banner->grab().toImage();

    QTest::keyClick(hub, Qt::Key_H, Qt::ControlModifier);
    ASSERT_TRUE(highContrast());
    EXPECT_NE(hub->grab().toImage(), hubDesigned);
    EXPECT_NE(contenders->grab().toImage(), contendersDesigned);
    EXPECT_EQ(contenders->palette().color(QPalette::Window), highContrastScreen());
    EXPECT_EQ(banner->grab().toImage(), art);

    QTest::keyClick(contenders, Qt::Key_H, Qt::ControlModifier);
    ASSERT_FALSE(highContrast());
    EXPECT_EQ(hub->grab().toImage(), hubDesigned);
    EXPECT_EQ(contenders->grab().toImage(), contendersDesigned);
}

// A stored value that says neither on nor off keeps the designed colours, and is not
// written over until the player turns contrast on or off.
TEST(ContrastSetting, OnlyAValueThatSaysOnOrOffIsTaken) {
    const struct {
        const char* stored;
        bool high;
    } rows[] = {{"true", true},    {"false", false}, {"1", true}, {"0", false}, {" True ", true},
                {"banana", false}, {"yes", false},   {"", false}, {"2", false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.stored);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("matfeud.conf"));
        const QByteArray text = QByteArray("[view]\nhighContrast=") + row.stored + "\n";
        {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(text);
        }
        Contrast::instance().keepIn(file);
        EXPECT_EQ(Contrast::instance().high(), row.high);
        Contrast::instance().keepIn({});
        Contrast::instance().setHigh(false);
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), text);
    }
}

TEST(ContrastSetting, IsStoredAtOnceAndReadAtTheNextStart) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("matfeud.conf"));
    Contrast& contrast = Contrast::instance();
    contrast.keepIn(file);
    EXPECT_FALSE(contrast.high());  // off until chosen
    contrast.setHigh(true);
    EXPECT_TRUE(QSettings(file, QSettings::IniFormat).value(QStringLiteral("view/highContrast")).toBool());
    contrast.keepIn({});
    contrast.setHigh(false);
    contrast.keepIn(file);
    EXPECT_TRUE(contrast.high());
    contrast.keepIn({});
    contrast.setHigh(false);
}

}  // namespace
}  // namespace mf
