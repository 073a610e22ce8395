// The view on the offscreen platform: real windows built from the tables, real mouse
// events routed by Qt to whatever lies under the pointer, real painting.
#include "screens/catalogue.h"
#include "view_fixture.h"
#include "saves_fixture.h"
#include "view/back_buffer.h"
#include "view/controls.h"
#include "view/qt_platform.h"
#include "view/wrap.h"
#include "view/zoom.h"

#include <QApplication>
#include <QBackingStore>
#include <QClipboard>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QToolTip>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace mf {
namespace {

// A click at the centre of every clickable control lands on that control: nothing that
// draws over it (a frame, a line, another label) swallows the click.
TEST_F(ViewFixture, ClicksAtEveryBoundControlsCentreReachThatControl) {
    for (const ScreenDef* s : allScreens()) {
        SCOPED_TRACE(std::string(s->name));
        game.load(s->id);
        ScreenWindow* w = view.window(s->id);
        w->resize(1280, 1024);
        for (const Binding& b : s->bindings) {
            if (b.event != Event::Click) continue;
            const int i = game.instance(s->id)->indexOf(b.control);
            const ControlDef& c = s->controls[static_cast<std::size_t>(i)];
            if (!c.visible) continue;  // hidden until revealed; its neighbours stand in for it
            const QWidget* hit = w->childAt(centre(c));
            ASSERT_NE(hit, nullptr) << std::string(c.name);
            EXPECT_EQ(hit->objectName().toStdString(), std::string(c.name));
        }
    }
}

// The splash's time may pass before its window is first drawn, when start-up is slow: the
// tick then waits for that frame, so the splash is seen and nothing of the title is built
// before it. Once drawn, the splash's window takes a tick at once.
TEST_F(ViewFixture, TheSplashTimerTicksOnlyOnceItsWindowHasBeenDrawn) {
    game.start();
    ScreenWindow* splash = view.window(S::Splash);
    auto* timer = splash->findChild<QTimer*>(QStringLiteral("Timer1"));
    ASSERT_NE(timer, nullptr);
    ASSERT_TRUE(splash->isVisible());
    // Whether the title had been built when the splash was first painted.
    struct FirstPaint : QObject {
        View* view;
        std::optional<bool> titleBuilt;
        explicit FirstPaint(View* v) : view(v) {}
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint && !titleBuilt) titleBuilt = view->window(S::Title) != nullptr;
            return false;
        }
    } firstPaint(&view);
    splash->installEventFilter(&firstPaint);
    // Due twice before the first frame: the title comes once, after that frame.
    QMetaObject::invokeMethod(timer, "timeout");
    QMetaObject::invokeMethod(timer, "timeout");
    EXPECT_FALSE(game.isShown(S::Title));
    QTRY_VERIFY(game.isShown(S::Title));
    splash->removeEventFilter(&firstPaint);
    ASSERT_TRUE(firstPaint.titleBuilt.has_value()) << "the splash was never drawn";
    EXPECT_FALSE(*firstPaint.titleBuilt) << "the title was built before the splash's first frame";
    EXPECT_FALSE(game.isShown(S::Splash));
    EXPECT_FALSE(timer->isActive());
}

TEST_F(ViewFixture, TheSplashTimerTicksAtOnceOnceItsWindowHasBeenDrawn) {
    game.start();
    ScreenWindow* splash = view.window(S::Splash);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(splash));
    QMetaObject::invokeMethod(splash->findChild<QTimer*>(QStringLiteral("Timer1")), "timeout");
    EXPECT_TRUE(game.isShown(S::Title));
    EXPECT_FALSE(game.isShown(S::Splash));
}

TEST_F(ViewFixture, APointerClickInsideTheTitleFrameRunsNewGame) {
    game.start();
    game.tick(S::Splash, "Timer1");
    ScreenWindow* title = shownWindow(S::Title);
    // Just inside the rounded frame's top-left corner, where the frame itself is drawn.
    const QPoint nearFrame = pxRect(def(S::Title).controls[6]).topLeft() + QPoint(6, 6);
    QTest::mouseClick(title->windowHandle(), Qt::LeftButton, {}, nearFrame);
    EXPECT_TRUE(game.isShown(S::LoginDialog));
}

