/*
 * Reads the primary screen, holds a function key for the whole X display, and reports clicks on a
 * label. For the key, Grab turns the key code into a keysym and then a keycode, asks the X server
 * for it, and installs the Hotkey as a native event filter, which runs the stored callback on each
 * matching press until Release undoes it all. A nonzero keycode_ marks a grab as held, and both
 * Release and the filter go by it.
 */
#include "platform/qt/map_move.h"

#include "platform/qt/loupe_window.h"
#include "platform/qt/screen_capture.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>

#include <xcb/xcb.h>

#include <cstdlib>
#include <utility>

namespace varnholt::qt {

namespace {

// The connection is Qt's own, so it must not be closed here. It is null when Qt does not run on
// X11, and Grab then fails.
xcb_connection_t* Connection() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t Root(xcb_connection_t* c) { return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root; }

// Windows' virtual-key codes of the keys the core grabs, as X keysyms.
std::uint32_t KeysymOf(std::int16_t vk) {
    // F9 is 0x78, 8 past F1, and gives 0xFFC6. Any other key gives 0, which Grab refuses.
    if (vk >= 0x70 && vk <= 0x7B) return 0xFFBEu + static_cast<std::uint32_t>(vk - 0x70);  // F1..F12
    return 0;
}

// Keycodes depend on the keyboard, so the server's table is searched: one row for each keycode
// from min_keycode, each with keysyms_per_keycode entries. With first at 8, a match in row 67
// gives keycode 75. X keycodes start at 8, which leaves 0 free for "not found".
std::uint8_t KeycodeOf(xcb_connection_t* c, std::uint32_t keysym) {
    const xcb_setup_t* setup = xcb_get_setup(c);
    const std::uint8_t first = setup->min_keycode;
    const int count = setup->max_keycode - first + 1;
    xcb_get_keyboard_mapping_reply_t* map =
        xcb_get_keyboard_mapping_reply(c, xcb_get_keyboard_mapping(c, first, static_cast<std::uint8_t>(count)), nullptr);
    if (!map) return 0;
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map);
    std::uint8_t found = 0;
    for (int k = 0; k < count && !found; ++k)
        for (int i = 0; i < map->keysyms_per_keycode; ++i)
            if (syms[k * map->keysyms_per_keycode + i] == keysym) {
                found = static_cast<std::uint8_t>(first + k);
                break;
            }
    // The reply is the caller's to free, and syms points into it, so this comes after the search.
    std::free(map);
    return found;
}

// Caps Lock and Num Lock must not stop the key from being heard.
constexpr std::uint16_t LockStates[] = {0, XCB_MOD_MASK_LOCK, XCB_MOD_MASK_2, XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2};

// A child of the label, so it is deleted with it; the Events object must outlive both. The filter
// returns false to let the label still handle the release.
class PromptClicks final : public QObject {
public:
    PromptClicks(QWidget& label, Events& events) : QObject(&label), events_(events) {
        label.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            events_.Label5_Click();
        return false;
    }

private:
    Events& events_;
};

}  // namespace

bool ScreenReader::ReadScreen(ScreenImage& image) {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen || !LoupeCanReadScreen()) return false;
    const QRect whole = screen->geometry();
    image.origin = {0, 0};
    image.width = whole.width();
    image.height = whole.height();
    CaptureScreen(image);
    return true;
}

bool Hotkey::Grab(std::int16_t keyCode, std::function<void()> pressed) {
    // Drops an earlier grab first, so when this call fails no key is held at all.
    Release();
    xcb_connection_t* c = Connection();
    const std::uint32_t keysym = KeysymOf(keyCode);
    if (!c || !keysym) return false;
    const std::uint8_t keycode = KeycodeOf(c, keysym);
    if (!keycode) return false;
    // Checked: a grab another client holds comes back as an access error.
    for (std::uint16_t mods : LockStates) {
        xcb_generic_error_t* error = xcb_request_check(
            c, xcb_grab_key_checked(c, 1, Root(c), mods, keycode, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
        if (error) {
            std::free(error);
            // Some lock states may have been grabbed before the one that failed. All are given
            // back, as ungrabbing one that is not held does no harm.
            for (std::uint16_t m : LockStates) xcb_ungrab_key(c, keycode, Root(c), m);
            xcb_flush(c);
            return false;
        }
    }
    keycode_ = keycode;
    pressed_ = std::move(pressed);
    QCoreApplication::instance()->installNativeEventFilter(this);
    return true;
}

void Hotkey::Release() {
    if (!keycode_) return;
    if (xcb_connection_t* c = Connection()) {
        for (std::uint16_t m : LockStates) xcb_ungrab_key(c, keycode_, Root(c), m);
        // Without the flush the requests could wait in xcb's buffer while the key stays taken from
        // other programs.
        xcb_flush(c);
    }
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeNativeEventFilter(this);
    keycode_ = 0;
    pressed_ = nullptr;
}

bool Hotkey::nativeEventFilter(const QByteArray& type, void* message, qintptr*) {
    if (type != "xcb_generic_event_t" || !keycode_) return false;
    const auto* e = static_cast<const xcb_generic_event_t*>(message);
    // The top bit only marks events sent by another client, so it is masked off before the type is
    // compared.
    if ((e->response_type & 0x7F) != XCB_KEY_PRESS) return false;
    if (reinterpret_cast<const xcb_key_press_event_t*>(e)->detail != keycode_) return false;
    // The handler releases the grab, and this filter with it.
    std::function<void()> pressed = pressed_;
    if (pressed) pressed();
    return true;
}

void ReportPromptClicks(QWidget& label5, Events& events) { new PromptClicks(label5, events); }

}  // namespace varnholt::qt
