/*
 * Looks at windows from outside their process: one window's text, its process id, and the
 * top-level windows of a class. Text is fetched by messages with a two-second limit each, so a
 * hung window cannot block the caller for good.
 */
#include "program.h"

namespace e2e {

std::wstring TextOf(HWND w) {
    if (!w) return L"<no window>";
    DWORD_PTR len = 0;
    if (!SendMessageTimeoutW(w, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 2000, &len)) return L"<no answer>";
    // The reported length leaves out the terminating null, which WM_GETTEXT needs room for: "m"
    // gives len 1, a buffer of 2 and got 1.
    std::wstring s(size_t(len) + 1, L'\0');
    DWORD_PTR got = 0;
    SendMessageTimeoutW(w, WM_GETTEXT, WPARAM(s.size()), LPARAM(s.data()), SMTO_ABORTIFHUNG, 2000, &got);
    s.resize(size_t(got));
    return s;
}

DWORD ProcessOf(HWND w) {
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    return pid;
}

namespace {

struct TopLevelSearch {
    const wchar_t* cls;
    DWORD pid;  // 0: any process
    std::vector<HWND> found;
};

}  // namespace

std::vector<HWND> TopLevels(const wchar_t* cls, DWORD pid) {
    TopLevelSearch s{cls, pid, {}};
    EnumWindows(
        [](HWND w, LPARAM l) -> BOOL {
            auto& s = *reinterpret_cast<TopLevelSearch*>(l);
            wchar_t name[64];
            if (GetClassNameW(w, name, 64) && wcscmp(name, s.cls) == 0 && (s.pid == 0 || ProcessOf(w) == s.pid))
                s.found.push_back(w);
            return TRUE;
        },
        LPARAM(&s));
    return s.found;
}

}  // namespace e2e