TEST_F(ViewFixture, LabelsShowTheirBackColourAndTheScreenItsOwnOutsideControls) {
    for (const ScreenDef* s : allScreens()) {
        SCOPED_TRACE(std::string(s->name));
        game.load(s->id);
        ScreenWindow* w = view.window(s->id);
        const QSize size = s->dialog ? w->size() : QSize(1280, 1024);
        w->resize(size);
        const QImage shot = w->grab().toImage();
        const QColor screenBack = s->back == kNoColour ? w->palette().color(QPalette::Window) : qtColour(s->back);

        QRegion covered;
        for (std::size_t i = 0; i < s->controls.size(); ++i) {
            const ControlDef& c = s->controls[i];
            if (c.kind == ControlKind::Timer || !game.instance(s->id)->controls[i].visible) continue;
            const QWidget* cw = w->control(static_cast<int>(i));
            if (cw) covered += cw->geometry();
            if (c.kind != ControlKind::Label || c.back == kNoColour) continue;
            // Most of the label's face is its back colour, wherever text or other controls allow.
            const QRect box = cw->geometry().intersected(shot.rect()).adjusted(3, 3, -3, -3);
            int back = 0, all = 0;
            for (int y = box.top(); y <= box.bottom(); y += 2)
                for (int x = box.left(); x <= box.right(); x += 2, ++all) back += shot.pixelColor(x, y) == qtColour(c.back);
            if (all > 0) {
                EXPECT_GT(back * 4, all) << std::string(c.name) << " shows little of its back colour";
            }
        }
        int checked = 0;
        for (int y = 1; y < size.height(); y += 23)
            for (int x = 1; x < size.width(); x += 29)
                if (!covered.contains(QPoint(x, y)) && checked++ < 2000) {
                    ASSERT_EQ(shot.pixelColor(x, y), screenBack) << "at " << x << "," << y;
                }
    }
}

