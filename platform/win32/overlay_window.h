// The overlay, Form2: a borderless popup with a one-pixel frame that shows
// its retained surface, and its prompt label on top of the marks.
#pragma once

#include <memory>

#include "platform/win32/controls.h"
#include "platform/win32/dib_surface.h"
#include "platform/win32/fonts.h"

namespace varnholt::win32 {

class OverlayWindow final : public TopLevelWindow {
public:
    OverlayWindow(HINSTANCE instance, const Fonts& fonts);
    ~OverlayWindow() override;
    OverlayWindow(const OverlayWindow&) = delete;
    OverlayWindow& operator=(const OverlayWindow&) = delete;

    void Attach(Events& events) { events_ = &events; }
    varnholt::Overlay Controls() { return {*this, *label1_, surface_}; }

    DibSurface& Surface() { return surface_; }
    Win32Label& Label1() { return *label1_; }
    // What the window shows: the surface with the prompt over it, as painted.
    void PaintClient(HDC dc, const RECT& area);

private:
    static LRESULT CALLBACK OverlayProc(HWND, UINT, WPARAM, LPARAM);
    static LRESULT CALLBACK PromptProc(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);
    LRESULT OnMessage(UINT, WPARAM, LPARAM);
    void PaintPrompt(HDC dc);
    void OnDrawn(const RECT& r);
    bool OverOwnSurface(POINT client) const;

    const Fonts& fonts_;
    Events* events_ = nullptr;
    DibSurface surface_;
    HWND prompt_ = nullptr;
    std::unique_ptr<Win32Label> label1_;
    bool pressed_ = false;
    // Pixels drawn since the last repaint was asked for.
    RECT dirty_{};
    bool flushPosted_ = false;
};

}  // namespace varnholt::win32
