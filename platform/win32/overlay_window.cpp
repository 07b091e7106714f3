#include "platform/win32/overlay_window.h"

#include <algorithm>

#include "platform/win32/control_ids.h"
#include "platform/win32/desktop.h"
#include "platform/win32/input.h"
#include "platform/win32/units.h"

namespace varnholt::win32 {

namespace {

const int DesignClientWidth = DeviceOf(design::OverlayClientWidth);
const int DesignClientHeight = DeviceOf(design::OverlayClientHeight);
constexpr DWORD OverlayStyle = WS_POPUP | WS_BORDER | WS_CLIPCHILDREN;

}  // namespace

OverlayWindow::OverlayWindow(HINSTANCE instance, const Fonts& fonts, HWND owner)
    // As large as the screen from the start: start-up makes the window
    // nearly that large, and the surface need not be copied on the way.
    : fonts_(fonts),
      surface_(std::max(DesignClientWidth, GetSystemMetrics(SM_CXSCREEN)),
               std::max(DesignClientHeight, GetSystemMetrics(SM_CYSCREEN))) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = Procedure;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    wc.hbrBackground = nullptr;  // the surface paints every pixel
    wc.lpszClassName = OverlayClass;
    RegisterClassExW(&wc);

    RECT outer{0, 0, DesignClientWidth, DesignClientHeight};
    AdjustWindowRectEx(&outer, OverlayStyle, FALSE, 0);
    CreateWindowExW(0, OverlayClass, L"", OverlayStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                    outer.right - outer.left, outer.bottom - outer.top, owner, nullptr, instance,
                    static_cast<MessageHandler*>(this));
    SetAccessibleName(hwnd_, design::OverlayName);
    surface_.ShowIn(hwnd_);
}

OverlayWindow::~OverlayWindow() {
    surface_.ShowIn(nullptr);
    if (hwnd_ && IsWindow(hwnd_)) {
        SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
        DestroyWindow(hwnd_);
    }
}

// The prompt's letters lie on the marks: its background is the surface
// under its box, its text is drawn over that without a backdrop.
void OverlayWindow::PaintPrompt(const Win32Label& prompt, HDC dc) {
    RECT box{};
    GetClientRect(prompt.Handle(), &box);
    const RECT at = RectInParent(prompt.Handle());
    surface_.CopyTo(dc, {at.left, at.top, at.left + box.right, at.top + box.bottom}, {0, 0});
    const std::wstring text = WindowText(prompt.Handle());
    HGDIOBJ oldFont = SelectObject(dc, fonts_.Of(design::OverlayLabel1.font));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, prompt.Look().text);
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box, DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
    SelectObject(dc, oldFont);
}

void OverlayWindow::LayOnMarks(Win32Label& prompt) {
    prompt.PaintWith([this](const Win32Label& label, HDC dc) { PaintPrompt(label, dc); });
}

// The mouse's facts go to the core, which makes the clicks of them. While
// it handles one, the desktop's pointer is where the message was.
void OverlayWindow::ReportMouse(void (Events::*handler)(std::int16_t, std::int16_t, ScreenPoint), UINT msg,
                                LPARAM lp) {
    if (!events_) return;
    const ScreenPoint at = ScreenPointOf(hwnd_, lp);
    const PointerAtMessage pointer(POINT{at.x, at.y});
    (events_->*handler)(ButtonOfMessage(msg), ModifierBits(), at);
}

LRESULT OverlayWindow::OnMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_NCCREATE) hwnd_ = hwnd;
    switch (msg) {
    case WM_SIZE: {
        // The surface covers the client area, should the window outgrow the screen.
        RECT r{};
        GetClientRect(hwnd, &r);
        surface_.Grow(r.right, r.bottom);
        return 0;
    }
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps{};
        HDC dc = BeginPaint(hwnd, &ps);
        surface_.CopyTo(dc, ps.rcPaint);
        EndPaint(hwnd, &ps);
        surface_.Painted();
        return 0;
    }
    case WM_PRINTCLIENT: {
        RECT r{};
        GetClientRect(hwnd, &r);
        surface_.CopyTo(reinterpret_cast<HDC>(wp), r);
        return 0;
    }
    case WM_MOUSEMOVE:
        if (events_) events_->Form2_MouseMove(ButtonBits(wp), ModifierBits(), ScreenPointOf(hwnd, lp));
        return 0;
    case WM_LBUTTONDOWN:
        // Its release comes here wherever the pointer is by then.
        SetCapture(hwnd);
        [[fallthrough]];
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        ReportMouse(&Events::Form2_MouseDown, msg, lp);
        break;
    case WM_LBUTTONUP:
        if (GetCapture() == hwnd) ReleaseCapture();
        [[fallthrough]];
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
        ReportMouse(&Events::Form2_MouseUp, msg, lp);
        break;
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
        ReportMouse(&Events::Form2_MouseDblClick, msg, lp);
        break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {  // F10 and keys with Alt
        // The overlay has the focus itself while it is active: no child takes it.
        auto code = static_cast<std::int16_t>(wp);
        if (events_) events_->Form2_KeyDown(code, ModifierBits(), IsAutoRepeat(lp));
        if (code == 0) return 0;
        break;
    }
    case WM_MOUSELEAVE:
        if (events_) events_->Form2_MouseLeave();
        return 0;
    case WM_CLOSE:
        if (events_ && events_->Form2_QueryUnload()) return 0;
        DestroyWindow(hwnd);
        return 0;
    case WM_NCDESTROY:
        surface_.ShowIn(nullptr);
        hwnd_ = nullptr;
        break;
    default:
        break;
    }
    return Default(hwnd, msg, wp, lp);
}

}  // namespace varnholt::win32
