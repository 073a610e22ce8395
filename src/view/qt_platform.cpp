#include "view/qt_platform.h"

#include "view/contrast.h"
#include "view/placement.h"
#include "view/title_bar.h"
#include "view/view.h"
#include "view/zoom.h"

#include <QApplication>
#include <QCursor>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <QStyle>

#include <chrono>
#include <climits>

#ifdef _WIN32  // the folders below
#include <QStandardPaths>
#else
#include <unistd.h>
#endif

namespace mf {

namespace {
#ifdef _WIN32
// The folder of matfeud.exe.
QByteArray programFolder() { return QFile::encodeName(QCoreApplication::applicationDirPath()); }
// The player's local application-data folder (C:/Users/<name>/AppData/Local).
QByteArray userDataFolder() {
    return QFile::encodeName(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
}
// Where the game keeps slots 2 and 3 on Windows, so saves already there load as they are.
QByteArray fixedFolder() { return QByteArrayLiteral("C:/matfeud"); }
#else
// The folder of the running program as the kernel names it, byte for byte.
QByteArray programFolder() {
    QByteArray path(PATH_MAX, Qt::Uninitialized);
    const ssize_t n = ::readlink("/proc/self/exe", path.data(), static_cast<std::size_t>(path.size()));
    if (n <= 0 || n >= path.size()) return QFile::encodeName(QCoreApplication::applicationDirPath());
    path.truncate(n);
    return path.left(qMax<qsizetype>(path.lastIndexOf('/'), 1));
}
QByteArray userDataFolder() { return xdgDataHome(qgetenv("XDG_DATA_HOME"), qgetenv("HOME")); }
QByteArray fixedFolder() { return {}; }
#endif
}  // namespace

QByteArray xdgDataHome(const QByteArray& xdgDataHomeVariable, const QByteArray& homeVariable) {
    // A relative folder would depend on where the game was started from: the rules say to
    // ignore it. Without a home there is no folder of the player's to use.
    if (xdgDataHomeVariable.startsWith('/')) return xdgDataHomeVariable;
    if (homeVariable.startsWith('/'))
        return (homeVariable.endsWith('/') ? homeVariable.chopped(1) : homeVariable) + "/.local/share";
    return {};
}

QtPlatform::QtPlatform(const std::function<bool(const QByteArray&)>& isPlayersOwnFolder)
    : executableFolder_(programFolder()),
      dataFolder_(userDataFolder()),
      executableFolderIsPlayers_(isPlayersOwnFolder && isPlayersOwnFolder(executableFolder_)) {}

QDate QtPlatform::today() { return QDate::currentDate(); }

void QtPlatform::reseedRandom() {
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    random_.seed(static_cast<quint32>(ticks ^ (ticks >> 32)));
}

double QtPlatform::nextUniform() { return random_.generateDouble(); }  // [0, 1)

namespace {
// Cuts text to at most head + 1 + tail characters, keeping its start and end.
QString cutMiddle(const QString& text, qsizetype head, qsizetype tail) {
    if (text.size() <= head + tail + 1) return text;
    if (text[head - 1].isHighSurrogate()) --head;  // never half a character
    if (text[text.size() - tail].isLowSurrogate()) --tail;
    return text.left(head) + QChar(0x2026) + text.right(tail);
}
}  // namespace

QString fitForAMessageBox(const QString& text) {
    // About a dozen lines at the width Qt gives a message box at 100%: readable, and within
    // any screen. A long run with no space, such as a path, is broken into lines by the box.
    constexpr qsizetype kLongestText = 1200;
    return cutMiddle(text, kLongestText * 2 / 3, kLongestText / 3);
}

QString breakLongRuns(const QString& text, const QFontMetrics& metrics, int width) {
    const auto fits = [&](QStringView piece) { return metrics.horizontalAdvance(piece.toString()) <= width; };
    QString out;
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = start;
        while (end < text.size() && !text[end].isSpace()) ++end;
        QStringView run = QStringView(text).sliced(start, end - start);
        while (!run.isEmpty() && !fits(run)) {
            // The longest start that fits, one character at least, never half of a pair.
            qsizetype n = 1, over = run.size();  // fits(run.first(n)) or n == 1; !fits(run.first(over))
            while (over - n > 1) {
                const qsizetype mid = n + (over - n) / 2;
                (fits(run.first(mid)) ? n : over) = mid;
            }
            if (n < run.size() && run[n].isLowSurrogate()) n = n > 1 ? n - 1 : n + 1;
            // Broken after a separator where one lies in its second half, as a path reads.
            for (qsizetype k = n; k > n / 2; --k)
                if (QStringView(u"/\\-_.,;:").contains(run[k - 1])) {
                    n = k;
                    break;
                }
            out += run.first(n);
            out += u'\n';
            run = run.sliced(n);
        }
        out += run;
        while (end < text.size() && text[end].isSpace()) out += text[end++];
        start = end;
    }
    return out;
}

namespace {
// The width Qt gives a message box at most, and the width beyond which it starts to wrap,
// on the screen it opens on: wider than the first, it would break lines anywhere.
struct BoxLimits {
    int hard, soft, height;
};
BoxLimits boxLimits() {
    const QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen) screen = QGuiApplication::primaryScreen();
    const QSize area = screen ? screen->availableGeometry().size() : QSize(1024, 768);
    // On a small screen Qt lets the box be as wide as the screen, frame left out: less a
    // frame's width here.
    constexpr int kFrame = 16;
    return {area.width() <= 1024 ? area.width() - kFrame : qMin(area.width() - 480, 1000), qMin(area.width() / 2, 500),
            area.height()};
}

// The width a message box takes at least, as the last row of its layout.
class BoxWidth : public QSpacerItem {
public:
    BoxWidth() : QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed) {}
};

