// Builds both windows with their controls as designed, hidden, and hands
// the core the references it works through.
#pragma once

#include <memory>

#include "platform/platform.h"
#include "platform/win32/controls.h"
#include "platform/win32/fonts.h"
#include "platform/win32/loupe_window.h"
#include "platform/win32/map_move.h"
#include "platform/win32/overlay_window.h"
#include "platform/win32/panel_window.h"

namespace varnholt::win32 {

class Forms {
public:
    Forms(HINSTANCE instance, const Fonts& fonts, Desktop& desktop);
    Forms(const Forms&) = delete;
    Forms& operator=(const Forms&) = delete;

    // Events reach the core from here on.
    void Connect(Events& events);
    varnholt::Platform& Platform() { return *platform_; }
    // While start-up shows and places the windows: the overlay held. The
    // panel is not: start-up shows it already in place, so that the entry
    // box can take the focus in a window on the screen.
    void HoldShowing() { Form2->HoldShowing(); }
    void ReleaseShowing() { Form2->ReleaseShowing(); }

    // Each control's object goes before its window, which goes with its parent.
    std::unique_ptr<PanelWindow> Form1;
    std::unique_ptr<Win32Container> Picture1;
    std::unique_ptr<Win32Label> Label1, Label2, Label3, Label4, Label5, Label6;
    std::unique_ptr<Win32EntryBox> Text1;
    std::unique_ptr<Win32DropDown> Combo1;
    std::unique_ptr<Win32Button> Command1, Command2, Command3, Command4, Command5;
    std::unique_ptr<OverlayWindow> Form2;
    std::unique_ptr<Win32Label> OverlayLabel1;
    // Owned by the overlay's window, so it goes before it.
    std::unique_ptr<LoupeWindow> loupe;
    ScreenReader screen;
    std::unique_ptr<Hotkey> hotkey;

private:
    std::unique_ptr<varnholt::Platform> platform_;
};

}  // namespace varnholt::win32