// A back buffer's pages are all there after prefault(), though nothing was written to them:
// from a start that is not on a page boundary to an end part way into the last page.
TEST(BackBuffer, PrefaultSuppliesEveryPageOfThePixels) {
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    const std::size_t pages = 40;
    void* memory = mmap(nullptr, pages * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(memory, MAP_FAILED);
    const auto resident = [&] {
        std::vector<unsigned char> in(pages);
        EXPECT_EQ(mincore(memory, pages * page, in.data()), 0);
        std::vector<bool> out;
        out.reserve(in.size());
        for (unsigned char c : in) out.push_back(c & 1);
        return out;
    };
    ASSERT_EQ(resident(), std::vector<bool>(pages, false)) << "fresh memory is not there yet";

    // 100 bytes into page 1, 37 pages' worth of bytes: pages 1 to 38 hold the pixels.
    auto* first = static_cast<uchar*>(memory) + page + 100;
    const int bytesPerLine = 4 * 64;
    const QImage pixels(first, 64, static_cast<int>(37 * page / bytesPerLine), bytesPerLine, QImage::Format_RGB32);
    void* probe = mmap(nullptr, page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(probe, MAP_FAILED);
    const bool kernelCan = madvise(probe, page, MADV_POPULATE_WRITE) == 0;
    munmap(probe, page);
    if (!kernelCan) {
        munmap(memory, pages * page);
        GTEST_SKIP() << "this kernel cannot supply pages ahead (MADV_POPULATE_WRITE)";
    }
    EXPECT_TRUE(prefault(pixels));
    std::vector<bool> expected(pages, false);
    for (std::size_t p = 1; p <= 38; ++p) expected[p] = true;
    EXPECT_EQ(resident(), expected);
    munmap(memory, pages * page);
}

// Resident memory of this process, in bytes.
qint64 residentBytes() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return qint64(resident) * sysconf(_SC_PAGESIZE);
}

// A screen the game hides keeps its window but gives its pixels back, and shows whole again:
// visiting screen after screen does not cost a screen's pixels each. The hubs keep theirs.
TEST_F(ViewFixture, HiddenScreensGiveTheirPixelsBack) {
    const S way[] = {S::Title,
                     S::BrandChoice,
                     S::RawHub,
                     S::RawRosterPage1,
                     S::RawRosterPage2,
                     S::RawRosterPage3,
                     S::RawChampions,
                     S::RawContenders,
                     S::SmackDownChampions,
                     S::SmackDownRosterPage1,
                     S::SmackDownRosterPage2,
                     S::SmackDownRosterPage3,
                     S::RawRosterOnePage,
                     S::RawEventChoice,
                     S::SavedGames,
                     S::RawHub};
    auto visit = [&](S from, S to) {
        ScreenWindow* w = shownWindow(to);
        w->repaint();  // the window is drawn, into a back buffer of its full size
        game.hide(from);
        return w;
    };
    visit(S::Splash, way[0]);
    const qint64 before = residentBytes();
    for (std::size_t i = 1; i < std::size(way); ++i) {
        visit(way[i - 1], way[i]);
        ScreenWindow* hidden = view.window(way[i - 1]);
        ASSERT_TRUE(hidden->backingStore());
        const QSize kept = hidden->backingStore()->size();
        if (hidden->isHub()) EXPECT_EQ(kept, hidden->size()) << "a hub comes back without drawing anew";
        else EXPECT_LE(kept.width() * kept.height(), 1) << def(way[i - 1]).name << " kept its pixels";
    }
    const qint64 grown = residentBytes() - before;
    RecordProperty("rss_growth_kib", static_cast<int>(grown / 1024));
#if !defined(__SANITIZE_ADDRESS__)  // whose quarantine keeps freed memory resident on purpose
    const qint64 screenBytes = qint64(1280) * 1024 * 4;
    EXPECT_LT(grown, 6 * screenBytes) << "grew by " << grown / 1024 << " KiB over " << std::size(way) << " screens";
#endif

    // Shown again, a screen is drawn whole into its new buffer, as it draws itself afresh.
    ScreenWindow* again = visit(S::RawHub, S::RawRosterPage1);
    ASSERT_EQ(again->backingStore()->size(), again->size());
    QPaintDevice* buffer = again->backingStore()->paintDevice();
    ASSERT_EQ(buffer->devType(), QInternal::Image);
    const QImage inBuffer = static_cast<QImage*>(buffer)->convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(inBuffer, again->grab().toImage().convertToFormat(QImage::Format_RGB32));
}

// Buttons of the same colours share their panels in Fusion's cache: each button still
// shows exactly the panel Fusion draws for it alone, on its own screen. Its edges are
// compared, where the caption never reaches.
TEST(ButtonPanels, EachButtonShowsFusionsPanelForItsColoursAndState) {
    static constexpr ControlDef grey = button("Command1", 0, 0, 2400, 600, "Grey");
    static constexpr ControlDef red = button("Command2", 0, 900, 2400, 600, "Red").backColour(0xC00000);
    const auto screenIn = [](QColor colour) {
        auto screen = std::make_unique<QWidget>();
        QPalette pal = screen->palette();
        pal.setColor(QPalette::Window, colour);
        screen->setPalette(pal);
        return screen;
    };
    const auto black = screenIn(Qt::black), blue = screenIn(QColor(0x20, 0x30, 0x90));
    ButtonWidget greyButton(grey, QStringLiteral("Grey"), black.get());
    ButtonWidget redButton(red, QStringLiteral("Red"), black.get());
    ButtonWidget greyOnBlue(grey, QStringLiteral("Grey"), blue.get());

    const auto edges = [](const QImage& image) {
        QImage out(image.width(), 8, QImage::Format_RGB32);
        QPainter p(&out);
        p.drawImage(0, 0, image, 0, 0, image.width(), 4);
        p.drawImage(0, 4, image, 0, image.height() - 4, image.width(), 4);
        return out;
    };
    const auto fusion = [](ButtonWidget& b) {
        QStyleOptionButton option;  // as QPushButton fills it for a plain button
        option.initFrom(&b);
        option.state |= b.isDown() ? QStyle::State_Sunken : QStyle::State_Raised;
        QImage image(b.size(), QImage::Format_RGB32);
        image.fill(b.parentWidget()->palette().color(QPalette::Window));
        QPainter p(&image);
        b.style()->drawControl(QStyle::CE_PushButton, &option, &p, &b);
        return image;
    };
    const struct {
        const char* what;
        ButtonWidget* button;
        bool down;
    } cases[] = {
        {"grey", &greyButton, false},
        {"grey, held down", &greyButton, true},
        {"red, the same size as the grey", &redButton, false},
        {"grey on a blue screen", &greyOnBlue, false},
        {"grey again", &greyButton, false},
    };
    for (const auto& c : cases) {
        c.button->setDown(c.down);
        QImage shown(c.button->size(), QImage::Format_RGB32);
        shown.fill(c.button->parentWidget()->palette().color(QPalette::Window));
        c.button->render(&shown, QPoint(), QRegion(), QWidget::DrawChildren);
        EXPECT_EQ(edges(shown), edges(fusion(*c.button))) << c.what;
    }
}

// Three captions measure a few pixels wider in our faces than their one-line boxes: each
// still shows every word on its one line. Its ink reaches across the box, where a wrapped
// caption left its last word on a second line out of sight, and nothing shows below.
TEST_F(ViewFixture, OneLineCaptionsShowEveryWord) {
    for (const auto& [screen, name] : {std::pair{S::SmackDownHub, "Label14"}, std::pair{S::SmackDownShow, "Label1"},
                                       std::pair{S::SavedGames, "Label2"}}) {
        SCOPED_TRACE(name);
        game.load(screen);
        const int i = game.instance(screen)->indexOf(name);
        const ControlDef& c = def(screen).controls[static_cast<std::size_t>(i)];
        QWidget* label = view.window(screen)->control(i);
        const QImage shot = label->grab().toImage();
        const QFontMetricsF fm(label->font());
        int left = shot.width(), right = -1, below = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (shot.pixelColor(x, y) == qtColour(c.fore)) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    below += y >= 1 + fm.height();
                }
        EXPECT_GT(right - left, shot.width() * 95 / 100) << "from " << left << " to " << right;
        EXPECT_EQ(below, 0);
        // The layout the label draws, in the faces this machine has.
        const int frame = c.border ? 2 : 0;
        const CaptionLayout layout = layoutCaption(qstr(c.text), shot.width() - frame, shot.height() - frame, fm.height(),
                                                   [&fm](const QString& t) { return fm.horizontalAdvance(t); });
        EXPECT_EQ(layout.lines, QStringList{qstr(c.text)});
    }
}

