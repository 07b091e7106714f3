// The desktop's services: the screen, the cursor, the overlay's two style
// calls, the single-instance test and ending at once.
#pragma once

#include "platform/win32/controls.h"

namespace varnholt::win32 {

class Win32Desktop final : public Desktop {
public:
    Win32Desktop() = default;
    ~Win32Desktop() override;
    Win32Desktop(const Win32Desktop&) = delete;
    Win32Desktop& operator=(const Win32Desktop&) = delete;

    float ScreenWidth() const override;
    float ScreenHeight() const override;
    void GetCursorPos(ScreenPoint& point) override;
    void SetCursorPos(ScreenPoint point) override;
    void SetClipboardText(std::string_view utf8) override;
    int PopupMenu(Window& owner, std::span<const std::string_view> items, const Label* at) override;
    void SetWindowLongW(Window& window, std::int32_t index, std::int32_t value) override;
    void SetLayeredWindowAttributes(Window& window, Color key, std::uint8_t alpha, std::uint32_t flags) override;
    bool AnotherInstanceRunning() override;
    void ShowRunningInstance() override;  // running_instance.cpp
    void End() override;

private:
    HANDLE instanceMutex_ = nullptr;
    // The clipboard's owner: a message-only window, made on the first copy.
    HWND clipboardOwner_ = nullptr;
};

// While it lives, the cursor service answers the point of the mouse message
// being handled: under load the pointer has moved on by the time a queued
// click is handled, and the click was where the message says.
class PointerAtMessage {
public:
    explicit PointerAtMessage(POINT screen);
    ~PointerAtMessage();
    PointerAtMessage(const PointerAtMessage&) = delete;
    PointerAtMessage& operator=(const PointerAtMessage&) = delete;

private:
    const POINT* outer_;
    POINT at_;
};

// What a second start posts to the running panel: come to the front.
UINT ShowRunningMessage();

// The text form of this process's user's SID ("S-1-…"), or empty.
std::wstring CurrentUserSid();

// The name of the single-instance mutex: in the session's local namespace,
// with the user's SID in it, so each user and session has an object of its own.
std::wstring InstanceMutexName(std::wstring_view sid);

}  // namespace varnholt::win32
