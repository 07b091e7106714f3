// The Win32 desktop's part in the additions beyond the design: the overlay's
// keys and the readout's context menu reach the core, the clipboard takes
// text, labels carry tooltips made on first use.
#include "platform/win32/win.h"

#include <gtest/gtest.h>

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

std::vector<HWND> ToolTipsOfThisThread() {
    std::vector<HWND> found;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND w, LPARAM l) -> BOOL {
            wchar_t name[64];
            if (GetClassNameW(w, name, 64) && _wcsicmp(name, TOOLTIPS_CLASSW) == 0)
                reinterpret_cast<std::vector<HWND>*>(l)->push_back(w);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

TEST_F(FeaturesTest, OverlayKeysReachTheCoreAndATakenKeyStopsThere) {
    SendMessageW(overlay.Handle(), WM_KEYDOWN, VK_LEFT, 0);
    SendMessageW(overlay.Handle(), WM_KEYDOWN, VK_SPACE, 0);
    events.takeOverlayKeys = true;
    EXPECT_EQ(SendMessageW(overlay.Handle(), WM_KEYDOWN, VK_RETURN, 0), 0);
    const std::vector<std::pair<std::int16_t, std::int16_t>> want{{VK_LEFT, 0}, {VK_SPACE, 0}, {VK_RETURN, 0}};
    EXPECT_EQ(events.overlayKeys, want);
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

TEST_F(FeaturesTest, TooltipIsMadeOnFirstUseAndBoundToTheLabel) {
    EXPECT_TRUE(ToolTipsOfThisThread().empty());
    ui.Label2.SetToolTip("1.1 km\nスケール 52 px");
    ui.Label2.SetToolTip("0.5 km");
    const auto tips = ToolTipsOfThisThread();
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(SendMessageW(tips[0], TTM_GETTOOLCOUNT, 0, 0), 1);
    wchar_t text[80] = {};
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.hwnd = picture1;
    tool.uId = reinterpret_cast<UINT_PTR>(Item(IdLabel2));
    tool.lpszText = text;
    SendMessageW(tips[0], TTM_GETTEXTW, 80, reinterpret_cast<LPARAM>(&tool));
    EXPECT_EQ(std::wstring(text), L"0.5 km");
}

}  // namespace
}  // namespace varnholt::win32
