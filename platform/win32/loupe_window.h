// The loupe's window on Windows, over the one read of the screen.
#pragma once

#include <vector>

#include "platform/loupe_api.h"
#include "platform/win32/message_handler.h"
#include "platform/win32/screen_capture.h"
#include "platform/win32/surface.h"

namespace varnholt::win32 {

class LoupeWindow final : public Loupe, private MessageHandler {
public:
    // Owned by the overlay: above it, and no higher. `marks` is the
    // overlay's surface, drawn over a capture that leaves the overlay out.
    LoupeWindow(HINSTANCE instance, HWND overlay, const DibSurface& marks);
    ~LoupeWindow();

    void Capture(ScreenImage& image) override;
    void Show(ScreenPoint place, const ScreenImage& picture) override;
    void Hide() override;

    HWND Handle() const { return hwnd_; }
    // Whether the desktop leaves the overlay out of the capture.
    bool LeavesOverlayOut() const { return excluding_; }

private:
    LRESULT OnMessage(HWND, UINT, WPARAM, LPARAM) override;
    void Create();
    void ExcludeOverlay(bool exclude);
    // Reports the pointer's leaving the overlay (as WM_MOUSELEAVE to it).
    void WatchPointer(bool watch);

    HINSTANCE instance_;
    HWND hwnd_ = nullptr;
    HWND overlay_;
    const DibSurface& marks_;
    // SetWindowDisplayAffinity, where user32 has it (Windows 7 on).
    BOOL(WINAPI* setAffinity_)(HWND, DWORD) = nullptr;
    bool excluding_ = false;
    // The thread that holds the pointer's hook while the loupe shows; made
    // at the first showing, it waits unhooked while the loupe is hidden.
    HANDLE watchThread_ = nullptr;
    DWORD watchThreadId_ = 0;
    HANDLE watchAnswered_ = nullptr;
    bool watching_ = false;
    ScreenCapture capture_;
    std::vector<std::uint32_t> picture_;
    int pictureWidth_ = 0, pictureHeight_ = 0;
};

}  // namespace varnholt::win32
