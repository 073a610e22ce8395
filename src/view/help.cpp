#include "view/help.h"

#include "view/contrast.h"
#include "view/key_list.h"
#include "view/metrics.h"
#include "view/placement.h"
#include "view/zoom.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace mf {

namespace {
constexpr int kWidth = 560, kHeight = 600;  // at 100%

// A group's heading, as HTML.
QString heading(KeyGroup group) {
    switch (group) {
        case KeyGroup::Keyboard: return QStringLiteral("<b>Playing without a mouse</b>");
        case KeyGroup::Zoom:
            return QStringLiteral("<b>Zoom</b> (now %1%, up to %2% on this display)")
                .arg(Zoom::instance().percent())
                .arg(Zoom::instance().limit());
        case KeyGroup::Contrast:
            return QStringLiteral("<b>Contrast</b> (high contrast is %1)")
                .arg(highContrast() ? QStringLiteral("on") : QStringLiteral("off"));
        case KeyGroup::Help: return QStringLiteral("<b>Help</b>");
        case KeyGroup::Quit: return QStringLiteral("<b>Quit</b>");
    }
    return {};
}

QString html(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())).toHtmlEscaped();
}

// The key list, a heading over each group.
QString keysHtml() {
    QString out = QStringLiteral("<h3>Keys</h3>");
    for (std::size_t i = 0; i < std::size(kKeyUses); ++i) {
        const KeyUse& k = kKeyUses[i];
        if (i == 0 || kKeyUses[i - 1].group != k.group)
            out += (i == 0 ? QString() : QStringLiteral("</ul>")) + QStringLiteral("<p>") + heading(k.group) +
                   QStringLiteral("</p><ul>");
        out += QStringLiteral("<li>") + html(k.keys) + QStringLiteral(": ") + html(k.does) + QStringLiteral(".</li>");
    }
    return out + QStringLiteral("</ul>");
}
}  // namespace

HelpWindow::HelpWindow(SlotFiles slotFiles)
    : QWidget(nullptr, Qt::Dialog), slotFiles_(std::move(slotFiles)), text_(new QTextBrowser(this)) {
    setObjectName(QStringLiteral("help"));
    setWindowRole(QStringLiteral("help"));
    setWindowTitle(QStringLiteral("Matfeud Help"));
    setAccessibleName(QStringLiteral("Matfeud Help"));
    // Yellow on black, as the screens' own text: 19.6:1, with high contrast on or off.
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    pal.setColor(QPalette::Base, Qt::black);
    pal.setColor(QPalette::Text, Qt::yellow);
    pal.setColor(QPalette::Highlight, Qt::yellow);
    pal.setColor(QPalette::HighlightedText, Qt::black);
    setPalette(pal);
    text_->setObjectName(QStringLiteral("helpText"));
    text_->setAccessibleName(QStringLiteral("Help"));
    text_->setFrameShape(QFrame::NoFrame);
    text_->setOpenLinks(false);
    // A caret that the arrow keys move, so a screen reader reads the text line by line.
    text_->setTextInteractionFlags(Qt::TextBrowserInteraction | Qt::TextSelectableByKeyboard);
    text_->installEventFilter(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_);
    connect(&Zoom::instance(), &Zoom::changed, this, [this] {
        if (isVisible()) fill();
    });
    connect(&Contrast::instance(), &Contrast::changed, this, [this] {
        if (isVisible()) fill();
    });
}

void HelpWindow::fill() {
    QFont font(installedFace(QStringLiteral("Arial")));
    font.setPixelSize(zoomed(15));
    text_->setFont(font);
    const QString slot = QStringLiteral("<li>Slot %1: <code>%2</code></li>");
    const QString html =
        keysHtml() + QStringLiteral("<h3>Where the saves live</h3><ul>") + slot.arg(1).arg(slotFiles_(1).toHtmlEscaped()) +
        slot.arg(2).arg(slotFiles_(2).toHtmlEscaped()) + slot.arg(3).arg(slotFiles_(3).toHtmlEscaped()) +
        QStringLiteral("</ul><p>Zoom and contrast are kept in <code>%1</code>.</p>").arg(settingsFilePath().toHtmlEscaped());
    text_->setHtml(html);
    // The whole text at once for a screen reader that reads a window's description on opening.
    setAccessibleDescription(text_->toPlainText());
    resize(zoomed(kWidth), zoomed(kHeight));
}

void HelpWindow::toggle() {
    if (isVisible()) {
        close();
        return;
    }
    returnTo_ = QApplication::activeWindow();
    // Over a message, which blocks every other window, the help blocks it in turn, so that
    // it takes the keyboard; closed, it hands it back to the message.
    setWindowModality(QApplication::activeModalWidget() ? Qt::ApplicationModal : Qt::NonModal);
    // On Wayland, owned by the window it was called from: a tiling compositor floats it over
    // that window rather than giving it a tile of its own beside it. (Under X the window
    // managers keep it above the game's screens as it is.)
    if (onWayland()) setOwner(this, returnTo_ ? returnTo_.data() : frontWindow());
    fill();
    // Over the window it was called from, within that window's screen.
    const QScreen* screen = returnTo_ ? returnTo_->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        const QRect area = screen->availableGeometry();
        resize(size().boundedTo(area.size()));
        const QPoint centre = returnTo_ ? returnTo_->geometry().center() : area.center();
        QRect placed(QPoint(), size());
        placed.moveCenter(centre);
        move(placed.topLeft().x() < area.left() ? area.left() : std::min(placed.left(), area.right() - width()),
             placed.top() < area.top() ? area.top() : std::min(placed.top(), area.bottom() - height()));
    }
    show();
    raise();
    activateWindow();
    text_->setFocus(Qt::OtherFocusReason);
    text_->moveCursor(QTextCursor::Start);
}

// Edged in yellow: over a black screen, and where no window manager draws a frame, the
// help would otherwise have no edge at all.
void HelpWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    p.setPen(QPen(Qt::yellow, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
}

void HelpWindow::closeEvent(QCloseEvent* e) {
    QWidget::closeEvent(e);
    // The keyboard goes back where it was: where no window manager runs, nothing else would.
    if (returnTo_ && returnTo_->isVisible()) returnTo_->activateWindow();
}

bool HelpWindow::eventFilter(QObject* watched, QEvent* e) {
    if (watched == text_ && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
        close();
        return true;
    }
    return QWidget::eventFilter(watched, e);
}

HelpAndContrastKeys::HelpAndContrastKeys(Help help, QObject* parent) : QObject(parent), help_(std::move(help)) {
    if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
}

bool HelpAndContrastKeys::eventFilter(QObject* watched, QEvent* e) {
    // The window hands each key on to its focus widget: act there, once.
    if (e->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
    const auto& key = *static_cast<QKeyEvent*>(e);
    if (key.key() == Qt::Key_F1 && (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        if (!key.isAutoRepeat()) help_().toggle();
        return true;
    }
    return Contrast::instance().handleKey(key);
}

}  // namespace mf