TEST_F(ViewFixture, PastingALineBreakIntoATextBoxGivesSpaces) {
    ScreenWindow* dialog = shownWindow(S::LoginDialog);
    auto* box = dialog->findChild<QLineEdit*>(QStringLiteral("txtUserName"));
    ASSERT_NE(box, nullptr);
    QApplication::clipboard()->setText(QStringLiteral("a\r\nb"));
    box->setFocus();
    box->paste();
    EXPECT_FALSE(box->text().contains(QLatin1Char('\n')) || box->text().contains(QLatin1Char('\r')));
    EXPECT_EQ(game.text(S::LoginDialog, "txtUserName"), box->text());
    EXPECT_TRUE(box->text().startsWith(QLatin1Char('a')) && box->text().endsWith(QLatin1Char('b')));
}

TEST_F(ViewFixture, TheLoginDialogTakesTheNameEnterAndEsc) {
    game.start();
    game.tick(S::Splash, "Timer1");
    game.click(S::Title, "Label3");
    ScreenWindow* dialog = shownWindow(S::LoginDialog);
    QApplication::setActiveWindow(dialog);
    EXPECT_EQ(QApplication::focusWidget(), dialog->findChild<QLineEdit*>(QStringLiteral("txtUserName")));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Ada"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(game.isShown(S::LoginDialog));
    EXPECT_EQ(game.text(S::LoginDialog, "txtUserName"), "Ada");

    // The main Enter key and the keypad's both click OK.
    for (const auto& [key, modifiers] : {std::pair{Qt::Key_Return, Qt::KeyboardModifiers()},
                                         std::pair{Qt::Key_Enter, Qt::KeyboardModifiers(Qt::KeypadModifier)}}) {
        SCOPED_TRACE(key);
        game.click(S::Title, "Label3");
        QApplication::setActiveWindow(dialog);
        QTest::keyClick(dialog->findChild<QLineEdit*>(QStringLiteral("txtUserName")), key, modifiers);
        EXPECT_TRUE(game.isShown(S::BrandChoice));
        EXPECT_FALSE(game.isShown(S::LoginDialog));
        game.click(S::BrandChoice, "Label3");  // "Back" to the title screen
    }
}