// Lines a text takes, broken at spaces and line ends, at a width every word fits.
int linesAt(const QString& text, const QFontMetrics& metrics, int width) {
    int lines = 0;
    for (const QString& paragraph : text.split(u'\n')) {
        ++lines;
        int used = 0;
        for (const QString& word : paragraph.split(u' ')) {
            const int w = metrics.horizontalAdvance(word);
            const int with = used == 0 ? w : used + metrics.horizontalAdvance(u' ') + w;
            if (used > 0 && with > width) {
                ++lines;
                used = w;
            } else {
                used = with;
            }
        }
    }
    return lines;
}

// A message box at the player's zoom and contrast, laid out to fit the screen: its text,
// buttons and icon grow with the screens, a run too wide for the box is broken into lines
// (a path after its slashes) rather than cut at the box's edge, a text too tall for the
// screen loses its middle, and at any zoom the box is wide enough for its title,
// "Matfeud", beside a title bar's buttons. Run again whenever either setting changes.
void layOutMessageBox(QMessageBox& box, const QString& text) {
    constexpr int kTitleBarWidth = 240;  // an icon, the title and three buttons, at 100%
    const qreal zoom = zoomFactor();
    if (!box.property("matfeudFont").isValid()) box.setProperty("matfeudFont", box.font());
    QFont font = box.property("matfeudFont").value<QFont>();
    if (zoom != 1.0) font.setPointSizeF(font.pointSizeF() * zoom);
    box.setFont(font);
    // The style's own icon at 100%; zoomed, its largest drawing scaled, since an icon drawn
    // at a few sizes gives none larger than its largest.
    if (!box.property("matfeudIcon").isValid()) box.setProperty("matfeudIcon", static_cast<int>(box.icon()));
    const auto kind = static_cast<QMessageBox::Icon>(box.property("matfeudIcon").toInt());
    const int side = zoomed(box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box));
    if (zoom == 1.0) {
        if (box.icon() != kind) box.setIcon(kind);
    } else {
        const QIcon icon = box.style()->standardIcon(
            kind == QMessageBox::Question ? QStyle::SP_MessageBoxQuestion : QStyle::SP_MessageBoxInformation, nullptr, &box);
        const qreal ratio = box.devicePixelRatio();
        QPixmap pixmap = icon.pixmap(QSize(side, side), ratio)
                             .scaled(QSize(side, side) * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        pixmap.setDevicePixelRatio(ratio);
        box.setIconPixmap(pixmap);
    }
    const int buttonIcon = zoomed(box.style()->pixelMetric(QStyle::PM_ButtonIconSize, nullptr, &box));
    for (QAbstractButton* b : box.buttons()) b->setIconSize(QSize(buttonIcon, buttonIcon));

    // Light on black with high contrast on, like every screen; otherwise the system's colours.
    QPalette palette;
    if (highContrast()) {
        for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button, QPalette::AlternateBase})
            palette.setColor(role, Qt::black);
        for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText,
                                               QPalette::BrightText, QPalette::Light, QPalette::Highlight})
            palette.setColor(role, Qt::white);
        palette.setColor(QPalette::HighlightedText, Qt::black);
    }
    box.setPalette(palette);

    // What beside the text takes the box's width: margins, the icon and the space around it.
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    const QMargins margins = grid ? grid->contentsMargins() : QMargins();
    const int spacing = grid ? qMax(grid->horizontalSpacing(), 0) : 0;
    // Qt's indent beside the icon is 7 pixels; the rest is room to spare.
    const int beside = margins.left() + margins.right() + side + 2 * spacing + 32;
    const BoxLimits limits = boxLimits();
    const QFontMetrics metrics(font);
    const int runWidth = limits.hard - beside;
    QString shown = breakLongRuns(text, metrics, runWidth);
    int natural = 0;
    for (const QString& line : shown.split(u'\n')) natural = qMax(natural, metrics.horizontalAdvance(line));
    // Zoomed, the box widens with its text as far as Qt lets it, so its text takes no more
    // lines than at 100%.
    const int wide = zoom == 1.0
                         ? zoomed(kTitleBarWidth)
                         : qMin(limits.hard, qMax(zoomed(kTitleBarWidth), qMin(natural + beside, zoomed(limits.soft))));
    const int labelWidth = natural + beside > limits.soft ? qMax(limits.soft, wide) - beside : natural;
    // Broken again at the width the text will have, so that Qt need not break a piece again.
    if (labelWidth < runWidth) shown = breakLongRuns(text, metrics, labelWidth);
    const qsizetype room = limits.height * 9 / 10 - zoomed(80);  // less the buttons, margins and frame
    qsizetype keep = text.size();
    for (int tries = 0; tries < 8; ++tries) {
        const qsizetype height = qsizetype{linesAt(shown, metrics, labelWidth)} * metrics.lineSpacing();
        if (height <= room || keep <= 3) break;
        keep = qMax<qsizetype>(3, keep * room / height * 9 / 10);
        shown = breakLongRuns(cutMiddle(text, keep * 2 / 3, keep / 3), metrics, qMin(labelWidth, runWidth));
    }

    // A message box sets its own fixed size from its layout, again as its text is set:
    // only the layout can widen it. A new icon gives the box a new layout, without it.
    if (grid) {
        BoxWidth* width = nullptr;
        for (int i = 0; i < grid->count() && !width; ++i) width = dynamic_cast<BoxWidth*>(grid->itemAt(i));
        if (!width) {
            width = new BoxWidth;
            grid->addItem(width, grid->rowCount(), 0, 1, grid->columnCount());
        }
        width->changeSize(wide - margins.left() - margins.right(), 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
        grid->invalidate();
    }
    box.setText(shown);
    // The breaks are for the eye: a screen reader hears the text whole, a path unbroken,
    // and all of it, since no screen limits what is heard.
    if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) label->setAccessibleName(text);

    // Grown while open, it stays on its screen.
    if (box.isVisible()) {
        const QScreen* screen = box.screen();
        const QRect area = screen ? screen->availableGeometry() : QRect();
        const QRect frame = box.frameGeometry();
        if (area.isValid() && !area.contains(frame)) {
            const int x = qMax(area.left(), qMin(frame.left(), area.right() + 1 - frame.width()));
            const int y = qMax(area.top(), qMin(frame.top(), area.bottom() + 1 - frame.height()));
            box.move(x, y);
        }
    }
}

