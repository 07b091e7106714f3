// The text conversions of win.h; Win32 only, as Qt's strings convert themselves.
#include "platform/win32/win.h"

namespace varnholt::win32 {

std::wstring Widen(std::string_view utf8) {
    // The system call treats a length of 0 as an error, so empty text is answered here.
    if (utf8.empty()) return {};
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring out(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
    return out;
}

// Measures first, then converts. With an explicit length no terminator is counted: a euro sign,
// one UTF-16 unit, gives n = 3.
std::string Narrow(std::wstring_view utf16) {
    if (utf16.empty()) return {};
    const int n = WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()), nullptr,
                                      0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()), out.data(), n, nullptr,
                        nullptr);
    return out;
}

std::wstring WindowText(HWND hwnd) {
    const auto n = static_cast<int>(SendMessageW(hwnd, WM_GETTEXTLENGTH, 0, 0));
    // WM_GETTEXTLENGTH leaves out the terminator, but WM_GETTEXT's size includes it: "abc" gives n
    // = 3 and a buffer of 4.
    std::wstring text(static_cast<std::size_t>(n) + 1, L'\0');
    const auto got = static_cast<int>(SendMessageW(hwnd, WM_GETTEXT, static_cast<WPARAM>(n + 1),
                                                   reinterpret_cast<LPARAM>(text.data())));
    // The reported length may exceed the text, so the count really copied decides; this also cuts
    // the terminator off.
    text.resize(static_cast<std::size_t>(got));
    return text;
}

}  // namespace varnholt::win32
