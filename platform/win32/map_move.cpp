#include "platform/win32/map_move.h"

#include <utility>

#include "platform/win32/screen_capture.h"

namespace varnholt::win32 {

namespace {

constexpr wchar_t HotkeyClass[] = L"VarnholtHotkey";
constexpr int HotkeyId = 1;
// Windows 7 on: a held key is one press, as the core wants it.
constexpr UINT NoRepeat = 0x4000;

}  // namespace

bool ScreenReader::ReadScreen(ScreenImage& image) {
    image.origin = {0, 0};
    image.width = GetSystemMetrics(SM_CXSCREEN);
    image.height = GetSystemMetrics(SM_CYSCREEN);
    if (image.width <= 0 || image.height <= 0) return false;
    // Twice a move, the whole screen: its section is not worth keeping.
    ScreenCapture capture;
    capture.Read(image);
    return true;
}

Hotkey::~Hotkey() {
    Release();
    if (hwnd_ && IsWindow(hwnd_)) {
        SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
        DestroyWindow(hwnd_);
    }
}

bool Hotkey::Grab(std::int16_t keyCode, std::function<void()> pressed) {
    Release();
    if (hwnd_ == nullptr) {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof(wc);
        wc.lpfnWndProc = Procedure;
        wc.hInstance = instance_;
        wc.lpszClassName = HotkeyClass;
        RegisterClassExW(&wc);
        CreateWindowExW(0, HotkeyClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance_,
                        static_cast<MessageHandler*>(this));
        if (hwnd_ == nullptr) return false;
    }
    // Refused where another program holds the key already.
    if (!RegisterHotKey(hwnd_, HotkeyId, NoRepeat, static_cast<UINT>(keyCode))) return false;
    held_ = true;
    pressed_ = std::move(pressed);
    return true;
}

void Hotkey::Release() {
    if (!held_) return;
    UnregisterHotKey(hwnd_, HotkeyId);
    held_ = false;
    pressed_ = nullptr;
}

LRESULT Hotkey::OnMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_NCCREATE) hwnd_ = hwnd;
    if (msg == WM_HOTKEY && wp == HotkeyId && held_) {
        // The handler releases the key, and `pressed_` with it.
        std::function<void()> pressed = pressed_;
        if (pressed) pressed();
        return 0;
    }
    if (msg == WM_NCDESTROY) hwnd_ = nullptr;
    return Default(hwnd, msg, wp, lp);
}

void ReportPromptClicks(Win32Label& label5, Events& events) {
    label5.ReportClicks([&events] { events.Label5_Click(); });
}

}  // namespace varnholt::win32
