/*
 * Text conversion, logging and bounded polling for the driver; WaitUntil and Check signal trouble
 * by throwing Failure, whose message passes through Utf8.
 */
#include "basics.h"

#include <cstdio>

namespace e2e {

std::string Utf8(std::wstring_view w) {
    if (w.empty()) return {};
    // With an explicit length, n counts no terminator; a zero length would make the call fail,
    // hence the early return.
    int n = WideCharToMultiByte(CP_UTF8, 0, w.data(), int(w.size()), nullptr, 0, nullptr, nullptr);
    std::string s(size_t(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, w.data(), int(w.size()), s.data(), n, nullptr, nullptr);
    return s;
}

std::wstring Wide(std::string_view utf8) {
    if (utf8.empty()) return {};
    int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
    std::wstring w(size_t(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), w.data(), n);
    return w;
}

void Log(const std::wstring& line) {
    std::string s = Utf8(line) + "\n";
    fputs(s.c_str(), stdout);
    // Flushed per line, so output survives an abrupt process end.
    fflush(stdout);
}

std::wstring Quote(const std::wstring& s) { return L"\"" + s + L"\""; }

std::wstring Hex(COLORREF c) {
    wchar_t b[16];
    // Blue comes first: Red, 0x000000FF, gives "0000ff".
    swprintf(b, 16, L"%06lx", static_cast<unsigned long>(c));
    return b;
}

void WaitUntil(const std::function<bool()>& ok, const std::wstring& what,
               const std::function<std::wstring()>& why, DWORD timeoutMs) {
    const ULONGLONG end = GetTickCount64() + timeoutMs;
    for (;;) {
        if (ok()) return;
        // Reached only after ok() fails, so even a zero timeout tests once; why() runs just here.
        if (GetTickCount64() > end) throw Failure(L"timed out waiting for " + what + (why ? L": " + why() : L""));
        Sleep(10);
    }
}

void Check(bool ok, const std::wstring& what) {
    if (!ok) throw Failure(L"check failed: " + what);
}

}  // namespace e2e
