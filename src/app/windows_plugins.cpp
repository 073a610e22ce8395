// The Qt plug-in linked into the Windows programs (cmake/windows.cmake): a static Qt loads
// none at run time, so it is named here. The Windows platform plug-in opens the windows.
#include <QtPlugin>

Q_IMPORT_PLUGIN(QWindowsIntegrationPlugin)
