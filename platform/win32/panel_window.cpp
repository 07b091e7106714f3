#include "platform/win32/panel_window.h"

#include "platform/win32/control_ids.h"
#include "platform/win32/desktop.h"
#include "platform/win32/input.h"
#include "platform/win32/resource.h"
#include "platform/win32/units.h"

namespace varnholt::win32 {

namespace {

constexpr DWORD PanelStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;

// The panel's outer frame around the design's client area; start-up lowers
// it where a taller title bar would reach the overlay.
RECT PanelFrame() {
    RECT outer{0, 0, DeviceOf(design::PanelClientWidth), DeviceOf(design::PanelClientHeight)};
    AdjustWindowRectEx(&outer, PanelStyle, FALSE, 0);
    return outer;
}

void RegisterClasses(HINSTANCE instance, HBRUSH blue, HICON icon, HICON smallIcon) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = MessageHandler::Procedure;
    wc.hInstance = instance;
    wc.hIcon = icon;
    wc.hIconSm = smallIcon;
    wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    wc.hbrBackground = blue;
    wc.lpszClassName = PanelClass;
    RegisterClassExW(&wc);

    // The container's messages go to its own object, which takes them on.
    WNDCLASSEXW cc{};
    cc.cbSize = sizeof(cc);
    cc.lpfnWndProc = DefWindowProcW;
    cc.hInstance = instance;
    cc.hCursor = wc.hCursor;
    cc.hbrBackground = blue;
    cc.lpszClassName = ContainerClass;
    RegisterClassExW(&cc);
}

// Wine keeps a hidden or minimised window's screen buffer (its size at 32
// bits a pixel: 6.8 MB for the overlay) alive in the cached DCs that last
// painted it, until each is reused for something else, which on a restore
// comes after the new buffer is painted: the peak memory grew by a whole
// buffer on the first restore. Taking every cached DC at once while both
// windows are down makes each drop it now. They are taken for the desktop
// window, which has no buffer of ours: taken for the panel they would hold
// its buffer of before the minimise, and the restore would paint the new
// one while the old still lived (half a megabyte more at its peak). The
// cache grows only as far as DCs are held at once, which in this program
// is a few.
void ReleaseCachedDCs() {
    HWND desktop = GetDesktopWindow();
    HDC dcs[16];
    for (HDC& dc : dcs) dc = GetDCEx(desktop, nullptr, DCX_CACHE);
    for (HDC dc : dcs)
        if (dc) ReleaseDC(desktop, dc);
}

}  // namespace

PanelWindow::PanelWindow(HINSTANCE instance) {
    blue_ = CreateSolidBrush(PanelBlue);
    icon_ = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(IDI_VARNHOLT), IMAGE_ICON, 32, 32, 0));
    smallIcon_ = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(IDI_VARNHOLT), IMAGE_ICON,
                                               GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
    RegisterClasses(instance, blue_, icon_, smallIcon_);

    const RECT outer = PanelFrame();
    // Made hidden; start-up places it and shows it.
    CreateWindowExW(0, PanelClass, Widen(design::PanelCaption).c_str(), PanelStyle, CW_USEDEFAULT,
                    CW_USEDEFAULT, outer.right - outer.left, outer.bottom - outer.top, nullptr, nullptr,
                    instance, static_cast<MessageHandler*>(this));
    ReportFacts();  // where the filter starts from
}

PanelWindow::~PanelWindow() {
    if (hwnd_ && IsWindow(hwnd_)) {
        SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
        DestroyWindow(hwnd_);
    }
    DeleteObject(blue_);
    if (icon_) DestroyIcon(icon_);
    if (smallIcon_) DestroyIcon(smallIcon_);
}

bool PanelWindow::TakeKey(const MSG& msg) {
    if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return false;  // SYS: F10, Alt
    if (!events_ || (msg.hwnd != hwnd_ && !IsChild(hwnd_, msg.hwnd))) return false;
    // The entry box keeps its own keys, its Ctrl+C and context menu included.
    if (msg.hwnd == keysOwner_) return false;
    auto code = static_cast<std::int16_t>(msg.wParam);
    events_->Form1_KeyDown(code, ModifierBits(), IsAutoRepeat(msg.lParam));
    return code == 0;
}

LRESULT PanelWindow::OnMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_NCCREATE) hwnd_ = hwnd;
    return OnPanelMessage(msg, wp, lp);
}

// What the window is now, for the core's filter: Windows sends WM_SIZE for
// moves and repeats too, and tells of a show only in WM_WINDOWPOSCHANGED.
void PanelWindow::ReportFacts() {
    RECT client{};
    GetClientRect(hwnd_, &client);
    const WindowFacts now{Visible(), client.right, client.bottom, State()};
    if (!resize_.Notifies(now) || !events_) return;
    events_->Form1_Resize();
    if (now.state == WindowState::Minimised) ReleaseCachedDCs();  // the core has hidden the overlay
}

// Restored, overlay and all, as the user's own restore does it; then on top.
void PanelWindow::BringToFront() {
    if (IsIconic(hwnd_)) ShowWindow(hwnd_, SW_RESTORE);
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND w, LPARAM owner) {
            if (GetWindow(w, GW_OWNER) == reinterpret_cast<HWND>(owner) && IsWindowVisible(w) && IsIconic(w))
                ShowWindow(w, SW_SHOWNOACTIVATE);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(hwnd_));
    SetForegroundWindow(hwnd_);
}

LRESULT PanelWindow::OnPanelMessage(UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == ShowRunningMessage()) {
        BringToFront();
        return 0;
    }
    switch (msg) {
    case WM_SIZE:
        ReportFacts();
        return 0;
    case WM_WINDOWPOSCHANGED: {
        const LRESULT r = Default(hwnd_, msg, wp, lp);
        ReportFacts();
        return r;
    }
    case WM_ACTIVATE:
        // A plain window forgets which child had the focus; give it back.
        if (LOWORD(wp) == WA_INACTIVE) {
            HWND f = GetFocus();
            if (f && IsChild(hwnd_, f)) lastFocus_ = f;
        } else if (lastFocus_ && IsWindow(lastFocus_) && !HIWORD(wp)) {
            ::SetFocus(lastFocus_);
            return 0;
        }
        break;
    case WM_COMMAND:
        if (OnCommand(LOWORD(wp), reinterpret_cast<HWND>(lp))) return 0;
        break;
    case WM_CLOSE:
        // Never refused: the overlay goes with the panel, and so does the program.
        if (events_) events_->Form1_Unload();
        DestroyWindow(hwnd_);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    case WM_NCDESTROY: {
        HWND hwnd = hwnd_;
        hwnd_ = nullptr;
        return Default(hwnd, msg, wp, lp);
    }
    default:
        break;
    }
    return Default(hwnd_, msg, wp, lp);
}

bool PanelWindow::OnCommand(int id, HWND sender) {
    if (!events_) return false;
    // Return: the panel has no default button, so the dialog manager asks
    // for IDOK; on a focused button it acts as Space does. The controls'
    // own commands go to them from their container.
    if (id != IDOK || sender) return false;
    HWND focus = GetFocus();
    const int focusId = focus && IsChild(hwnd_, focus) ? GetDlgCtrlID(focus) : 0;
    if (focusId >= IdCommand1 && focusId <= IdCommand5) SendMessageW(focus, BM_CLICK, 0, 0);
    return true;
}

}  // namespace varnholt::win32
