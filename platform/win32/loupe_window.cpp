#include "platform/win32/loupe_window.h"

#include <algorithm>
#include <atomic>

namespace varnholt::win32 {

namespace {

constexpr wchar_t LoupeClass[] = L"VarnholtLoupe";
// Windows 10 2004 and later; earlier ones refuse it and show the screen as it looks.
constexpr DWORD ExcludeFromCapture = 0x11;
constexpr DWORD NoAffinity = 0;

// The windows the hook reads from its own thread, while the loupe shows.
std::atomic<HWND> watchedOverlay{nullptr};
std::atomic<HWND> watchedLoupe{nullptr};

// Every move of the pointer, wherever it is, while the loupe shows: one off
// the overlay is its leaving. A hook wakes the program only when the pointer
// moves; TrackMouseEvent's leave is a timer under Wine, which would wake it
// while the pointer rests. From a thread without windows WindowFromPoint
// asks no window for its hit test, so the loupe itself counts as the
// overlay's.
LRESULT CALLBACK PointerMoved(int code, WPARAM wp, LPARAM lp) {
    HWND overlay = watchedOverlay.load();
    if (code == HC_ACTION && wp == WM_MOUSEMOVE && overlay != nullptr) {
        const POINT at = reinterpret_cast<const MSLLHOOKSTRUCT*>(lp)->pt;
        HWND under = WindowFromPoint(at);
        if (under != overlay && under != watchedLoupe.load() && GetAncestor(under, GA_ROOT) != overlay)
            PostMessageW(overlay, WM_MOUSELEAVE, 0, 0);
    }
    return CallNextHookEx(nullptr, code, wp, lp);
}

// What the thread is asked; each is answered by setting the event it was given.
constexpr UINT WatchOn = WM_APP, WatchOff = WM_APP + 1;

// The hook lives on a thread of its own that does nothing else. Every mouse
// event on the desktop waits for a low-level hook's answer: answered by the
// program's window thread, the whole desktop's pointer would stop while the
// program draws, and Wine places a click where the pointer is once the hook
// has answered, not where it was pressed. The thread lives as long as the
// loupe: under Wine a thread's stack stays resident after it ends, and its
// end loads the unwinder, so one per showing cost more than one kept.
DWORD WINAPI WatchThread(void* answered) {
    MSG msg;
    PeekMessageW(&msg, nullptr, WM_USER, WM_USER, PM_NOREMOVE);  // the queue, before anything is posted
    SetEvent(static_cast<HANDLE>(answered));
    HHOOK hook = nullptr;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (msg.message == WatchOn && !hook)
            hook = SetWindowsHookExW(WH_MOUSE_LL, PointerMoved, GetModuleHandleW(nullptr), 0);
        if (msg.message == WatchOff && hook) {
            UnhookWindowsHookEx(hook);
            hook = nullptr;
        }
        if (msg.message == WatchOn || msg.message == WatchOff) SetEvent(static_cast<HANDLE>(answered));
    }
    if (hook) UnhookWindowsHookEx(hook);
    return 0;
}

}  // namespace

// Waits for the thread's answer: hooked before the loupe is seen, so no
// leaving goes unreported, and unhooked once it is hidden.
void LoupeWindow::WatchPointer(bool watch) {
    if (watch == watching_) return;
    if (!watchThread_) {
        if (!watch) return;
        watchAnswered_ = CreateEventW(nullptr, FALSE, FALSE, nullptr);
        if (watchAnswered_ == nullptr) return;
        watchThread_ = CreateThread(nullptr, 0, WatchThread, watchAnswered_, 0, &watchThreadId_);
        if (!watchThread_) return;
        WaitForSingleObject(watchAnswered_, INFINITE);
    }
    if (watch) {
        watchedOverlay = overlay_;
        watchedLoupe = hwnd_;
    }
    if (PostThreadMessageW(watchThreadId_, watch ? WatchOn : WatchOff, 0, 0))
        WaitForSingleObject(watchAnswered_, INFINITE);
    if (!watch) {
        watchedOverlay = nullptr;
        watchedLoupe = nullptr;
    }
    watching_ = watch;
}

LoupeWindow::LoupeWindow(HINSTANCE instance, HWND overlay, const DibSurface& marks)
    : instance_(instance), overlay_(overlay), marks_(marks) {}