// A double-click delivers one Click to a label, a picture and a command button alike; two
// clicks further apart than the double-click interval stay two. QTest stamps the events
// itself, so what counts as a double-click here does not depend on the machine's speed.
TEST_F(ViewFixture, ADoubleClickIsOneClickAndTwoClicksAreTwo) {
    static constexpr ControlDef kControls[] = {
        label("Label1", 0, 0, 1500, 750, "Continue"),
        picture("Picture1", 1500, 0, 1500, 750, Image::Banner),
        button("Command1", 3000, 0, 1500, 750, "OK"),
    };
    QWidget host;
    host.resize(300, 50);
    int clicks = 0;
    for (const ControlDef& c : kControls) {
        QWidget* w = nullptr;
        if (c.kind == ControlKind::Label) w = new LabelWidget(c, &host);
        if (c.kind == ControlKind::Picture) w = new PictureWidget(c, &host);
        if (auto* clickable = qobject_cast<ClickableWidget*>(w)) clickable->setClickHandler([&clicks] { ++clicks; });
        if (c.kind == ControlKind::Button) {
            auto* b = new ButtonWidget(c, qstr(c.text), &host);
            QObject::connect(b, &QPushButton::clicked, [&clicks] { ++clicks; });
        }
    }
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    for (const ControlDef& c : kControls) {
        SCOPED_TRACE(std::string(c.name));
        clicks = 0;
        QTest::mouseDClick(host.windowHandle(), Qt::LeftButton, {}, centre(c));
        EXPECT_EQ(clicks, 1);
        clicks = 0;
        QTest::mouseClick(host.windowHandle(), Qt::LeftButton, {}, centre(c));
        QTest::mouseClick(host.windowHandle(), Qt::LeftButton, {}, centre(c));
        EXPECT_EQ(clicks, 2);
    }
}

}  // namespace
}  // namespace mf

// Qt's own way for tests to deliver a mouse event with a time stamp of their choosing.
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow* window, const QPointF& local, const QPointF& global, Qt::MouseButtons state,
                                      Qt::MouseButton button, QEvent::Type type, Qt::KeyboardModifiers mods, int timestamp);

