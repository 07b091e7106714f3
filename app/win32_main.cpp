// The Windows program: the Win32 desktop with the core on it.
#include "panel/start_up.h"
#include "panel/program.h"
#include "platform/win32/desktop.h"
#include "platform/win32/fonts.h"
#include "platform/win32/forms.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    varnholt::win32::Win32Desktop desktop;
    // Before any window exists: a second instance shows nothing at all.
    if (varnholt::EndIfAnotherInstance(desktop)) return 0;

    INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&icc);

    varnholt::win32::Fonts fonts;
    // Both made hidden; start-up places and shows them.
    varnholt::win32::Forms forms(instance, fonts, desktop);
    varnholt::Program program(forms.Platform());
    forms.Connect(program);
    // Start-up shows the overlay before it places and sizes it; mapped only
    // now, its first frame on the screen is its final one.
    forms.HoldShowing();
    program.Form1_Load();
    forms.ReleaseShowing();

    HWND panel = forms.Form1->Handle();
    MSG msg{};
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (forms.Form1->TakeKey(msg)) continue;
        // Tab and Shift+Tab move the focus through the panel's controls.
        if (IsDialogMessageW(panel, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return static_cast<int>(msg.wParam);
}