// Made when first shown: a program whose loupe never shows pays nothing for it.
void LoupeWindow::Create() {
    HINSTANCE instance = instance_;
    HWND overlay = overlay_;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = Procedure;
    wc.hInstance = instance;
    wc.hbrBackground = nullptr;  // the picture covers every pixel
    wc.lpszClassName = LoupeClass;
    RegisterClassExW(&wc);
    // Layered and transparent: clicks fall through to what lies beneath.
    CreateWindowExW(WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW | WS_EX_LAYERED | WS_EX_TRANSPARENT, LoupeClass, L"",
                    WS_POPUP, 0, 0, 1, 1, overlay, nullptr, instance, static_cast<MessageHandler*>(this));
    SetLayeredWindowAttributes(hwnd_, 0, 255, LWA_ALPHA);
    if (HMODULE user32 = GetModuleHandleW(L"user32.dll"))
        setAffinity_ = reinterpret_cast<BOOL(WINAPI*)(HWND, DWORD)>(
            reinterpret_cast<void*>(GetProcAddress(user32, "SetWindowDisplayAffinity")));
}

LoupeWindow::~LoupeWindow() {
    if (watchThread_) {
        PostThreadMessageW(watchThreadId_, WM_QUIT, 0, 0);
        WaitForSingleObject(watchThread_, INFINITE);
        CloseHandle(watchThread_);
    }
    if (watchAnswered_) CloseHandle(watchAnswered_);
    if (hwnd_ && IsWindow(hwnd_)) {
        SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
        DestroyWindow(hwnd_);
    }
}

// Only while the loupe shows: the user's own screenshots keep the overlay.
void LoupeWindow::ExcludeOverlay(bool exclude) {
    if (setAffinity_ == nullptr) return;
    if (exclude == excluding_) return;
    if (exclude)
        excluding_ = setAffinity_(overlay_, ExcludeFromCapture) != FALSE;
    else {
        setAffinity_(overlay_, NoAffinity);
        excluding_ = false;
    }
}

void LoupeWindow::Capture(ScreenImage& image) {
    if (hwnd_ == nullptr) Create();
    ExcludeOverlay(true);
    capture_.Read(image);
    if (!excluding_) return;
    // The overlay left out: its marks go back on, in its red.
    POINT client{0, 0};
    ClientToScreen(overlay_, &client);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (marks_.Pixel(image.origin.x + x - client.x, image.origin.y + y - client.y) == MarkColor)
                image.pixels[static_cast<std::size_t>(y * image.width + x)] = 0xFF0000;
}

void LoupeWindow::Show(ScreenPoint place, const ScreenImage& picture) {
    if (hwnd_ == nullptr) Create();
    picture_ = picture.pixels;
    pictureWidth_ = picture.width;
    pictureHeight_ = picture.height;
    // Back on top of the overlay each time: a click raises the overlay, and
    // Wine then stacks it over its owned window on the X server, restacking
    // only for a change of z-order. A pass through topmost is one; it ends
    // as a normal window, above no more than a window just shown is.
    SetWindowPos(hwnd_, HWND_TOPMOST, place.x, place.y, picture.width, picture.height,
                 SWP_NOACTIVATE | SWP_NOOWNERZORDER | SWP_SHOWWINDOW);
    SetWindowPos(hwnd_, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOACTIVATE | SWP_NOOWNERZORDER | SWP_NOMOVE | SWP_NOSIZE);
    InvalidateRect(hwnd_, nullptr, FALSE);
    WatchPointer(true);
}

void LoupeWindow::Hide() {
    WatchPointer(false);
    if (hwnd_) ShowWindow(hwnd_, SW_HIDE);
    ExcludeOverlay(false);
}

LRESULT LoupeWindow::OnMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_NCCREATE) hwnd_ = hwnd;
    switch (msg) {
    case WM_ERASEBKGND:
        return 1;
    case WM_NCHITTEST:
        return HTTRANSPARENT;
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    case WM_PAINT: {
        PAINTSTRUCT ps{};
        HDC dc = BeginPaint(hwnd, &ps);
        if (!picture_.empty()) {
            const BITMAPINFO info = TopDown32(pictureWidth_, pictureHeight_);
            SetDIBitsToDevice(dc, 0, 0, static_cast<DWORD>(pictureWidth_), static_cast<DWORD>(pictureHeight_), 0, 0, 0,
                              static_cast<UINT>(pictureHeight_), picture_.data(), &info, DIB_RGB_COLORS);
        }
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_NCDESTROY:
        hwnd_ = nullptr;
        break;
    default:
        break;
    }
    return Default(hwnd, msg, wp, lp);
}

}  // namespace varnholt::win32