// Runs a message box over the game's front window and gives the keyboard back to the
// screen that was active before it, where one still shows: a keyboard player goes on
// where they were, with no click needed. The box follows the zoom and the contrast while
// it is open.
void runModal(QMessageBox& box, const QString& text) {
    const QPointer<QWidget> before = QApplication::activeWindow();
    addTitleBarWhereNeeded(&box);
    new DialogKeeper(&box);
    layOutMessageBox(box, text);
    const auto again = [&box, text] { layOutMessageBox(box, text); };
    QObject::connect(&Zoom::instance(), &Zoom::changed, &box, again);
    QObject::connect(&Contrast::instance(), &Contrast::changed, &box, again);
    setOwner(&box, frontWindow());
    box.exec();
    if (before && before->isVisible()) before->activateWindow();
}
}  // namespace

void QtPlatform::message(const QString& text) {
    QMessageBox box(QMessageBox::Information, QStringLiteral("Matfeud"), QString(), QMessageBox::Ok);
    // Text from a save file is shown, never acted on: no links, no pictures, no markup.
    box.setTextFormat(Qt::PlainText);
    box.setObjectName(QStringLiteral("MatfeudMessage"));
    runModal(box, fitForAMessageBox(text));
}

bool QtPlatform::question(const QString& text, const QString& accept, const QString& reject) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Matfeud"), QString(), QMessageBox::NoButton);
    box.setObjectName(QStringLiteral("MatfeudQuestion"));
    box.setTextFormat(Qt::PlainText);
    QPushButton* yes = box.addButton(accept, QMessageBox::AcceptRole);
    QPushButton* no = box.addButton(reject, QMessageBox::RejectRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(no);
    runModal(box, text);
    return box.clickedButton() == yes;
}

void QtPlatform::end() { QCoreApplication::exit(0); }

QByteArray QtPlatform::executableFolder() { return executableFolder_; }

QByteArray QtPlatform::dataFolder() { return dataFolder_; }

bool QtPlatform::executableFolderIsPlayers() { return executableFolderIsPlayers_; }

QByteArray QtPlatform::fixedSlotFolder() { return fixedFolder(); }

}  // namespace mf
