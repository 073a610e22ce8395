#include "view/qt_platform.h"

#include "view/placement.h"
#include "view/title_bar.h"
#include "view/view.h"
#include "view/window_hints.h"
#include "view/zoom.h"

#include <QApplication>
#include <QFile>
#include <QGridLayout>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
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
// Where the defined game keeps slots 2 and 3.
QByteArray classicFolder() { return QByteArrayLiteral("C:/matfeud"); }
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
QByteArray classicFolder() { return {}; }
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
    // A box wraps at spaces; a longer run than this would set its width.
    constexpr qsizetype kLongestRun = 120;
    // About a dozen lines at the width Qt gives a message box: readable, and within any screen.
    constexpr qsizetype kLongestText = 1200;
    QString out;
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = start;
        while (end < text.size() && !text[end].isSpace()) ++end;
        out += cutMiddle(text.sliced(start, end - start), kLongestRun * 2 / 3, kLongestRun / 3);
        while (end < text.size() && text[end].isSpace()) out += text[end++];
        start = end;
    }
    return cutMiddle(out, kLongestText * 2 / 3, kLongestText / 3);
}

namespace {
// At the player's zoom: the text, the buttons and the icon grow with the screens. At any
// zoom the box is wide enough for its title, "Matfeud", beside a title bar's buttons.
void fitToZoom(QMessageBox& box) {
    constexpr int kTitleBarWidth = 240;  // an icon, the title and three buttons, at 100%
    if (zoomFactor() != 1.0) {
        QFont font = box.font();
        font.setPointSizeF(font.pointSizeF() * zoomFactor());
        box.setFont(font);
        const QStyle::StandardPixmap icons[] = {QStyle::SP_MessageBoxInformation, QStyle::SP_MessageBoxQuestion};
        const int side = zoomed(box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box));
        const QIcon icon = box.style()->standardIcon(icons[box.icon() == QMessageBox::Question ? 1 : 0], nullptr, &box);
        // An icon drawn at a few sizes gives none larger than its largest: that one is scaled.
        const qreal ratio = box.devicePixelRatio();
        QPixmap pixmap = icon.pixmap(QSize(side, side), ratio)
                             .scaled(QSize(side, side) * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        pixmap.setDevicePixelRatio(ratio);
        box.setIconPixmap(pixmap);
        for (QAbstractButton* b : box.buttons()) b->setIconSize(b->iconSize() * zoomFactor());
    }
    // A message box sets its own fixed size from its layout: only the layout can widen it.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(zoomed(kTitleBarWidth), 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(),
                      0, 1, grid->columnCount());
}

// Runs a message box over the game's front window and gives the keyboard back to the
// screen that was active before it, where one still shows: a keyboard player goes on
// where they were, with no click needed.
void runModal(QMessageBox& box) {
    const QPointer<QWidget> before = QApplication::activeWindow();
    addTitleBarWhereNeeded(&box);
    keepFixedSize(&box);
    fitToZoom(box);
    setOwner(&box, frontWindow());
    box.exec();
    if (before && before->isVisible()) before->activateWindow();
}
}  // namespace

void QtPlatform::message(const QString& text) {
    QMessageBox box(QMessageBox::Information, QStringLiteral("Matfeud"), fitForAMessageBox(text), QMessageBox::Ok);
    // Text from a save file is shown, never acted on: no links, no pictures, no markup.
    box.setTextFormat(Qt::PlainText);
    box.setObjectName(QStringLiteral("MatfeudMessage"));
    runModal(box);
}

bool QtPlatform::question(const QString& text, const QString& accept, const QString& reject) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Matfeud"), text, QMessageBox::NoButton);
    box.setObjectName(QStringLiteral("MatfeudQuestion"));
    box.setTextFormat(Qt::PlainText);
    QPushButton* yes = box.addButton(accept, QMessageBox::AcceptRole);
    QPushButton* no = box.addButton(reject, QMessageBox::RejectRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(no);
    runModal(box);
    return box.clickedButton() == yes;
}

void QtPlatform::end() { QCoreApplication::exit(0); }

QByteArray QtPlatform::executableFolder() { return executableFolder_; }

QByteArray QtPlatform::dataFolder() { return dataFolder_; }

bool QtPlatform::executableFolderIsPlayers() { return executableFolderIsPlayers_; }

QByteArray QtPlatform::classicSlotFolder() { return classicFolder(); }

}  // namespace mf
