// The Qt plug-ins linked into the Windows programs (cmake/windows.cmake): a static Qt
// loads none at run time, so each is named here. The JPEG reader draws the pictures; the
// Windows platform plug-in opens the windows.
#include <QtPlugin>

Q_IMPORT_PLUGIN(QJpegPlugin)
Q_IMPORT_PLUGIN(QWindowsIntegrationPlugin)
