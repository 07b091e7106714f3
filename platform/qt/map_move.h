// What moving the map beneath the overlay needs of X11: the screen read
// back, F9 taken from every program while the map has the input, and the
// panel's prompt line heard when clicked.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QWidget>

#include <cstdint>
#include <functional>

#include "platform/events.h"
#include "platform/map_move_api.h"

namespace varnholt::qt {

// The primary monitor as the X server has it, other clients' windows
// included. Under a Wayland session Xwayland holds only X clients' pixels:
// native Wayland windows read as black, and the matcher refuses.
class ScreenReader final : public varnholt::ScreenReader {
public:
    bool ReadScreen(ScreenImage& image) override;
};

// A passive grab of the key on the root window, for each state of the lock
// modifiers, heard through the application's native event filter.
class Hotkey final : public varnholt::Hotkey, public QAbstractNativeEventFilter {
public:
    ~Hotkey() override { Release(); }
    bool Grab(std::int16_t keyCode, std::function<void()> pressed) override;
    void Release() override;
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;

private:
    std::uint8_t keycode_ = 0;  // X keycode held, 0 for none
    std::function<void()> pressed_;
};

// Label5_Click for a primary-button release on the label.
void ReportPromptClicks(QWidget& label5, Events& events);

}  // namespace varnholt::qt
