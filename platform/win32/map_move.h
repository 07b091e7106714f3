// What moving the map beneath the overlay needs of Windows: the screen read
// back, F9 held with RegisterHotKey while the map has the input, and the
// panel's prompt line heard when clicked.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/events.h"
#include "platform/map_move_api.h"
#include "platform/win32/controls.h"
#include "platform/win32/message_handler.h"

namespace varnholt::win32 {

// The primary monitor through the screen's DC, the overlay included.
class ScreenReader final : public varnholt::ScreenReader {
public:
    bool ReadScreen(ScreenImage& image) override;
};

// The key's WM_HOTKEY comes to a message-only window of its own: a message
// posted to a window is dispatched by every loop, a modal one's (a menu's,
// a move's) included, where one posted to the thread alone would be lost.
class Hotkey final : public varnholt::Hotkey, private MessageHandler {
public:
    explicit Hotkey(HINSTANCE instance) : instance_(instance) {}
    ~Hotkey() override;
    bool Grab(std::int16_t keyCode, std::function<void()> pressed) override;
    void Release() override;

    HWND Handle() const { return hwnd_; }

private:
    LRESULT OnMessage(HWND, UINT, WPARAM, LPARAM) override;

    HINSTANCE instance_;
    HWND hwnd_ = nullptr;
    bool held_ = false;
    std::function<void()> pressed_;
};

// Label5_Click for a click on the label.
void ReportPromptClicks(Win32Label& label5, Events& events);

}  // namespace varnholt::win32