namespace mf {
namespace {

// Two presses within the double-click interval and distance are one Click only when both
// went to the same control: the second of two quick clicks on neighbouring controls, or at
// one place on two windows (such as "Next Page" and then "Next Page" of the page it
// opened), counts.
TEST(Presses, AQuickPressOnAnotherControlOrWindowIsAClickOfItsOwn) {
    static constexpr ControlDef kLeft = label("Label1", 0, 0, 1500, 750, "Next Page");
    static constexpr ControlDef kRight = button("Command1", 1500, 0, 1500, 750, "OK");
    int leftClicks = 0, rightClicks = 0, otherClicks = 0;
    QWidget host, other;
    (new LabelWidget(kLeft, &host))->setClickHandler([&] { ++leftClicks; });
    auto* right = new ButtonWidget(kRight, QStringLiteral("OK"), &host);
    QObject::connect(right, &QPushButton::clicked, [&] { ++rightClicks; });
    (new ButtonWidget(kRight, QStringLiteral("OK"), &other))->setObjectName(QStringLiteral("other"));
    QObject::connect(other.findChild<QPushButton*>(), &QPushButton::clicked, [&] { ++otherClicks; });
    for (QWidget* w : {&host, &other}) {
        w->setGeometry(40, 40, 300, 50);  // one over the other
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    }
    // Each press and release comes 10 ms after the last, well within any double-click
    // interval, and the pointer moves 2 pixels at most.
    int time = 1'000'000;
    const auto click = [&time](QWidget* window, int x) {
        const QPointF at(x, 25);
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            time += 10;
            const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
            qt_handleMouseEvent(window->windowHandle(), at, window->mapToGlobal(at), held, Qt::LeftButton, type,
                                Qt::NoModifier, time);
        }
    };
    struct Step {
        const char* name;
        QWidget* window;
        int x;
        int left, right, other;  // the counts after it
    };
    const Step steps[] = {
        {"the label, by the button", &host, 99, 1, 0, 0},
        {"the button beside it", &host, 101, 1, 1, 0},
        {"the button again, after a pause", &host, 101, 1, 2, 0},
        {"the same button at once: one double-click", &host, 101, 1, 2, 0},
        {"the window in front, after a pause", &other, 101, 1, 2, 1},
        {"the window behind at once, at the same place", &host, 101, 1, 3, 1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        if (std::string_view(step.name).find("pause") != std::string_view::npos) time += 10'000;
        click(step.window, step.x);
        EXPECT_EQ(std::tuple(leftClicks, rightClicks, otherClicks), std::tuple(step.left, step.right, step.other));
    }
}

// So a quick double-click on Continue moves the calendar one day, not two.
TEST_F(ViewFixture, ADoubleClickOnContinueMovesTheCalendarOneDay) {
    ScreenWindow* hub = shownWindow(S::RawHub);
    const QString before = game.caption(S::RawHub, "DateLabel");
    const int i = game.instance(S::RawHub)->indexOf("LabelContinue");
    QTest::mouseDClick(hub->windowHandle(), Qt::LeftButton, {},
                       centre(def(S::RawHub).controls[static_cast<std::size_t>(i)]));
    EXPECT_EQ(before, "12/13/2026");
    EXPECT_EQ(game.caption(S::RawHub, "DateLabel"), "12/14/2026");
}

TEST_F(ViewFixture, ClosingAWindowByItsFrameHidesTheDialogButEndsTheGameElsewhere) {
    game.start();
    game.tick(S::Splash, "Timer1");
    game.click(S::Title, "Label3");
    view.window(S::LoginDialog)->close();
    EXPECT_FALSE(game.isShown(S::LoginDialog));
    EXPECT_FALSE(game.hasEnded());
    view.window(S::Title)->close();
    EXPECT_TRUE(game.hasEnded());
}

TEST_F(ViewFixture, WindowsCarryTheirScreenNameCaptionAndState) {
    for (const ScreenDef* s : allScreens()) {
        game.load(s->id);
        const ScreenWindow* w = view.window(s->id);
        EXPECT_EQ(w->objectName().toStdString(), std::string(s->name));
        EXPECT_EQ(w->windowRole().toStdString(), std::string(s->name));
        EXPECT_EQ(w->windowTitle().toStdString(), std::string(s->caption));
    }
    game.start();
    EXPECT_TRUE(view.window(S::Splash)->windowState() & Qt::WindowMaximized);
}

// The login dialog is a transient of the screen that opened it, so window managers and
// compositors keep it over that screen; minimized, it comes back whenever the game shows
// it again.
TEST_F(ViewFixture, TheDialogBelongsToItsScreenAndComesBackRestored) {
    game.start();
    game.tick(S::Splash, "Timer1");
    ScreenWindow* title = shownWindow(S::Title);
    game.click(S::Title, "Label3");
    ScreenWindow* dialog = view.window(S::LoginDialog);
    ASSERT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowHandle()->transientParent(), title->windowHandle());
    dialog->setWindowState(Qt::WindowMinimized);
    game.click(S::Title, "Label3");
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->windowState() & Qt::WindowMinimized);
}

