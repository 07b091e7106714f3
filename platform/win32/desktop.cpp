#include "platform/win32/desktop.h"

#include <aclapi.h>
#include <sddl.h>

#include <cstring>
#include <vector>

#include "platform/win32/units.h"

namespace varnholt::win32 {

namespace {

HWND HandleOf(Window& window) { return dynamic_cast<TopLevelWindow&>(window).Handle(); }

// The user of this process's token, or an empty buffer.
std::vector<unsigned char> UserOfToken() {
    std::vector<unsigned char> buffer;
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return buffer;
    DWORD size = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    buffer.resize(size);
    if (size == 0 || !GetTokenInformation(token, TokenUser, buffer.data(), size, &size)) buffer.clear();
    CloseHandle(token);
    return buffer;
}

PSID SidOf(std::vector<unsigned char>& tokenUser) {
    return tokenUser.empty() ? nullptr : reinterpret_cast<TOKEN_USER*>(tokenUser.data())->User.Sid;
}

std::wstring SidText(PSID sid) {
    std::wstring text;
    LPWSTR s = nullptr;
    if (sid && ConvertSidToStringSidW(sid, &s)) {
        text = s;
        LocalFree(s);
    }
    return text;
}

// True when the object was made by this user: a mutex of our name that
// another user made is no instance of ours and must not keep us from running.
bool OwnedBy(HANDLE object, PSID user) {
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR sd = nullptr;
    if (GetSecurityInfo(object, SE_KERNEL_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr, nullptr,
                        &sd) != ERROR_SUCCESS)
        return true;  // unreadable: trust the name, which holds our SID
    const bool ours = owner && user && EqualSid(owner, user);
    LocalFree(sd);
    return ours;
}

// The window procedures run on the one UI thread.
const POINT* pointerAtMessage = nullptr;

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

PointerAtMessage::PointerAtMessage(POINT screen) : outer_(pointerAtMessage), at_(screen) { pointerAtMessage = &at_; }
PointerAtMessage::~PointerAtMessage() { pointerAtMessage = outer_; }

Win32Desktop::~Win32Desktop() {
    if (instanceMutex_) CloseHandle(instanceMutex_);
    if (clipboardOwner_) DestroyWindow(clipboardOwner_);
}

float Win32Desktop::ScreenWidth() const { return DesignOf(GetSystemMetrics(SM_CXSCREEN)); }
float Win32Desktop::ScreenHeight() const { return DesignOf(GetSystemMetrics(SM_CYSCREEN)); }

void Win32Desktop::GetCursorPos(ScreenPoint& point) {
    POINT p{};
    if (pointerAtMessage)
        p = *pointerAtMessage;
    else
        ::GetCursorPos(&p);
    point = {static_cast<std::int32_t>(p.x), static_cast<std::int32_t>(p.y)};
}

void Win32Desktop::SetCursorPos(ScreenPoint point) { ::SetCursorPos(point.x, point.y); }

void Win32Desktop::SetWindowLongW(Window& window, std::int32_t index, std::int32_t value) {
    ::SetWindowLongW(HandleOf(window), index, static_cast<LONG>(value));
}

void Win32Desktop::SetLayeredWindowAttributes(Window& window, Color key, std::uint8_t alpha, std::uint32_t flags) {
    ::SetLayeredWindowAttributes(HandleOf(window), static_cast<COLORREF>(key), alpha, static_cast<DWORD>(flags));
}

std::wstring CurrentUserSid() {
    std::vector<unsigned char> user = UserOfToken();
    return SidText(SidOf(user));
}

std::wstring InstanceMutexName(std::wstring_view sid) { return L"Local\\Varnholt-" + std::wstring(sid); }

bool Win32Desktop::AnotherInstanceRunning() {
    if (instanceMutex_) return false;
    std::vector<unsigned char> user = UserOfToken();
    const std::wstring sid = SidText(SidOf(user));
    const std::wstring name = InstanceMutexName(sid);

    // Owned by this user and open to this user only: another user's process
    // gets access denied, and one of ours can tell the object is ours.
    SECURITY_ATTRIBUTES sa{sizeof(sa), nullptr, FALSE};
    PSECURITY_DESCRIPTOR sd = nullptr;
    const std::wstring sddl = L"O:" + sid + L"D:P(A;;GA;;;" + sid + L")";
    if (!user.empty() && ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl.c_str(), SDDL_REVISION_1, &sd,
                                                                               nullptr))
        sa.lpSecurityDescriptor = sd;

    HANDLE mutex = CreateMutexW(&sa, FALSE, name.c_str());
    const DWORD error = GetLastError();
    if (sd) LocalFree(sd);
    if (!mutex) return false;  // access denied: someone else's object, not ours
    if (error == ERROR_ALREADY_EXISTS && OwnedBy(mutex, SidOf(user))) {
        CloseHandle(mutex);
        return true;
    }
    // Held until the process ends: the system frees it then, however we end.
    instanceMutex_ = mutex;
    return false;
}

// At once: no window gets WM_CLOSE or WM_DESTROY, no handler of the core runs.
void Win32Desktop::End() { ExitProcess(0); }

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
