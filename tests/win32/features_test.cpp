// The Win32 desktop's part in the additions beyond the design: the overlay's
// keys and the readout's context menu reach the core, the clipboard takes
// text.
#include "platform/win32/win.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/win32/control_ids.h"
#include "platform/win32/desktop.h"
#include "platform/win32/overlay_window.h"
#include "platform/win32/panel_window.h"
#include "recording_events.h"

namespace varnholt::win32 {
namespace {

class FeaturesTest : public testing::Test {
protected:
    Fonts fonts;
    OverlayWindow overlay{GetModuleHandleW(nullptr), fonts};
    PanelWindow panel{GetModuleHandleW(nullptr), fonts};
    RecordingEvents events;
    varnholt::Panel ui = panel.Controls();
    HWND picture1 = GetDlgItem(panel.Handle(), IdPicture1);

    void SetUp() override {
        overlay.Connect(events);
        panel.Connect(events);
        ShowWindow(panel.Handle(), SW_SHOW);
    }
    HWND Item(int id) const { return GetDlgItem(picture1, id); }
};

TEST_F(FeaturesTest, OverlayKeysReachTheCoreAndATakenKeyStopsThere) {
    SendMessageW(overlay.Handle(), WM_KEYDOWN, VK_LEFT, 0);
    SendMessageW(overlay.Handle(), WM_KEYDOWN, VK_SPACE, 0);
    events.takeOverlayKeys = true;
    EXPECT_EQ(SendMessageW(overlay.Handle(), WM_KEYDOWN, VK_RETURN, 0), 0);
    const std::vector<std::pair<std::int16_t, std::int16_t>> want{{VK_LEFT, 0}, {VK_SPACE, 0}, {VK_RETURN, 0}};
    EXPECT_EQ(events.overlayKeys, want);
}

// The desktop's auto-repeat sets bit 30 of a key message: the key was
// down already. F10 comes as a system key.
TEST_F(FeaturesTest, OverlayKeysTellAHeldKeysRepeats) {
    constexpr LPARAM Repeat = LPARAM{1} << 30;
    SendMessageW(overlay.Handle(), WM_KEYDOWN, VK_SPACE, 1);
    SendMessageW(overlay.Handle(), WM_KEYDOWN, VK_SPACE, Repeat | 1);
    SendMessageW(overlay.Handle(), WM_SYSKEYDOWN, VK_F10, 1);
    const std::vector<std::pair<std::int16_t, std::int16_t>> keys{{VK_SPACE, 0}, {VK_SPACE, 0}, {VK_F10, 0}};
    EXPECT_EQ(events.overlayKeys, keys);
    EXPECT_EQ(events.overlayRepeats, (std::vector<bool>{false, true, false}));
}

// The message loop hands the panel's keys to the core before the dialog
// manager and the focused control: from every control but the entry box.
TEST_F(FeaturesTest, PanelKeysOutsideTheEntryBoxReachTheCoreFirst) {
    constexpr LPARAM Repeat = LPARAM{1} << 30;
    auto key = [](HWND to, UINT message, WPARAM code, LPARAM lp) {
        MSG msg{};
        msg.hwnd = to;
        msg.message = message;
        msg.wParam = code;
        msg.lParam = lp;
        return msg;
    };
    using Key = std::tuple<std::int16_t, std::int16_t, bool>;
    EXPECT_FALSE(panel.TakeKey(key(Item(IdCommand1), WM_KEYDOWN, 'C', 1)));
    EXPECT_FALSE(panel.TakeKey(key(Item(IdCombo1), WM_KEYDOWN, VK_APPS, Repeat | 1)));
    EXPECT_FALSE(panel.TakeKey(key(panel.Handle(), WM_SYSKEYDOWN, VK_F10, 1)));
    EXPECT_EQ(events.panelKeys, (std::vector<Key>{{'C', 0, false}, {VK_APPS, 0, true}, {VK_F10, 0, false}}));

    events.takePanelKeys = true;
    EXPECT_TRUE(panel.TakeKey(key(Item(IdCommand4), WM_KEYDOWN, VK_APPS, 1)));
    // Neither the entry box's keys, nor key releases, nor other windows' keys.
    EXPECT_FALSE(panel.TakeKey(key(Item(IdText1), WM_KEYDOWN, 'C', 1)));
    EXPECT_FALSE(panel.TakeKey(key(Item(IdCommand4), WM_KEYUP, VK_APPS, 1)));
    EXPECT_FALSE(panel.TakeKey(key(overlay.Handle(), WM_KEYDOWN, VK_APPS, 1)));
    EXPECT_EQ(events.panelKeys.size(), 4u);
}

TEST_F(FeaturesTest, ContextMenuOfTheReadoutAndItsUnitIsTheRightButtonsRelease) {
    EXPECT_TRUE(GetWindowLongW(Item(IdLabel2), GWL_STYLE) & SS_NOTIFY);
    EXPECT_TRUE(GetWindowLongW(Item(IdLabel3), GWL_STYLE) & SS_NOTIFY);
    // As the static's own default handling passes it to its parent.
    // At the label's own place: elsewhere the panel would open its system menu.
    for (int id : {IdLabel2, IdLabel3, IdLabel1, IdLabel5}) {
        RECT r{};
        GetWindowRect(Item(id), &r);
        SendMessageW(Item(id), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(Item(id)),
                     MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2));
    }
    EXPECT_EQ(events.label2Buttons, std::vector<std::int16_t>{2});
    EXPECT_EQ(events.label3Buttons, std::vector<std::int16_t>{2});
}

TEST_F(FeaturesTest, ClipboardTakesUnicodeText) {
    Win32Desktop desktop;
    for (const char* text : {"1.1 km", "350.2 m", "数値"}) {
        desktop.SetClipboardText(text);
        ASSERT_TRUE(OpenClipboard(nullptr));
        HANDLE h = GetClipboardData(CF_UNICODETEXT);
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(std::wstring(static_cast<const wchar_t*>(GlobalLock(h))), Widen(text));
        GlobalUnlock(h);
        CloseClipboard();
    }
}

// Another program that has the clipboard open as the user copies (one
// reading the last copy) holds it only a moment; the copy still lands.
TEST_F(FeaturesTest, CopyWaitsForTheClipboardHeldElsewhere) {
    Win32Desktop desktop;
    HANDLE held = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::thread other([held] {
        if (!OpenClipboard(nullptr)) return;
        SetEvent(held);
        Sleep(50);
        CloseClipboard();
    });
    ASSERT_EQ(WaitForSingleObject(held, 5000), WAIT_OBJECT_0);
    desktop.SetClipboardText("3.5");
    other.join();
    CloseHandle(held);
    ASSERT_TRUE(OpenClipboard(nullptr));
    HANDLE h = GetClipboardData(CF_UNICODETEXT);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(std::wstring(static_cast<const wchar_t*>(GlobalLock(h))), L"3.5");
    GlobalUnlock(h);
    CloseClipboard();
}

}  // namespace
}  // namespace varnholt::win32
