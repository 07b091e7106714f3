// The Windows program: the Win32 desktop with the core on it.
#include "platform/win32/win.h"

#include "panel/start_up.h"
#include "panel/program.h"
#include "platform/win32/desktop.h"
#include "platform/win32/fonts.h"
#include "platform/win32/overlay_window.h"
#include "platform/win32/panel_window.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    varnholt::win32::Win32Desktop desktop;
    // Before any window exists: a second instance shows nothing at all.
    if (varnholt::EndIfAnotherInstance(desktop)) return 0;

    INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&icc);

    varnholt::win32::Fonts fonts;
    // Both made hidden; start-up places and shows them.
    varnholt::win32::OverlayWindow overlay(instance, fonts);
    varnholt::win32::PanelWindow panel(instance, fonts);
    varnholt::Platform ui{panel.Controls(), overlay.Controls(), desktop};
    varnholt::Program program(ui);
    overlay.Attach(program);
    panel.Attach(program);
    program.Form1_Load();

    MSG msg{};
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        // Tab and Shift+Tab move the focus through the panel's controls.
        if (IsDialogMessageW(panel.Handle(), &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return static_cast<int>(msg.wParam);
}
