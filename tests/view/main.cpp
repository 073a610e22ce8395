// View tests run on Qt's offscreen platform: real widgets, no display.
#include "view/view.h"

#include <QApplication>
#include <QtGlobal>

#include <gtest/gtest.h>

namespace {
// The offscreen platform cannot raise windows and says so on every show.
void quietOffscreen(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.contains(QLatin1String("does not support raise()"))) return;
    if (message.contains(QLatin1String("does not support propagateSizeHints()"))) return;
    qt_message_output(type, context, message);
}
}  // namespace

int main(int argc, char* argv[]) {
    qInstallMessageHandler(quietOffscreen);
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    mf::prepareApplication();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
