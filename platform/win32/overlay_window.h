// The overlay, Form2: a borderless popup with a one-pixel frame that shows
// its retained surface, and its prompt label (forms.cpp makes it) on top of
// the marks. It is owned by the panel: no entry of its own in the window
// list, and it goes and comes with the panel.
#pragma once

#include "platform/win32/controls.h"
#include "platform/win32/fonts.h"
#include "platform/win32/message_handler.h"
#include "platform/win32/surface.h"

namespace varnholt::win32 {

class OverlayWindow final : public TopLevelWindow, private MessageHandler {
public:
    OverlayWindow(HINSTANCE instance, const Fonts& fonts, HWND owner = nullptr);
    ~OverlayWindow() override;

    // Events reach the core once it exists; before that they are dropped.
    void Connect(Events& events) { events_ = &events; }
    DibSurface& Surface() { return surface_; }
    // The prompt, a child of the overlay, shows its letters on the marks.
    void LayOnMarks(Win32Label& prompt);

private:
    LRESULT OnMessage(HWND, UINT, WPARAM, LPARAM) override;
    void PaintPrompt(const Win32Label& prompt, HDC dc);
    void ReportMouse(void (Events::*handler)(std::int16_t, std::int16_t, ScreenPoint), UINT msg, LPARAM lp);

    const Fonts& fonts_;
    Events* events_ = nullptr;
    DibSurface surface_;
};

}  // namespace varnholt::win32