// Whatever asks the fixed-size dialog to be maximized or full screen (a title-bar button,
// a shortcut, the compositor), it takes the state and goes back to being as it was.
TEST_F(ViewFixture, TheDialogGoesBackFromMaximizedOrFullScreen) {
    ScreenWindow* dialog = shownWindow(S::LoginDialog);
    const QSize size = dialog->size();
    for (const Qt::WindowState state : {Qt::WindowMaximized, Qt::WindowFullScreen}) {
        SCOPED_TRACE(state == Qt::WindowMaximized ? "maximized" : "full screen");
        dialog->windowHandle()->setWindowStates(state);
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->windowState() == state; }));  // as asked, at first
        EXPECT_TRUE(QTest::qWaitFor([&] { return dialog->windowState() == Qt::WindowNoState; }));
        EXPECT_EQ(dialog->size(), size);
        EXPECT_TRUE(dialog->isVisible());
    }
}

// A window manager may size the fixed-size dialog otherwise and leave its state alone
// (weston's, for X programs, on a double click on the title bar): the dialog asks for
// its size back, each time.
TEST_F(ViewFixture, TheDialogSizedOtherwiseByItsManagerAsksForItsSizeBack) {
    struct Sizes : QObject {
        std::vector<QSize> seen;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Resize) seen.push_back(static_cast<QResizeEvent*>(e)->size());
            return false;
        }
    } sizes;
    ScreenWindow* dialog = shownWindow(S::LoginDialog);
    dialog->installEventFilter(&sizes);
    const QSize size = dialog->size(), managers(1268, 991);
    for (int time = 1; time <= 2; ++time) {
        SCOPED_TRACE(time);
        sizes.seen.clear();
        dialog->windowHandle()->resize(managers);  // past the widget's limits, as a manager may
        ASSERT_TRUE(QTest::qWaitFor([&] { return std::ranges::count(sizes.seen, managers) == 1; }));
        EXPECT_TRUE(QTest::qWaitFor([&] { return dialog->size() == size && dialog->windowHandle()->size() == size; }));
        EXPECT_EQ(dialog->windowState(), Qt::WindowNoState);
    }
}

// Resting the pointer on a saved-games entry shows what its slot holds for the section's
// brand, as a screen reader hears it; a value from the file is shown, never read as markup.
// Until then the screen is as designed, and entries that hold nothing more show nothing.
TEST_F(ViewFixture, ASavedGamesEntryShowsWhatItsSlotHoldsWhenThePointerRestsOnIt) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    platform.exeFolder = dir.path();
    platform.exeFolderIsPlayers = true;
    platform.userDataFolder = dir.path() + QStringLiteral("/share");
    {
        QFile slot(dir.filePath(QStringLiteral("save1.txt")));
        ASSERT_TRUE(slot.open(QIODevice::WriteOnly));
        slot.write(test::crlf({"", "", "", "", "", "", "", "$12", "<b>$34</b>", "1/2/2027", "3/4/2027"}));
    }
    ScreenWindow* w = shownWindow(S::SavedGames);
    const QImage designed = w->grab().toImage();
    const struct {
        const char* control;
        QString tip;  // empty: no tooltip
    } rows[] = {
        {"Label3", QStringLiteral("Raw, Save 1: Saturday 2 January 2027, $12")},
        {"Label4", QStringLiteral("SmackDown!, Save 1: Thursday 4 March 2027, <b>$34</b>")},
        {"Label6", QStringLiteral("Raw, Save 2: empty")},
        {"Label8", QString()},  // "Save 4": there is no slot 4
        {"Label5", QString()},  // Back
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.control);
        QWidget* entry = w->findChild<QWidget*>(QString::fromLatin1(row.control));
        ASSERT_NE(entry, nullptr);
        QHelpEvent hover(QEvent::ToolTip, entry->rect().center(), entry->mapToGlobal(entry->rect().center()));
        QApplication::sendEvent(entry, &hover);
        EXPECT_EQ(hover.isAccepted(), !row.tip.isEmpty()) << "a tooltip was shown";
        if (row.tip.isEmpty()) continue;
        QTextDocument shown;
        shown.setHtml(QToolTip::text());
        EXPECT_EQ(shown.toPlainText(), row.tip);
    }
    QToolTip::hideText();
    EXPECT_EQ(w->grab().toImage(), designed);
}

