// The floor for the program's start-up: two empty windows of the program's
// sizes and styles, the panel with a title bar above the borderless overlay,
// and a message loop. Closing the first window ends it.
//
// Built a second time with VARNHOLT_BLANK_LABEL: the same plus one Japanese
// label, the overlay's prompt in the overlay's font, chosen and made as the
// program does. The difference between the two is the price of showing
// Japanese text at all; what the program costs beyond the second is its own.
#ifdef VARNHOLT_BLANK_LABEL
#include "platform/win32/fonts.h"
#endif
#include <windows.h>

namespace {

LRESULT CALLBACK PanelProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    if (m == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(w, m, wp, lp);
}

int Pixels(double twips) { return static_cast<int>(twips / 15 + 0.5); }

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    WNDCLASSW panelClass{};
    panelClass.lpfnWndProc = PanelProc;
    panelClass.hInstance = instance;
    panelClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    panelClass.hbrBackground = CreateSolidBrush(RGB(0, 0, 255));
    panelClass.lpszClassName = L"BlankPanel";
    RegisterClassW(&panelClass);
    WNDCLASSW overlayClass = panelClass;
    overlayClass.lpfnWndProc = DefWindowProcW;
    overlayClass.hbrBackground = CreateSolidBrush(RGB(192, 255, 255));
    overlayClass.lpszClassName = L"BlankOverlay";
    RegisterClassW(&overlayClass);

    const double screenW = GetSystemMetrics(SM_CXSCREEN) * 15.0, screenH = GetSystemMetrics(SM_CYSCREEN) * 15.0;
    const DWORD panelStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    RECT panel{0, 0, Pixels(screenW - 500), Pixels(1005)};
    AdjustWindowRectEx(&panel, panelStyle, FALSE, 0);
    HWND overlay = CreateWindowExW(0, L"BlankOverlay", L"", WS_POPUP | WS_BORDER, Pixels(250), Pixels(1970),
                                   Pixels(screenW - 500), Pixels(screenH - 2500), nullptr, nullptr, instance, nullptr);
    HWND main = CreateWindowExW(0, L"BlankPanel", L"Blank", panelStyle, Pixels(250), Pixels(500),
                                Pixels(screenW - 500), panel.bottom - panel.top, nullptr, nullptr, instance, nullptr);
#ifdef VARNHOLT_BLANK_LABEL
    HWND label = CreateWindowExW(0, L"STATIC", L"地図上のスケールの両端をクリックしてください",
                                 WS_CHILD | WS_VISIBLE | SS_CENTER | SS_NOPREFIX, 0, 160, Pixels(screenW - 500), 113,
                                 overlay, nullptr, instance, nullptr);
    HFONT font = varnholt::win32::CreateJapaneseFont(36.0f, true, false);
    SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
#endif
    ShowWindow(overlay, SW_SHOW);
    ShowWindow(main, SW_SHOW);

    MSG msg{};
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}
