/*
 * Speaks to the X server over Qt's own xcb connection, only when the platform in use is xcb: atoms
 * are interned by name, window properties are read with a blocking round trip, and the task-bar
 * state is appended to a window's list. The manager check runs once per process. The close filter
 * watches the client messages Qt receives before Qt acts on them. Built without xcb, the three
 * functions keep their promised answers: nothing done, true, no filter.
 */
#include "view/window_hints.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#endif

namespace mf {

#if QT_CONFIG(xcb)
namespace {
xcb_atom_t internAtom(xcb_connection_t* c, const char* name) {
    // Passing 0 as only_if_exists has the server create the atom when it is unknown, so
    // XCB_ATOM_NONE comes back only when the request fails.
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    xcb_atom_t atom = XCB_ATOM_NONE;
    if (reply) atom = reply->atom;
    std::free(reply);
    return atom;
}

// The game's X connection; none on other platforms (offscreen among them may offer the
// X11 interface without one).
xcb_connection_t* x11Connection() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// The EWMH check: a window manager names its check window on the root window, and the
// check window names itself (a manager that died leaves a stale root property).
xcb_window_t wmCheckWindow(xcb_connection_t* c, xcb_window_t of, xcb_atom_t check) {
    xcb_window_t found = XCB_NONE;
    if (xcb_get_property_reply_t* r =
            xcb_get_property_reply(c, xcb_get_property(c, 0, of, check, XCB_ATOM_WINDOW, 0, 1), nullptr)) {
        // The value length is in bytes, so 4 bytes at format 32 is exactly one window id; a
        // missing, mistyped or longer property gives XCB_NONE.
        if (r->format == 32 && xcb_get_property_value_length(r) == 4)
            found = *static_cast<xcb_window_t*>(xcb_get_property_value(r));
        std::free(r);
    }
    return found;
}
}  // namespace

void keepOutOfTaskBar(QWidget* w) {
    xcb_connection_t* c = x11Connection();
    if (!c) return;
    const xcb_atom_t state = internAtom(c, "_NET_WM_STATE");
    const xcb_atom_t skipTaskBar = internAtom(c, "_NET_WM_STATE_SKIP_TASKBAR");
    if (state == XCB_ATOM_NONE || skipTaskBar == XCB_ATOM_NONE) return;

    // Added to whatever the window holds; Qt adds its own states to these when it maps it.
    const auto window = static_cast<xcb_window_t>(w->winId());
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, state, XCB_ATOM_ATOM, 0, 1024), nullptr);
    bool held = false;
    if (reply && reply->format == 32) {
        const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
        const auto* end = atoms + xcb_get_property_value_length(reply) / 4;
        held = std::find(atoms, end, skipTaskBar) != end;
    }
    std::free(reply);
    // Appending only when the atom is absent keeps repeated calls, one before each show, from
    // piling up duplicates in the list.
    if (!held) xcb_change_property(c, XCB_PROP_MODE_APPEND, window, state, XCB_ATOM_ATOM, 32, 1, &skipTaskBar);
}

bool windowManagerMaximizes() {
    static const bool answer = [] {
        xcb_connection_t* c = x11Connection();
        // With no X connection there is no manager to ask, and those platforms size a maximized
        // window themselves.
        if (!c) return true;
        const xcb_atom_t check = internAtom(c, "_NET_SUPPORTING_WM_CHECK");
        if (check == XCB_ATOM_NONE) return false;
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        const xcb_window_t wm = wmCheckWindow(c, root, check);
        // The root's property must name a window whose own property names that same window; a
        // stale root property from a dead manager points elsewhere, or at nothing.
        return wm != XCB_NONE && wmCheckWindow(c, wm, check) == wm;
    }();
    return answer;
}
namespace {
class BlockedCloses : public QAbstractNativeEventFilter {
public:
    BlockedCloses(xcb_connection_t* c, std::function<void(QWindow*)> closed)
        : protocols_(internAtom(c, "WM_PROTOCOLS")),
          deleteWindow_(internAtom(c, "WM_DELETE_WINDOW")),
          closed_(std::move(closed)) {}

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        // The top bit marks an event sent by another client, as the manager's client messages are,
        // so it is masked off before comparing the type.
        if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE) return false;
        const auto* client = static_cast<const xcb_client_message_event_t*>(message);
        if (client->format != 32 || client->type != protocols_ || client->data.data32[0] != deleteWindow_) return false;
        const QWindow* modal = QGuiApplication::modalWindow();
        // Without a modal window Qt is not blocking anything, so this filter leaves the event
        // alone.
        if (!modal) return false;  // Qt delivers the close itself
        for (QWindow* w : QGuiApplication::topLevelWindows())
            if (w != modal && w->handle() && static_cast<xcb_window_t>(w->winId()) == client->window) closed_(w);
        // The event always goes on to Qt, so Qt's own handling of it is unchanged.
        return false;
    }

private:
    xcb_atom_t protocols_, deleteWindow_;
    std::function<void(QWindow*)> closed_;
};
}  // namespace

std::unique_ptr<QAbstractNativeEventFilter> watchBlockedCloses(std::function<void(QWindow*)> closed) {
    xcb_connection_t* c = x11Connection();
    if (!c) return nullptr;
    auto filter = std::make_unique<BlockedCloses>(c, std::move(closed));
    QCoreApplication::instance()->installNativeEventFilter(filter.get());
    return filter;
}
#else
void keepOutOfTaskBar(QWidget*) {}
bool windowManagerMaximizes() { return true; }
std::unique_ptr<QAbstractNativeEventFilter> watchBlockedCloses(std::function<void(QWindow*)>) { return nullptr; }
#endif

}  // namespace mf
