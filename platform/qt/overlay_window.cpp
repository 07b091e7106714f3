#include "platform/qt/overlay_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QResizeEvent>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace varnholt::qt {

namespace {

xcb_connection_t* Connection() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

bool HasExtension(xcb_connection_t* c, const char* name) {
    xcb_query_extension_reply_t* reply = xcb_query_extension_reply(
        c, xcb_query_extension(c, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    const bool present = reply && reply->present;
    std::free(reply);
    return present;
}

// Whether a window's own alpha reaches the screen: under Xwayland the
// Wayland compositor blends every window with an alpha channel, and on
// X11 a compositing manager (the owner of _NET_WM_CM_S0) does. The window
// manager's window opacity is the less sure way: weston and wlroots ignore
// it, and GNOME's mutter ignores it when it is set before the window is
// mapped. Without either, an alpha channel would show as dark pixels, so
// the overlay then stays an ordinary opaque window. The default screen is
// taken to be the first, as on every desktop of one X screen.
bool AlphaReachesScreen() {
    xcb_connection_t* c = Connection();
    if (!c) return false;
    if (HasExtension(c, "XWAYLAND")) return true;
    xcb_get_selection_owner_reply_t* reply =
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, Atom(c, "_NET_WM_CM_S0")), nullptr);
    const bool owned = reply && reply->owner != XCB_WINDOW_NONE;
    std::free(reply);
    return owned;
}

}  // namespace

OverlayWindow::OverlayWindow(QSize clientSize)
    : TopLevel(Qt::Window | Qt::FramelessWindowHint), view_(new SurfaceView(this)), ownAlpha_(AlphaReachesScreen()) {
    // Chosen before the window exists: its visual has the alpha channel.
    if (ownAlpha_) setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(clientSize + QSize(2, 2));
    view_->setGeometry(QRect(QPoint(1, 1), clientSize));
}

void OverlayWindow::ShowOpacity(std::uint8_t alpha) {
    if (!ownAlpha_) {
        TopLevel::ShowOpacity(alpha);
        return;
    }
    alpha_ = alpha;
    view_->SetAlpha(alpha);
    for (LabelControl* label : view_->findChildren<LabelControl*>()) label->SetAlpha(alpha);
    update();
}

// The one-pixel frame; the surface and its prompt draw the rest. Opaque,
// the frame is the window's own background fill.
void OverlayWindow::paintEvent(QPaintEvent* event) {
    TopLevel::paintEvent(event);
    if (!ownAlpha_) return;
    QColor frame = palette().color(QPalette::Window);
    frame.setAlpha(alpha_);
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(rect(), frame);
}

// The overlay is a part of the panel's program, not a document: no entry
// of its own in the task bar or the pager, which also keeps the user from
// minimising it on its own from there. An ordinary window otherwise: not a
// tool window (which desktops keep above others or hide with the program's
// focus), not kept above. The window manager reads the state as the window
// is mapped, and Qt keeps the atoms it does not set itself.
void OverlayWindow::AboutToMap() {
    xcb_connection_t* c = Connection();
    if (!c) return;
    const xcb_atom_t states[] = {Atom(c, "_NET_WM_STATE_SKIP_TASKBAR"), Atom(c, "_NET_WM_STATE_SKIP_PAGER")};
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(winId()), Atom(c, "_NET_WM_STATE"),
                        XCB_ATOM_ATOM, 32, 2, states);
}

// Resize events of a hidden window wait for its show; the view follows
// the window at once.
void OverlayWindow::resizeEvent(QResizeEvent* event) {
    TopLevel::resizeEvent(event);
    view_->setGeometry(rect().adjusted(1, 1, -1, -1));
}

void OverlayWindow::Close() {
    closingByProgram_ = true;
    TopLevel::Close();
    closingByProgram_ = false;
}

void OverlayWindow::closeEvent(QCloseEvent* event) {
    if (!closingByProgram_ && events_ && events_->Form2_QueryUnload()) {
        event->ignore();
        return;
    }
    event->accept();
}

}  // namespace varnholt::qt
