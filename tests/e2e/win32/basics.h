// What every part of the driver leans on: the program's texts and colours as
// the screen shows them, logging, failing, and waiting with a bound.
#pragma once

#include <windows.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace e2e {

inline constexpr wchar_t ScalePrompt[] = L"地図上のスケールの両端をクリックしてください";
inline constexpr wchar_t PointPrompt[] = L"地図上のポイントをクリックしてください";
inline constexpr wchar_t EntryPrompt[] = L"スケールの基準距離を入力してください";

// Screen pixels as GetPixel reports them, 0x00BBGGRR.
inline constexpr COLORREF Red = 0x000000FF;
inline constexpr COLORREF OverlayBack = 0x00FFFFC0;
inline constexpr COLORREF PanelBlue = 0x00FF0000;

// The first start in a fresh Wine session also starts Wine's own services.
inline constexpr DWORD StartTimeoutMs = 60000;
inline constexpr DWORD TimeoutMs = 10000;

std::string Utf8(std::wstring_view w);
std::wstring Wide(std::string_view utf8);

struct Failure : std::runtime_error {
    explicit Failure(const std::wstring& what) : std::runtime_error(Utf8(what)) {}
};

void Log(const std::wstring& line);
std::wstring Quote(const std::wstring& s);
std::wstring Hex(COLORREF c);

// Polls until `ok` holds; on timeout fails with `what` and the last `why`.
void WaitUntil(const std::function<bool()>& ok, const std::wstring& what,
               const std::function<std::wstring()>& why = {}, DWORD timeoutMs = TimeoutMs);

void Check(bool ok, const std::wstring& what);

}  // namespace e2e
