// What moving the map needs of Windows: F9 held only between Grab and
// Release and heard wherever the input is, the whole screen read, and the
// panel's prompt line heard when clicked.
#include "platform/win32/win.h"

#include <gtest/gtest.h>

#include <functional>

#include "panel_fixture.h"
#include "platform/types.h"
#include "platform/win32/map_move.h"

namespace varnholt::win32 {
namespace {

constexpr UINT F9 = VK_F9;

bool PumpUntil(const std::function<bool()>& done, DWORD ms = 3000) {
    const ULONGLONG end = GetTickCount64() + ms;
    while (!done() && GetTickCount64() < end) {
        MSG msg{};
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        Sleep(10);
    }
    return done();
}

// Whether another program could take the key now.
bool KeyFree(UINT vk) {
    if (!RegisterHotKey(nullptr, 0xB000, 0, vk)) return false;
    UnregisterHotKey(nullptr, 0xB000);
    return true;
}

void PressKey(WORD vk) {
    INPUT in[2]{};
    in[0].type = in[1].type = INPUT_KEYBOARD;
    in[0].ki.wVk = in[1].ki.wVk = vk;
    in[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, in, sizeof(INPUT));
}

TEST(Win32Hotkey, HeldFromGrabUntilRelease) {
    Hotkey hotkey(GetModuleHandleW(nullptr));
    ASSERT_TRUE(KeyFree(F9));
    ASSERT_TRUE(hotkey.Grab(static_cast<std::int16_t>(F9), [] {}));
    EXPECT_FALSE(KeyFree(F9));
    hotkey.Release();
    EXPECT_TRUE(KeyFree(F9));
    // Grabbed again after a release, as each move of the map does.
    ASSERT_TRUE(hotkey.Grab(static_cast<std::int16_t>(F9), [] {}));
    EXPECT_FALSE(KeyFree(F9));
    hotkey.Release();
    hotkey.Release();  // twice is harmless
    EXPECT_TRUE(KeyFree(F9));
}

TEST(Win32Hotkey, RefusedWhereAnotherHoldsTheKey) {
    ASSERT_TRUE(RegisterHotKey(nullptr, 0xB001, 0, F9));
    Hotkey hotkey(GetModuleHandleW(nullptr));
    EXPECT_FALSE(hotkey.Grab(static_cast<std::int16_t>(F9), [] {}));
    UnregisterHotKey(nullptr, 0xB001);
    // Refused, it held nothing that its release could take from the other.
    hotkey.Release();
    EXPECT_TRUE(KeyFree(F9));
}

TEST(Win32Hotkey, ReleasedWithItsObject) {
    {
        Hotkey hotkey(GetModuleHandleW(nullptr));
        ASSERT_TRUE(hotkey.Grab(static_cast<std::int16_t>(F9), [] {}));
    }
    EXPECT_TRUE(KeyFree(F9));
}

// The key pressed as a keyboard sends it, while a window of another kind
// has the input; the handler releasing the key, as the core's return does,
// hears no second press.
TEST(Win32Hotkey, PressRunsTheHandlerUntilReleased) {
    HWND other = CreateWindowExW(0, L"STATIC", L"other", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr,
                                 nullptr, nullptr);
    SetForegroundWindow(other);
    Hotkey hotkey(GetModuleHandleW(nullptr));
    int presses = 0;
    ASSERT_TRUE(hotkey.Grab(static_cast<std::int16_t>(F9), [&] {
        ++presses;
        hotkey.Release();
    }));
    PressKey(VK_F9);
    EXPECT_TRUE(PumpUntil([&] { return presses == 1; })) << presses;
    PressKey(VK_F9);
    PumpUntil([] { return false; }, 300);
    EXPECT_EQ(presses, 1);
    DestroyWindow(other);
}

// The message reaches the key's own window through any loop that
// dispatches, a modal one's included.
TEST(Win32Hotkey, HeardThroughAnyDispatchingLoop) {
    Hotkey hotkey(GetModuleHandleW(nullptr));
    int presses = 0;
    ASSERT_TRUE(hotkey.Grab(static_cast<std::int16_t>(F9), [&] { ++presses; }));
    ASSERT_NE(hotkey.Handle(), nullptr);
    PostMessageW(hotkey.Handle(), WM_HOTKEY, 1, MAKELPARAM(0, F9));
    MSG msg{};
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    EXPECT_EQ(presses, 1);
    // Once released, a press still on its way is dropped.
    hotkey.Release();
    PostMessageW(hotkey.Handle(), WM_HOTKEY, 1, MAKELPARAM(0, F9));
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    EXPECT_EQ(presses, 1);
}

// The whole primary screen, another window's pixels where it lies.
TEST(Win32ScreenReader, ReadsTheWholeScreenWithOtherWindows) {
    HBRUSH green = CreateSolidBrush(RGB(0x20, 0xC0, 0x40));
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hbrBackground = green;
    wc.lpszClassName = L"ScreenReaderProbe";
    RegisterClassExW(&wc);
    HWND probe = CreateWindowExW(WS_EX_TOPMOST, wc.lpszClassName, L"", WS_POPUP | WS_VISIBLE, 300, 200, 64, 48,
                                 nullptr, nullptr, wc.hInstance, nullptr);
    UpdateWindow(probe);
    ScreenReader reader;
    ScreenImage image;
    auto at = [&](int x, int y) { return image.pixels[static_cast<std::size_t>(y * image.width + x)]; };
    EXPECT_TRUE(PumpUntil([&] { return reader.ReadScreen(image) && at(330, 220) == 0x20C040u; }))
        << std::hex << at(330, 220);
    EXPECT_EQ(image.origin.x, 0);
    EXPECT_EQ(image.origin.y, 0);
    EXPECT_EQ(image.width, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(image.height, GetSystemMetrics(SM_CYSCREEN));
    EXPECT_EQ(image.pixels.size(), static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height));
    EXPECT_EQ(at(300, 200), 0x20C040u);
    EXPECT_EQ(at(363, 247), 0x20C040u);
    EXPECT_NE(at(364, 248), 0x20C040u);
    DestroyWindow(probe);
    UnregisterClassW(wc.lpszClassName, wc.hInstance);
    DeleteObject(green);
}

// A click on the panel's prompt line reaches the core; one on another label does not.
class PromptLineTest : public PanelFixture {};

TEST_F(PromptLineTest, ClickIsLabel5Click) {
    HWND label5 = Item(IdLabel5), label4 = Item(IdLabel4);
    SendMessageW(label4, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    SendMessageW(label4, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    EXPECT_EQ(events["Label5_Click"], 0);
    SendMessageW(label5, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    SendMessageW(label5, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    EXPECT_EQ(events["Label5_Click"], 1);
}

// While the map moves, the overlay set transparent as the core sets it lets
// a click through to the window beneath, and takes clicks again after.
// (Under Wine this holds for Wine's own windows: another X client's window
// beneath gets nothing, as the X server still gives the overlay's X window
// the pointer.)
class OverlayPassThroughTest : public testing::Test {
protected:
    Fonts fonts;
    Win32Desktop desktop;
    Forms forms{GetModuleHandleW(nullptr), fonts, desktop};
    RecordingEvents events;
    HWND overlay = forms.Form2->Handle();
    HWND beneath = nullptr;
    static inline int beneathClicks = 0;

    static LRESULT CALLBACK Beneath(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
        if (msg == WM_LBUTTONDOWN) ++beneathClicks;
        if (msg == WM_MOUSEACTIVATE) return MA_NOACTIVATE;
        return DefWindowProcW(hwnd, msg, wp, lp);
    }
    void SetUp() override {
        beneathClicks = 0;
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof(wc);
        wc.lpfnWndProc = Beneath;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        wc.lpszClassName = L"MapBeneath";
        RegisterClassExW(&wc);
        beneath = CreateWindowExW(0, wc.lpszClassName, L"", WS_POPUP | WS_VISIBLE, 100, 100, 600, 400, nullptr,
                                  nullptr, wc.hInstance, nullptr);
        forms.Connect(events);
        Style(WsExLayered);
        desktop.SetLayeredWindowAttributes(*forms.Form2, 0, 100, LwaAlpha);
        SetWindowPos(overlay, HWND_TOP, 150, 150, 400, 300, SWP_SHOWWINDOW | SWP_NOACTIVATE);
        PumpUntil([] { return false; }, 200);
    }
    void TearDown() override {
        DestroyWindow(beneath);
        UnregisterClassW(L"MapBeneath", GetModuleHandleW(nullptr));
    }
    void Style(std::int32_t exStyle) { desktop.SetWindowLongW(*forms.Form2, GwlExStyle, exStyle); }
    static void ClickAt(POINT p) {
        INPUT in[2]{};
        for (INPUT& i : in) {
            i.type = INPUT_MOUSE;
            i.mi.dx = static_cast<LONG>((p.x * 65536LL + GetSystemMetrics(SM_CXSCREEN) - 1) / GetSystemMetrics(SM_CXSCREEN));
            i.mi.dy = static_cast<LONG>((p.y * 65536LL + GetSystemMetrics(SM_CYSCREEN) - 1) / GetSystemMetrics(SM_CYSCREEN));
        }
        in[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_LEFTDOWN;
        in[1].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_LEFTUP;
        SendInput(2, in, sizeof(INPUT));
    }
    std::size_t OverlayDowns() const {
        std::size_t n = 0;
        for (const auto& m : events.mouse) n += m.event == "down";
        return n;
    }
};

TEST_F(OverlayPassThroughTest, ClickReachesTheWindowBeneathOnlyWhileTransparent) {
    const POINT at{300, 250};
    ClickAt(at);
    ASSERT_TRUE(PumpUntil([&] { return OverlayDowns() == 1; })) << "the overlay takes a click as it stands";
    EXPECT_EQ(beneathClicks, 0);

    Style(WsExLayered | WsExTransparent);
    ClickAt(at);
    EXPECT_TRUE(PumpUntil([&] { return beneathClicks == 1; }));
    EXPECT_EQ(OverlayDowns(), 1u);

    Style(WsExLayered);
    ClickAt(at);
    EXPECT_TRUE(PumpUntil([&] { return OverlayDowns() == 2; }));
    EXPECT_EQ(beneathClicks, 1);
}

}  // namespace
}  // namespace varnholt::win32