// Message boxes show over the game's front screen and modal (window managers centre a modal
// window over its owner), at the player's zoom.
TEST_F(ViewFixture, AMessageBoxBelongsToTheFrontScreenAndFollowsTheZoom) {
    ScreenWindow* hub = shownWindow(S::RawHub);
    hub->activateWindow();
    struct Seen {
        QWindow* owner = nullptr;
        Qt::WindowModality modality = Qt::NonModal;
        QSize size;
        qreal textHeight = 0;
    };
    const auto show = [](int percent) {
        Zoom::instance().setPercent(percent);
        Seen seen;
        whenBoxUp([&seen](QMessageBox& box) {
            seen = {box.windowHandle()->transientParent(), box.windowHandle()->modality(), box.size(),
                    QFontMetricsF(box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))->font()).height()};
            box.accept();
        });
        QtPlatform().message(QStringLiteral("Game Saved!"));
        return seen;
    };
    const Seen normal = show(Zoom::kMin), doubled = show(200);
    Zoom::instance().setPercent(Zoom::kMin);
    EXPECT_EQ(normal.owner, hub->windowHandle());
    EXPECT_EQ(doubled.owner, hub->windowHandle());
    EXPECT_EQ(normal.modality, Qt::ApplicationModal);
    EXPECT_GE(normal.size.width(), 240) << "wide enough for its title beside a title bar's buttons";
    EXPECT_NEAR(doubled.textHeight / normal.textHeight, 2.0, 0.25);
    EXPECT_GE(doubled.size.width(), normal.size.width() * 3 / 2);
    EXPECT_GE(doubled.size.height(), normal.size.height() * 3 / 2);
}

// The question asked before a close box ends a game: Enter chooses Quit, Esc Cancel, and
// the text is shown as it is, never read as markup.
TEST(QuestionBox, EnterQuitsEscCancelsAndTheTextIsPlain) {
    QtPlatform platform;
    const QString text = QStringLiteral("Quit <b>now</b>?");
    for (const auto& [key, quits] : {std::pair{Qt::Key_Return, true}, std::pair{Qt::Key_Escape, false}}) {
        SCOPED_TRACE(quits ? "Enter" : "Esc");
        QString title, shown, defaultButton;
        Qt::TextFormat format = Qt::AutoText;
        whenBoxUp([&, key = key](QMessageBox& box) {  // a structured binding is captured by name
            title = box.windowTitle();
            shown = box.text();
            format = box.textFormat();
            defaultButton = box.defaultButton() ? box.defaultButton()->text() : QString();
            QTest::keyClick(&box, key);
        });
        EXPECT_EQ(platform.question(text, QStringLiteral("Quit"), QStringLiteral("Cancel")), quits);
        EXPECT_EQ(title, QStringLiteral("Matfeud"));
        EXPECT_EQ(shown, text);
        EXPECT_EQ(format, Qt::PlainText);
        EXPECT_EQ(defaultButton, QStringLiteral("Quit"));
    }
}

}  // namespace
}  // namespace mf
