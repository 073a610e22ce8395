// Playing without a mouse: the focus, the keys that move it and click, the focus ring, and
// what a screen reader is told about every screen.
#include "screens/catalogue.h"
#include "screens/fields.h"
#include "view_fixture.h"
#include "reference/ring_names.h"
#include "view/accessibility.h"
#include "view/controls.h"
#include "view/keyboard.h"
#include "view/zoom.h"
#include "view/contrast.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>

#include <set>

namespace mf {
namespace {

struct KeyboardFixture : ViewFixture {
    void SetUp() override { setKeyboardInUse(false); }
    void TearDown() override { setKeyboardInUse(false); }

    QWidget* widget(S id, std::string_view name) {
        ScreenWindow* w = view.window(id);
        return w ? w->findChild<QWidget*>(qstr(name)) : nullptr;
    }
    // Focuses a control of a shown screen and presses a key on it, as the keyboard would.
    void press(S id, std::string_view control, int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        ScreenWindow* w = shownWindow(id);
        QApplication::setActiveWindow(w);
        QWidget* c = widget(id, control);
        ASSERT_NE(c, nullptr) << std::string(control);
        c->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(c, static_cast<Qt::Key>(key), mods);
    }
    std::string focusName() const {
        const QWidget* f = QApplication::focusWidget();
        return f ? f->objectName().toStdString() : std::string("(none)");
    }
    static bool bound(const ScreenDef& s, std::string_view control) {
        for (const Binding& b : s.bindings)
            if (b.event == Event::Click && b.control == control) return true;
        return false;
    }
};

TEST_F(KeyboardFixture, EnterSpaceAndKeypadEnterClickTheFocusedControl) {
    struct Case {
        S screen;
        std::string_view control;
        int key;
        Qt::KeyboardModifiers mods;
        S opens;
    };
    const Case cases[] = {
        {S::Title, "Label3", Qt::Key_Return, Qt::NoModifier, S::LoginDialog},                  // "New Game", a label
        {S::Title, "Label4", Qt::Key_Space, Qt::NoModifier, S::SavedGames},                    // "Load Saved Game"
        {S::BrandChoice, "Picture1", Qt::Key_Enter, Qt::KeypadModifier, S::RawHub},            // the Raw logo
        {S::RawRosterPage1, "Label29", Qt::Key_Return, Qt::NoModifier, S::RawRosterPage2},     // "Next Page"
        {S::SmackDownHub, "Label2", Qt::Key_Return, Qt::NoModifier, S::SmackDownRosterPage1},  // a hub's command button
        {S::SmackDownHub, "Label5", Qt::Key_Enter, Qt::KeypadModifier, S::SmackDownChampions},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(def(c.screen).name) + "." + std::string(c.control));
        press(c.screen, c.control, c.key, c.mods);
        EXPECT_TRUE(game.isShown(c.opens));
    }
}

TEST_F(KeyboardFixture, TheLoginDialogClicksOkOnEnterUnlessCancelHasTheFocus) {
    press(S::LoginDialog, "cmdCancel", Qt::Key_Return);
    EXPECT_FALSE(game.isShown(S::LoginDialog));
    EXPECT_FALSE(game.isShown(S::BrandChoice));

    press(S::LoginDialog, "txtUserName", Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(game.isShown(S::BrandChoice));
}

TEST_F(KeyboardFixture, ArrowsMoveToTheNearestControlThatWay) {
    struct Case {
        S screen;
        std::string_view from;
        int key;
        std::string_view to;
    };
    const Case cases[] = {
        {S::Title, "Label3", Qt::Key_Right, "Label4"},             // title: New Game to Load Saved Game
        {S::Title, "Label3", Qt::Key_Left, "Label3"},              // nothing that way: the focus stays
        {S::RawRosterPage1, "Label28", Qt::Key_Right, "Label39"},  // roster: Back to Back Page
        {S::RawRosterPage1, "Label39", Qt::Key_Right, "Label29"},  // Back Page to Next Page
        {S::RawRosterPage1, "Label29", Qt::Key_Left, "Label39"},
        {S::RawHub, "Label1", Qt::Key_Right, "Label2"},  // hub menus, both ways
        {S::RawHub, "Label1", Qt::Key_Down, "Label5"},
        {S::RawHub, "Label3", Qt::Key_Down, "LabelContinue"},  // the slot entries are hidden yet
        {S::SavedGames, "Label3", Qt::Key_Down, "Label6"},     // saved games: Save 1 to Save 2
        {S::SavedGames, "Label9", Qt::Key_Down, "Label8"},     // to "Save 4", which says it is not available
        {S::RawContenders, "Text1", Qt::Key_Down, "Text2"},    // Up and Down leave a text box
        {S::RawContenders, "Text1", Qt::Key_Right, "Text1"},   // Left and Right move its cursor
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(def(c.screen).name) + "." + std::string(c.from));
        press(c.screen, c.from, c.key);
        EXPECT_EQ(focusName(), std::string(c.to));
    }
}

// A roster page's rows are heard one by one: Up from the navigation row reaches the last
// row, Up and Down go from row to row, and Tab never stops on a row but goes on from it.
TEST_F(KeyboardFixture, ArrowsReadARosterRowByRowWhileTabPassesTheRowsBy) {
    const ScreenDef& roster = def(S::RawRosterPage1);
    const TableDef& table = roster.tables[0];
    const auto head = [&](int row) {
        return std::string(roster.controls[table.first + static_cast<std::size_t>(row * table.columns)].name);
    };
    press(S::RawRosterPage1, "Label28", Qt::Key_Up);  // Back
    EXPECT_EQ(focusName(), head(table.rows - 1));
    press(S::RawRosterPage1, head(1), Qt::Key_Down);
    EXPECT_EQ(focusName(), head(2));
    press(S::RawRosterPage1, head(2), Qt::Key_Up);
    EXPECT_EQ(focusName(), head(1));
    press(S::RawRosterPage1, head(1), Qt::Key_Up);
    EXPECT_EQ(focusName(), head(1)) << "the header row is no row to hear";

    ScreenWindow* w = shownWindow(S::RawRosterPage1);
    const std::vector<QWidget*> stops = w->keyboardOrder();
    for (QWidget* r : w->rowHeads()) EXPECT_EQ(std::find(stops.begin(), stops.end(), r), stops.end());
    press(S::RawRosterPage1, head(3), Qt::Key_Tab);
    EXPECT_EQ(focusName(), "Label28") << "the first stop after the rows";
    press(S::RawRosterPage1, head(3), Qt::Key_Backtab);
    EXPECT_EQ(focusName(), "Label29") << "none before them: round to the last stop";

    // A table whose cells are used (the contenders' boxes) keeps its arrows as they were.
    EXPECT_TRUE(shownWindow(S::RawContenders)->rowHeads().empty());
}

// Tab follows the screen's own order among its text boxes where it has one (the Raw
// contenders bottom to top), reading order elsewhere, and goes round; every entry is a stop,
// those that lead nowhere too.
TEST_F(KeyboardFixture, TabFollowsTheScreensOwnOrderThenReadingOrderAndGoesRound) {
    struct Case {
        S screen;
        std::vector<std::string> round;  // from the first focus, Tab after Tab, back to it
    };
    const Case cases[] = {
        {S::RawContenders, {"Text4", "Text3", "Text2", "Text1", "Label8", "Text4"}},
        {S::SmackDownContenders, {"Text1", "Text5", "Text6", "Label8", "Text1"}},
        {S::SmackDownChampions, {"Text1", "Text2", "Text3", "Text4", "Text5", "Text6", "Label8", "Text1"}},
        {S::LoginDialog, {"txtUserName", "cmdOK", "cmdCancel", "txtUserName"}},
        {S::RawRosterOnePage, {"Label28", "Label39", "Label29", "Label28"}},
        {S::SmackDownRosterPage1, {"Label28", "Label39", "Label29", "Label28"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(def(c.screen).name));
        ScreenWindow* w = shownWindow(c.screen);
        QApplication::setActiveWindow(w);
        w->initialFocus()->setFocus(Qt::TabFocusReason);
        std::vector<std::string> visited{focusName()};
        for (std::size_t i = 1; i < c.round.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited.push_back(focusName());
        }
        EXPECT_EQ(visited, c.round);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        EXPECT_EQ(focusName(), c.round[c.round.size() - 2]) << "Shift+Tab goes back";
        game.hide(c.screen);
    }
}

TEST_F(KeyboardFixture, TypingStaysInTheFocusedTextBox) {
    ScreenWindow* w = shownWindow(S::RawContenders);
    QApplication::setActiveWindow(w);
    EXPECT_EQ(focusName(), "Text4") << "the Hardcore field has the focus first";
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Ada"));
    EXPECT_EQ(game.text(S::RawContenders, "Text4"), "Ada");
}

// A screen opens on the first of its own order, else on its first entry in reading order
// that does something: never on one that is not available.
TEST_F(KeyboardFixture, ScreensOpenOnTheirFirstWorkingEntry) {
    for (const auto& [screen, first] :
         {std::pair{S::Title, "Label3"}, std::pair{S::RawRosterPage1, "Label28"}, std::pair{S::SavedGames, "Label3"},
          std::pair{S::BrandChoice, "Picture1"}, std::pair{S::RawHub, "Label1"}, std::pair{S::SmackDownHub, "Label2"},
          std::pair{S::RawContenders, "Text4"}, std::pair{S::LoginDialog, "txtUserName"}}) {
        SCOPED_TRACE(std::string(def(screen).name));
        ScreenWindow* w = shownWindow(screen);
        ASSERT_NE(w->initialFocus(), nullptr);
        EXPECT_EQ(w->initialFocus()->objectName().toStdString(), first);
    }
}

TEST_F(KeyboardFixture, TheFocusRingShowsOnlyAfterTheKeyboardIsUsed) {
    ScreenWindow* title = shownWindow(S::Title);
    QApplication::setActiveWindow(title);
    ASSERT_EQ(focusName(), "Label3");
    const QImage focusedByMouse = title->grab().toImage();
    QApplication::focusWidget()->clearFocus();
    const QImage unfocused = title->grab().toImage();
    EXPECT_EQ(focusedByMouse, unfocused) << "a mouse player sees the screen as designed";

    widget(S::Title, "Label3")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    ASSERT_EQ(focusName(), "Label4");
    const QImage ringed = title->grab().toImage();
    const QRect label4 = widget(S::Title, "Label4")->geometry();
    EXPECT_NE(ringed.copy(label4), unfocused.copy(label4)) << "the focused label shows a ring";
    const QRect elsewhere = widget(S::Title, "Label3")->geometry();
    EXPECT_EQ(ringed.copy(elsewhere), unfocused.copy(elsewhere));

    // The mouse again: the ring goes, the focus stays.
    QTest::mouseClick(widget(S::Title, "Label1"), Qt::LeftButton);
    EXPECT_EQ(focusName(), "Label4");
    EXPECT_EQ(title->grab().toImage(), unfocused);
}

// In the designed colours the ring is black and white, so that at least one of them stands
// out at 3:1 or more against whatever a control is drawn in: a hub's grey command button, a
// yellow-on-grey label, a text box.
TEST_F(KeyboardFixture, TheFocusRingStandsOutInTheDesignedColours) {
    if (highContrast()) GTEST_SKIP() << "the designed colours are off";
    for (const auto& [screen, control] :
         {std::pair{S::RawHub, "Label1"}, std::pair{S::RawRosterPage1, "Label28"}, std::pair{S::RawContenders, "Text4"}}) {
        SCOPED_TRACE(std::string(def(screen).name) + "." + control);
        ScreenWindow* w = shownWindow(screen);
        QApplication::setActiveWindow(w);
        QWidget* c = widget(screen, control);
        c->setFocus(Qt::OtherFocusReason);
        w->setAttribute(Qt::WA_KeyboardFocusChange, false);
        const QImage plain = c->grab().toImage().convertToFormat(QImage::Format_RGB32);
        w->setAttribute(Qt::WA_KeyboardFocusChange, true);
        const QImage ringed = c->grab().toImage().convertToFormat(QImage::Format_RGB32);
        w->setAttribute(Qt::WA_KeyboardFocusChange, false);
        ASSERT_EQ(plain.size(), ringed.size());
        double best = 0;  // the ring colour that stands out most against the pixel it covers
        int black = 0, white = 0;
        for (int y = 0; y < plain.height(); ++y)
            for (int x = 0; x < plain.width(); ++x) {
                const QColor was = plain.pixelColor(x, y), now = ringed.pixelColor(x, y);
                if (was == now) continue;
                black += now == QColor(Qt::black);
                white += now == QColor(Qt::white);
                best = std::max(best, contrastRatio(was, now));
            }
        EXPECT_GT(black, 0);
        EXPECT_GT(white, 0);
        EXPECT_GE(best, 3.0);
    }
}

// ---- What a screen reader meets ---------------------------------------------------------

// Every screen: a named, described frame; each clickable control focusable and a push
// button with a name and a Press action; each text box named; nothing unnamed exposed and
// nothing named by a name from the tables ("Form24", "Label3"); the objects in reading
// order (a move to the left only on a new line, below).
TEST_F(KeyboardFixture, EveryScreenReadsAsNamedControlsInReadingOrder) {
    std::set<std::string> descriptions;
    std::set<std::string> tableNames;
    for (const ScreenDef* s : allScreens()) {
        tableNames.insert(std::string(s->name));
        for (const ControlDef& c : s->controls) tableNames.insert(std::string(c.name));
    }
    for (const ScreenDef* s : allScreens()) {
        SCOPED_TRACE(std::string(s->name));
        game.load(s->id);
        ScreenWindow* w = view.window(s->id);
        const Instance& inst = *game.instance(s->id);
        QAccessibleInterface* frame = QAccessible::queryAccessibleInterface(w);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->role(), s->dialog ? QAccessible::Dialog : QAccessible::Window);
        // Titled by its name in the tables, a window is named by what it is; its title stays.
        EXPECT_EQ(frame->text(QAccessible::Name).toStdString(),
                  std::string(s->caption == s->name ? s->description : s->caption));
        EXPECT_EQ(w->windowTitle().toStdString(), std::string(s->caption));
        EXPECT_FALSE(tableNames.count(frame->text(QAccessible::Name).toStdString()));
        const std::string description = frame->text(QAccessible::Description).toStdString();
        EXPECT_TRUE(!description.empty() || s->caption == s->name) << "said neither by its name nor after it";
        const std::string heard = frame->text(QAccessible::Name).toStdString() + ". " + description;
        EXPECT_TRUE(descriptions.insert(heard).second) << heard << " is heard for two screens";
        if (s->caption == s->name) {
            EXPECT_EQ(description.find(s->description), std::string::npos) << "the name said twice";
        }

        std::set<std::string> exposed;
        QRect previous;
        for (int k = 0; k < frame->childCount(); ++k) {
            QAccessibleInterface* child = frame->child(k);
            ASSERT_NE(child, nullptr);
            const std::string name = child->object()->objectName().toStdString();
            SCOPED_TRACE(name);
            exposed.insert(name);
            EXPECT_EQ(frame->indexOfChild(child), k);
            EXPECT_EQ(child->parent(), frame);
            EXPECT_FALSE(child->text(QAccessible::Name).trimmed().isEmpty()) << "an unnamed object is exposed";
            EXPECT_FALSE(tableNames.count(child->text(QAccessible::Name).toStdString()));
            const ControlDef& c = s->controls[static_cast<std::size_t>(inst.indexOf(name))];
            EXPECT_TRUE(c.kind != ControlKind::Line && c.kind != ControlKind::Shape);
            if (c.noAction) {
                EXPECT_EQ(child->text(QAccessible::Description), "not available");
            }
            if (bound(*s, c.name) || c.noAction) {
                EXPECT_EQ(child->role(), QAccessible::Button);
                EXPECT_TRUE(child->actionInterface() &&
                            child->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
            }
            if (c.kind == ControlKind::TextBox) {
                EXPECT_EQ(child->role(), QAccessible::EditableText);
            }

            const QRect box = qobject_cast<QWidget*>(child->object())->geometry();
            if (k > 0 && box.left() <= previous.left()) {
                EXPECT_GT(box.top(), previous.top()) << "read before the object above it";
            }
            previous = box;
        }
        for (const ControlDef& c : s->controls) {
            if (!bound(*s, c.name) && !c.noAction) continue;  // an entry with no action is reached as well
            const QWidget* cw = w->findChild<QWidget*>(qstr(c.name));
            ASSERT_NE(cw, nullptr);
            EXPECT_TRUE(cw->focusPolicy() & Qt::TabFocus) << std::string(c.name) << " cannot take the focus";
            const auto& order = w->keyboardOrder();
            EXPECT_NE(std::find(order.begin(), order.end(), cw), order.end());
            if (c.visible) {
                EXPECT_TRUE(exposed.count(std::string(c.name))) << std::string(c.name) << " is not exposed";
            }
        }
    }
}

TEST_F(KeyboardFixture, RevealedAndRenamedControlsJoinTheTree) {
    game.show(S::RawHub);  // the Raw hub: slot entries hidden, no name typed
    QAccessibleInterface* hub = QAccessible::queryAccessibleInterface(view.window(S::RawHub));
    const auto names = [&] {
        std::set<std::string> out;
        for (int k = 0; k < hub->childCount(); ++k) out.insert(hub->child(k)->object()->objectName().toStdString());
        return out;
    };
    EXPECT_FALSE(names().count("Label13"));
    EXPECT_FALSE(names().count("Label15")) << "an empty field is not read out";
    game.click(S::RawHub, "Label3");  // "Save Game" reveals the slot entries
    game.setCaption(fields::kRawHub.controller, QStringLiteral("Ada"));
    EXPECT_TRUE(names().count("Label13"));
    EXPECT_TRUE(names().count("Label15"));
}

TEST_F(KeyboardFixture, TablesSayWhichValueBelongsToWhichColumn) {
    game.load(S::RawRosterPage1);
    game.load(S::RawChampions);
    game.load(S::RawContenders);
    const auto describe = [&](S id, std::string_view control) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(widget(id, control));
        return std::pair{a->text(QAccessible::Name).toStdString(), a->text(QAccessible::Description).toStdString()};
    };
    const ScreenDef& roster = def(S::RawRosterPage1);
    const std::string_view nameCell = roster.controls[roster.tables[0].first + 5].name;  // row 1, column 1
    const std::string_view drawCell = roster.controls[roster.tables[0].first + 6].name;
    const std::string_view headerCell = roster.controls[roster.tables[0].first].name;
    const std::string rest = "Draw 88, Entertainment 73, Wages $18000, Value $150000, row 1 of 12";
    EXPECT_EQ(describe(S::RawRosterPage1, nameCell),
              std::pair(std::string(ring::at(ring::kRawPage1, 1)) + ", " + rest, rest))
        << "a row's first cell, which the arrows stop on, is named by its whole row";
    EXPECT_EQ(describe(S::RawRosterPage1, drawCell).second, "Draw, " + std::string(ring::at(ring::kRawPage1, 1)));
    EXPECT_EQ(describe(S::RawRosterPage1, headerCell), std::pair(std::string("Name"), std::string()));

    EXPECT_EQ(describe(S::RawChampions, "Label2"),
              std::pair("WWE Undisputed Championship, Champion " + std::string(ring::kUndisputedChampion) + ", row 1 of 6",
                        "Champion " + std::string(ring::kUndisputedChampion) + ", row 1 of 6"));

    // Text boxes are named by their title and column; the locked champions' too.
    EXPECT_EQ(describe(S::RawContenders, "Text1").first, "WWE Undisputed Championship, No.1 contender");
    EXPECT_EQ(describe(S::RawContenders, "Text4").first, "WWE Hardcore Championship, No.1 contender");
    game.load(S::SmackDownChampions);
    EXPECT_EQ(describe(S::SmackDownChampions, "Text6").first, "WWE Tag Team Champions, Champion");
    game.load(S::LoginDialog);
    EXPECT_EQ(describe(S::LoginDialog, "txtUserName").first, "Your name");
}

// Ctrl+Q asks what the close box asks, wherever the focus is: in a text box, on an entry,
// or on a screen with nothing to focus at all.
TEST_F(KeyboardFixture, CtrlQAsksTheCloseBoxQuestionOnEveryScreen) {
    shownWindow(S::RawHub);  // a game under way: quitting asks first
    for (S screen : {S::RawHub, S::RawContenders, S::RawRosterOnePage, S::PayPerView}) {
        SCOPED_TRACE(std::string(def(screen).name));
        platform.questions.clear();
        ScreenWindow* w = shownWindow(screen);
        QApplication::setActiveWindow(w);
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : w;
        QTest::keyClick(target, Qt::Key_Q, Qt::ControlModifier);
        EXPECT_EQ(platform.questions, QStringList{"Quit Matfeud? Anything not saved will be lost.|Quit|Cancel"});
        EXPECT_FALSE(game.hasEnded()) << "Cancel keeps the game";
    }
    platform.answers = {true};
    QTest::keyClick(shownWindow(S::PayPerView), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_TRUE(game.hasEnded());
}

// Over a message the key is the box's, and over the help the help's: there it asks too, as
// a close box clicked behind the message does, once the message is closed.
TEST_F(KeyboardFixture, CtrlQOverAMessageOrTheHelpAsksTheCloseBoxQuestion) {
    shownWindow(S::RawHub);  // a game under way: quitting asks first
    shownWindow(S::SavedGames);
    QStringList askedWhileShown{QStringLiteral("not run")};
    platform.whileShown = [&] {
        QMessageBox box(QMessageBox::Information, QStringLiteral("Matfeud"), QStringLiteral("a message"));
        box.show();
        QTest::keyClick(&box, Qt::Key_Q, Qt::ControlModifier);
        askedWhileShown = platform.questions;
    };
    game.click(S::SavedGames, "Label6");  // Raw's Save 2, which holds no save: a message says so
    ASSERT_EQ(platform.messages.size(), 1);
    EXPECT_EQ(askedWhileShown, QStringList{}) << "nothing is asked over the message";
    EXPECT_EQ(platform.questions, QStringList{"Quit Matfeud? Anything not saved will be lost.|Quit|Cancel"});
    EXPECT_FALSE(game.hasEnded()) << "Cancel keeps the game";

    platform.questions.clear();
    view.help().toggle();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(platform.questions, QStringList{"Quit Matfeud? Anything not saved will be lost.|Quit|Cancel"});
    view.help().toggle();
}

// The zoom and contrast keys say what they set, through the window with the keyboard.
TEST_F(KeyboardFixture, ZoomAndContrastChangesAreHeard) {
    ScreenWindow* hub = shownWindow(S::RawHub);
    QApplication::setActiveWindow(hub);
    ASSERT_TRUE(QTest::qWaitForWindowActive(hub));
    const auto heard = [&] {
        const auto* a = hub->findChild<Announcer*>();
        return a && a->isVisible() ? a->text() : QString();
    };
    const bool high = highContrast();
    Contrast::instance().setHigh(!high);
    EXPECT_EQ(heard(), high ? "High contrast off" : "High contrast on");
    Contrast::instance().setHigh(high);
    const int percent = Zoom::instance().percent(), limit = Zoom::instance().limit();
    Zoom::instance().setLimit(Zoom::kMax);
    Zoom::instance().setPercent(125);
    EXPECT_EQ(heard(), "Zoom 125%");
    Zoom::instance().setPercent(percent);
    Zoom::instance().setLimit(limit);
}

// An announcement is a notification that takes no room and shows the last text said; it
// does not come back with its screen, which would say that text again out of time.
TEST_F(KeyboardFixture, AnnouncementsTakeNoRoomAndDoNotComeBackWithTheirScreen) {
    ScreenWindow* hub = shownWindow(S::RawHub);
    const auto notification = [&]() -> QAccessibleInterface* {
        for (auto* a : hub->findChildren<Announcer*>()) return QAccessible::queryAccessibleInterface(a);
        return nullptr;
    };
    game.click(S::RawHub, "Label3");   // "Save Game"
    game.click(S::RawHub, "Label12");  // "Save 4", not available
    game.click(S::RawHub, "Label12");
    QAccessibleInterface* a = notification();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->role(), QAccessible::Notification);
    EXPECT_EQ(a->text(QAccessible::Name), "Save 4: not available");
    EXPECT_TRUE(hub->findChild<Announcer*>()->isVisible());
    EXPECT_TRUE(a->rect().isEmpty()) << "it takes no room";

    game.hide(S::RawHub);
    game.show(S::RawHub);
    EXPECT_FALSE(hub->findChild<Announcer*>()->isVisible());
}

// Dictation and voice control set or insert text through the accessibility interface,
// without a key: the game must see it as typed.
TEST_F(KeyboardFixture, TextSetThroughAccessibilityReachesTheGame) {
    shownWindow(S::LoginDialog);
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(widget(S::LoginDialog, "txtUserName"));
    ASSERT_NE(box->editableTextInterface(), nullptr);
    box->editableTextInterface()->insertText(0, QStringLiteral("Mara"));
    EXPECT_EQ(game.text(S::LoginDialog, "txtUserName"), "Mara");
    box->editableTextInterface()->replaceText(0, 4, QStringLiteral("Ada\nQuill"));
    EXPECT_EQ(game.text(S::LoginDialog, "txtUserName"), "Ada Quill");
    box->setText(QAccessible::Value, QStringLiteral("Odessa"));
    EXPECT_EQ(game.text(S::LoginDialog, "txtUserName"), "Odessa");

    // What the game itself writes is not echoed back as typing.
    game.setText(S::LoginDialog, "txtUserName", QStringLiteral("Hollis"));
    EXPECT_EQ(qobject_cast<QLineEdit*>(widget(S::LoginDialog, "txtUserName"))->text(), "Hollis");
}

// Orca reads a box's line run by run of text attributes: the whole text must be one run, or
// the last letter goes unread ("Brick Callowa"). Selection and cursor are the box's own.
TEST_F(KeyboardFixture, ATextBoxReadsAsOneRunWithItsOwnSelection) {
    shownWindow(S::SmackDownChampions);
    auto* line = qobject_cast<QLineEdit*>(widget(S::SmackDownChampions, "Text1"));
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(line)->textInterface();
    ASSERT_NE(text, nullptr);
    const int count = text->characterCount();
    ASSERT_EQ(count, line->text().size());
    ASSERT_GT(count, 1);
    for (const int offset : {0, count - 1, count}) {
        int start = -1, end = -1;
        text->attributes(offset, &start, &end);
        EXPECT_EQ(std::pair(start, end), std::pair(0, count)) << offset;
    }
    int start = -1, end = -1;
    EXPECT_EQ(text->textAtOffset(count - 1, QAccessible::LineBoundary, &start, &end), line->text());
    line->setSelection(1, 3);
    text->selection(0, &start, &end);
    EXPECT_EQ(std::pair(start, end), std::pair(1, 4));
    EXPECT_EQ(text->selectionCount(), 1);
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(line)->state().readOnly) << "the champions' boxes are locked";
}

