// The help on F1, by keyboard alone: it opens over any screen with the keyboard on its
// text, lists the keys and where the saves are, closes on F1 or Esc, gives the keyboard
// back, and leaves the game exactly as it was.
#include "screens/catalogue.h"
#include "view_fixture.h"
#include "view/controls.h"
#include "view/help.h"

#include <QApplication>
#include <QMessageBox>
#include <QTextBrowser>

#include <algorithm>

namespace mf {
namespace {

// Every screen's every control, and which screens are shown.
QStringList gameState(Game& game) {
    QStringList out;
    for (const ScreenDef* s : allScreens()) {
        const Instance* inst = game.instance(s->id);
        if (!inst) continue;
        out << qstr(s->name) + (inst->visible ? QStringLiteral(" shown") : QStringLiteral(" hidden"));
        for (const ControlState& c : inst->controls)
            out << c.text + (c.visible ? QStringLiteral("|v") : QStringLiteral("|h")) +
                       (c.enabled ? QStringLiteral("|e") : QString());
    }
    return out;
}

TEST_F(ViewFixture, F1OpensTheHelpAndF1OrEscClosesItLeavingTheGameAsItWas) {
    ScreenWindow* contenders = shownWindow(S::RawContenders);
    QApplication::setActiveWindow(contenders);
    auto* box = contenders->findChild<TextBoxWidget*>();
    ASSERT_NE(box, nullptr);
    box->setFocus();
    QTest::keyClicks(box, QStringLiteral("Vito"));
    const QStringList before = gameState(game);
    // Not made before the first F1: most games never open it.
    const auto helpWindows = [] {
        const QWidgetList all = QApplication::topLevelWidgets();
        return std::count_if(all.cbegin(), all.cend(), [](const QWidget* w) { return qobject_cast<const HelpWindow*>(w); });
    };
    EXPECT_EQ(helpWindows(), 0);
    QTest::keyClick(box, Qt::Key_F1);
    EXPECT_EQ(helpWindows(), 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    HelpWindow& help = view.help();
    EXPECT_EQ(helpWindows(), 1);

    for (const Qt::Key closing : {Qt::Key_F1, Qt::Key_Escape}) {
        SCOPED_TRACE(closing);
        QTest::keyClick(box, Qt::Key_F1);
        ASSERT_TRUE(help.isVisible());
        ASSERT_TRUE(QTest::qWaitForWindowActive(&help));
        auto* text = qobject_cast<QTextBrowser*>(QApplication::focusWidget());
        ASSERT_NE(text, nullptr);
        ASSERT_EQ(text->window(), &help);
        // What a screen reader reads: the window by its name, its whole text as its description.
        EXPECT_EQ(help.accessibleName(), QStringLiteral("Matfeud Help"));
        for (const QString& listed : {QStringLiteral("Tab"), QStringLiteral("Enter or Space"), QStringLiteral("Ctrl+Plus"),
                                      QStringLiteral("Ctrl+0"), QStringLiteral("Ctrl+H"), QStringLiteral("Ctrl+Q"),
                                      QStringLiteral("F1"), QStringLiteral("save1.txt"), QStringLiteral("save3.txt")})
            EXPECT_TRUE(help.accessibleDescription().contains(listed)) << listed.toStdString();
        EXPECT_EQ(help.accessibleDescription(), text->toPlainText());

        QTest::keyClick(text, closing);
        EXPECT_FALSE(help.isVisible());
        EXPECT_TRUE(QTest::qWaitForWindowActive(contenders));
        EXPECT_EQ(box->text(), QStringLiteral("Vito"));
        EXPECT_EQ(gameState(game), before);
    }
}

// Over a message the help opens with the keyboard, and closed, gives it back to the message,
// which is still open; the next F1 over a screen opens it as before, blocking nothing.
TEST_F(ViewFixture, F1OverAMessageOpensTheHelpOverItAndGivesTheKeyboardBack) {
    ScreenWindow* hub = shownWindow(S::RawHub);
    QApplication::setActiveWindow(hub);
    bool helpHadTheKeyboard = false, boxHadItBack = false;
    whenBoxUp([&](QMessageBox& box) {
        if (!QTest::qWaitForWindowActive(&box)) return box.reject();
        QTest::keyClick(&box, Qt::Key_F1);
        HelpWindow& help = view.help();
        helpHadTheKeyboard = help.isVisible() && QTest::qWaitForWindowActive(&help) && QApplication::focusWidget() &&
                             QApplication::focusWidget()->window() == &help;
        if (QApplication::focusWidget()) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        boxHadItBack = !help.isVisible() && box.isVisible() && QTest::qWaitForWindowActive(&box);
        box.accept();
    });
    QMessageBox box(QMessageBox::Information, QStringLiteral("Matfeud"), QStringLiteral("Game Saved!"));
    box.exec();
    EXPECT_TRUE(helpHadTheKeyboard);
    EXPECT_TRUE(boxHadItBack);

    QApplication::setActiveWindow(hub);
    QTest::keyClick(hub, Qt::Key_F1);
    EXPECT_EQ(view.help().windowModality(), Qt::NonModal) << "over a screen the help blocks nothing";
    view.help().toggle();
}

}  // namespace
}  // namespace mf
