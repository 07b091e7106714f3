#include "platform/qt/overlay_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMoveEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <iterator>

namespace varnholt::qt {

namespace {

xcb_connection_t* Connection() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// Whether a window's own alpha reaches the screen: under Xwayland the
// Wayland compositor blends every window with an alpha channel, and on
// X11 a compositing manager (the owner of _NET_WM_CM_S0) does. The window
// manager's window opacity is the less sure way: weston and wlroots ignore
// it, and GNOME's mutter ignores it when it is set before the window is
// mapped. Without either, an alpha channel would show as dark pixels, so
// the overlay then stays an ordinary opaque window. The default screen is
// taken to be the first, as on every desktop of one X screen.
// The atoms the window's state needs are asked for in the same requests:
// each wait for a reply waits for the server to reach it, behind its other
// clients, so the questions go out together and the answers are read after.
OverlayWindow::XServerFacts AskXServer() {
    OverlayWindow::XServerFacts facts;
    xcb_connection_t* c = Connection();
    if (!c) return facts;
    const char* const names[] = {"_NET_WM_CM_S0", "_NET_WM_STATE", "_NET_WM_STATE_SKIP_TASKBAR",
                                 "_NET_WM_STATE_SKIP_PAGER", "_MOTIF_WM_HINTS"};
    constexpr char extension[] = "XWAYLAND";
    const xcb_query_extension_cookie_t xwayland =
        xcb_query_extension(c, static_cast<std::uint16_t>(std::strlen(extension)), extension);
    xcb_intern_atom_cookie_t cookies[std::size(names)];
    for (std::size_t i = 0; i < std::size(names); ++i)
        cookies[i] = xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(names[i])), names[i]);
    xcb_atom_t atoms[std::size(names)];
    for (std::size_t i = 0; i < std::size(names); ++i) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, cookies[i], nullptr);
        atoms[i] = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
        std::free(reply);
    }
    facts.state = atoms[1];
    facts.skipTaskbar = atoms[2];
    facts.skipPager = atoms[3];
    facts.motifHints = atoms[4];
    xcb_query_extension_reply_t* ext = xcb_query_extension_reply(c, xwayland, nullptr);
    facts.alphaReachesScreen = ext && ext->present;
    std::free(ext);
    if (facts.alphaReachesScreen) return facts;
    xcb_get_selection_owner_reply_t* owner =
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, atoms[0]), nullptr);
    facts.alphaReachesScreen = owner && owner->owner != XCB_WINDOW_NONE;
    std::free(owner);
    return facts;
}

}  // namespace

OverlayWindow::OverlayWindow(QSize clientSize)
    : TopLevel(Qt::Window | Qt::FramelessWindowHint),
      view_(new SurfaceView(this)),
      x11_(AskXServer()),
      ownAlpha_(x11_.alphaReachesScreen) {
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
    if (!c || x11_.state == XCB_ATOM_NONE) return;
    const auto window = static_cast<xcb_window_t>(winId());
    const xcb_atom_t states[] = {x11_.skipTaskbar, x11_.skipPager};
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, x11_.state, XCB_ATOM_ATOM, 32, 2, states);
    // The mapping of clicks holds only where the program put the overlay:
    // the window manager is asked to offer no move (nor resize or maximise)
    // of it. The Motif hints: flags (functions, decorations), functions
    // (minimise, close), decorations (none), input mode, status.
    if (x11_.motifHints != XCB_ATOM_NONE) {
        const std::uint32_t hints[] = {1 | 2, 8 | 32, 0, 0, 0};
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, x11_.motifHints, x11_.motifHints, 32, 5, hints);
    }
}

// Transient for the panel, which Qt sets only for dialogs and tools and
// clears for other windows as it maps them, so it is set again each time
// after. The window manager then raises the overlay with the panel and
// takes it along to another desktop; an ordinary window otherwise. It reads
// the property as it takes the window on and again when it changes, but
// only a parent it manages already counts. The overlay reaches the screen
// first at start-up, so it is told when the panel shows on the screen,
// which the window manager does once it manages it, and never points to a
// window the window manager does not know yet.
void OverlayWindow::SetOwner(QWidget& owner) { owner_ = &owner; }

bool OverlayWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Expose && owner_ && watched == owner_->windowHandle() &&
        owner_->windowHandle()->isExposed())
        SetTransientForOwner();
    return TopLevel::eventFilter(watched, event);
}

void OverlayWindow::MapAsked() {
    if (!owner_) return;
    owner_->winId();
    owner_->windowHandle()->installEventFilter(this);
    SetTransientForOwner();
}

void OverlayWindow::SetTransientForOwner() {
    xcb_connection_t* c = Connection();
    if (!c || !owner_ || !isVisible() || !owner_->windowHandle()->isExposed()) return;
    const auto owner = static_cast<xcb_window_t>(owner_->winId());
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(winId()), XCB_ATOM_WM_TRANSIENT_FOR,
                        XCB_ATOM_WINDOW, 32, 1, &owner);
}

// Moved anyway (by a window manager that ignores the hints, or another
// program), the overlay goes back at once. Once a place, so that a window
// manager that keeps it there, or a scaled screen's rounding, is not fought
// in a loop.
void OverlayWindow::moveEvent(QMoveEvent* event) {
    TopLevel::moveEvent(event);
    if (!Placed() || !isVisible() || pos() == *Placed() || putBackFrom_ == pos()) return;
    putBackFrom_ = pos();
    move(*Placed());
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
