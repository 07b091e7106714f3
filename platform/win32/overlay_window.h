// The overlay, Form2: a borderless popup with a one-pixel frame that shows
// its retained surface, and its prompt label on top of the marks. It is
// owned by the panel: no entry of its own in the window list, and it goes
// and comes with the panel.
#pragma once

#include <memory>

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
    varnholt::Overlay Controls() { return {*this, *label1_, surface_}; }

    // For tests: the surface and the prompt as this backend's own types.
    DibSurface& Surface() { return surface_; }
    Win32Label& Label1() { return *label1_; }

private:
    LRESULT OnMessage(HWND, UINT, WPARAM, LPARAM) override;
    LRESULT OnPromptMessage(HWND, UINT, WPARAM, LPARAM);
    void PaintPrompt(HDC dc);
    void ReportMouse(void (Events::*handler)(std::int16_t, std::int16_t, ScreenPoint), UINT msg, LPARAM lp);

    const Fonts& fonts_;
    Events* events_ = nullptr;
    DibSurface surface_;
    HWND prompt_ = nullptr;
    std::unique_ptr<Win32Label> label1_;
};

}  // namespace varnholt::win32
