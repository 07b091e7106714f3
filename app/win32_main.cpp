// The Windows program: the Win32 desktop with the core on it.
#include "panel/start_up.h"
#include "panel/program.h"
#include "platform/win32/desktop.h"
#include "platform/win32/fonts.h"
#include "platform/win32/loupe_window.h"
#include "platform/win32/overlay_window.h"
#include "platform/win32/panel_window.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    varnholt::win32::Win32Desktop desktop;
    // Before any window exists: a second instance shows nothing at all.
    if (varnholt::EndIfAnotherInstance(desktop)) return 0;

    INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&icc);

    varnholt::win32::Fonts fonts;
    // Both made hidden; start-up places and shows them. The overlay belongs
    // to the panel, so it has no entry of its own in the window list.
    varnholt::win32::PanelWindow panel(instance, fonts);
    varnholt::win32::OverlayWindow overlay(instance, fonts, panel.Handle());
    varnholt::win32::LoupeWindow loupe(instance, overlay.Handle(), overlay.Surface());
    varnholt::Platform ui{panel.Controls(), overlay.Controls(), desktop, &loupe};
    varnholt::Program program(ui);
    overlay.Connect(program);
    panel.Connect(program);
    // Start-up shows the overlay before it places and sizes it; mapped only
    // now, its first frame on the screen is its final one. The panel is not
    // held: start-up shows it already in place, so that the entry box can
    // take the focus in a window on the screen.
    overlay.HoldShowing();
    program.Form1_Load();
    overlay.ReleaseShowing();

    MSG msg{};
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (panel.TakeKey(msg)) continue;
        // Tab and Shift+Tab move the focus through the panel's controls.
        if (IsDialogMessageW(panel.Handle(), &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return static_cast<int>(msg.wParam);
}
