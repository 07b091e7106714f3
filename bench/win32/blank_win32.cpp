// The floor for the program's start-up: two empty windows of the program's
// sizes and styles, the panel with a title bar above the borderless overlay,
// and a message loop. Closing the first window ends it.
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
    ShowWindow(overlay, SW_SHOW);
    ShowWindow(main, SW_SHOW);

    MSG msg{};
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}