// Tab into a filled box selects its text, as a line edit does, where no screen reader
// listens (while one does, the text is heard once with the box: the Orca journey hears it).
TEST_F(KeyboardFixture, TabSelectsAFilledBoxsTextWhereNoScreenReaderListens) {
    ASSERT_FALSE(QAccessible::isActive());
    ScreenWindow* w = shownWindow(S::SmackDownChampions);
    QApplication::setActiveWindow(w);
    auto* text2 = qobject_cast<QLineEdit*>(widget(S::SmackDownChampions, "Text2"));
    text2->deselect();
    widget(S::SmackDownChampions, "Text1")->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(focusName(), "Text2");
    EXPECT_TRUE(text2->hasSelectedText());
}

// Keys typed ahead into a window the game has just hidden, and an assistive tool's press or
// text on a screen it still lists, reach nothing: Return, Right, Return typed fast on the
// brand choice opens one hub, not both.
TEST_F(KeyboardFixture, HiddenScreensTakeNoInput) {
    shownWindow(S::Title);
    shownWindow(S::BrandChoice);
    game.hide(S::Title);
    press(S::BrandChoice, "Picture1", Qt::Key_Return);
    ASSERT_TRUE(game.isShown(S::RawHub));
    ASSERT_FALSE(game.isShown(S::BrandChoice));
    QTest::keyClick(widget(S::BrandChoice, "Picture1"), Qt::Key_Right);
    QTest::keyClick(widget(S::BrandChoice, "Picture2"), Qt::Key_Return);
    QTest::keyClick(widget(S::BrandChoice, "Picture2"), Qt::Key_Space);
    EXPECT_FALSE(game.isShown(S::SmackDownHub));

    shownWindow(S::LoginDialog);
    game.setText(S::LoginDialog, "txtUserName", QStringLiteral("Ada"));
    game.hide(S::LoginDialog);
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(widget(S::LoginDialog, "txtUserName"));
    box->editableTextInterface()->insertText(0, QStringLiteral("Bo"));
    box->setText(QAccessible::Value, QStringLiteral("Cy"));
    QTest::keyClicks(widget(S::LoginDialog, "txtUserName"), QStringLiteral("Di"));
    EXPECT_EQ(game.text(S::LoginDialog, "txtUserName"), "Ada");
    EXPECT_EQ(qobject_cast<QLineEdit*>(widget(S::LoginDialog, "txtUserName"))->text(), "Ada")
        << "the box shows what the game holds";

    for (std::string_view entry : {"Label3", "Label4"}) {  // the hidden title's New Game, Load Saved Game
        QAccessibleInterface* control = QAccessible::queryAccessibleInterface(widget(S::Title, entry));
        ASSERT_NE(control->actionInterface(), nullptr);
        control->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    }
    for (S other : {S::Title, S::BrandChoice, S::SmackDownHub, S::LoginDialog, S::SavedGames})
        EXPECT_FALSE(game.isShown(other));
    EXPECT_TRUE(game.isShown(S::RawHub));
}

}  // namespace
}  // namespace mf
