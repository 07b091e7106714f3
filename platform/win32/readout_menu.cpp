#include "platform/win32/readout_menu.h"

#include "platform/win32/control_ids.h"
#include "platform/win32/desktop.h"

namespace varnholt::win32 {

std::int16_t ModifierBits() {
    return static_cast<std::int16_t>((GetKeyState(VK_SHIFT) < 0 ? 1 : 0) | (GetKeyState(VK_CONTROL) < 0 ? 2 : 0) |
                                     (GetKeyState(VK_MENU) < 0 ? 4 : 0));
}

// A static control takes no focus, so its context menu only ever comes from
// the right button's release over it (SS_NOTIFY makes it hit-testable).
bool ReportReadoutContextMenu(Events& events, HWND from) {
    constexpr std::int16_t RightButton = 2;
    switch (GetDlgCtrlID(from)) {
    case IdLabel2: events.Label2_MouseUp(RightButton, ModifierBits()); return true;
    case IdLabel3: events.Label3_MouseUp(RightButton, ModifierBits()); return true;
    default: return false;
    }
}

namespace {

// Another program may hold the clipboard open for a moment (one reading
// what was just copied, a clipboard viewer); the user's copy must not be
// lost to that, so it waits a little for the clipboard to come free.
bool OpenClipboardSoon(HWND owner) {
    for (int tries = 0; tries < 50; ++tries) {
        if (OpenClipboard(owner)) return true;
        Sleep(10);
    }
    return false;
}

}  // namespace

void Win32Desktop::SetClipboardText(std::string_view utf8) {
    // EmptyClipboard makes the window given to OpenClipboard the owner;
    // without one, SetClipboardData fails.
    if (!clipboardOwner_)
        clipboardOwner_ = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                          GetModuleHandleW(nullptr), nullptr);
    const std::wstring text = Widen(utf8);
    HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    if (!data) return;
    if (void* to = GlobalLock(data)) {
        memcpy(to, text.c_str(), (text.size() + 1) * sizeof(wchar_t));
        GlobalUnlock(data);
    }
    if (OpenClipboardSoon(clipboardOwner_)) {
        EmptyClipboard();
        // The clipboard owns the memory once it took it.
        if (SetClipboardData(CF_UNICODETEXT, data)) data = nullptr;
        CloseClipboard();
    }
    if (data) GlobalFree(data);
}

// Made when asked for and destroyed once closed; the desktop's own menu
// loop handles the keys (arrows, Return, Escape).
int Win32Desktop::PopupMenu(Window& owner, std::span<const std::string_view> items, const Label* at) {
    HWND hwnd = dynamic_cast<TopLevelWindow&>(owner).Handle();
    HMENU menu = CreatePopupMenu();
    if (!menu) return -1;
    UINT id = 1;
    for (std::string_view item : items) AppendMenuW(menu, MF_STRING, id++, Widen(item).c_str());
    POINT place{};
    if (const auto* label = dynamic_cast<const Win32Label*>(at)) {
        RECT r{};
        GetWindowRect(label->Handle(), &r);
        place = {r.left, r.bottom};
    } else {
        ::GetCursorPos(&place);
    }
    // A menu whose owner is not in front would stay open after a click
    // elsewhere.
    SetForegroundWindow(hwnd);
    const auto chosen = static_cast<int>(
        TrackPopupMenu(menu, TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON, place.x, place.y, 0, hwnd, nullptr));
    PostMessageW(hwnd, WM_NULL, 0, 0);
    DestroyMenu(menu);
    return chosen - 1;
}

}  // namespace varnholt::win32
