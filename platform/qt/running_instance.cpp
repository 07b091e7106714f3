// The instance that runs already, brought to the front by a second start.
#include "platform/qt/desktop.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace varnholt::qt {

namespace {

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

std::vector<std::uint32_t> Values(xcb_connection_t* c, xcb_get_property_cookie_t cookie) {
    std::vector<std::uint32_t> values;
    if (xcb_get_property_reply_t* reply = xcb_get_property_reply(c, cookie, nullptr)) {
        if (reply->format == 32) {
            const auto* v = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
            values.assign(v, v + xcb_get_property_value_length(reply) / 4);
        }
        std::free(reply);
    }
    return values;
}

// The panel of the process: of its windows the window manager manages, the
// one that is transient for none (the overlay is for the panel).
xcb_window_t PanelOf(xcb_connection_t* c, xcb_window_t root, std::uint32_t pid) {
    const xcb_atom_t clients = Atom(c, "_NET_CLIENT_LIST"), wmPid = Atom(c, "_NET_WM_PID");
    if (clients == XCB_ATOM_NONE || wmPid == XCB_ATOM_NONE) return XCB_WINDOW_NONE;
    const std::vector<std::uint32_t> windows =
        Values(c, xcb_get_property(c, 0, root, clients, XCB_ATOM_WINDOW, 0, 4096));
    // Asked all at once: each answer waits for the server to get to it.
    std::vector<xcb_get_property_cookie_t> pids, transients;
    for (std::uint32_t w : windows) {
        pids.push_back(xcb_get_property(c, 0, w, wmPid, XCB_ATOM_CARDINAL, 0, 1));
        transients.push_back(xcb_get_property(c, 0, w, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 0, 1));
    }
    xcb_window_t panel = XCB_WINDOW_NONE;
    for (std::size_t i = 0; i < windows.size(); ++i) {
        const bool ours = Values(c, pids[i]) == std::vector<std::uint32_t>{pid};
        const bool transient = !Values(c, transients[i]).empty();
        if (ours && !transient && panel == XCB_WINDOW_NONE) panel = windows[i];
    }
    return panel;
}

}  // namespace

// Asked of the window manager as a task bar asks it on the user's click:
// it restores the panel if minimised, switches to its desktop and raises
// it with the overlay; the running program shows the overlay again as the
// panel is restored. The source is the user's, so that focus-stealing
// prevention does not keep it behind.
void Desktop::ShowRunningInstance() {
    qint64 pid = 0;
    QString host, app;
    if (!lock_ || !lock_->getLockInfo(&pid, &host, &app) || pid <= 0) return;
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c) return;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const xcb_window_t panel = PanelOf(c, root, static_cast<std::uint32_t>(pid));
    const xcb_atom_t active = Atom(c, "_NET_ACTIVE_WINDOW");
    if (panel == XCB_WINDOW_NONE || active == XCB_ATOM_NONE) return;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = panel;
    message.type = active;
    message.data.data32[0] = 2;  // a request on the user's behalf
    message.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    // The program ends right after, before its event loop would send it.
    xcb_flush(c);
}

}  // namespace varnholt::qt
