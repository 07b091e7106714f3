// Each control's object takes its window's messages and those its parent is
// sent about it, for as long as both exist, and lets go of them when either
// goes first.
#include "platform/win32/win.h"

#include <gtest/gtest.h>

#include "platform/win32/control_ids.h"
#include "platform/win32/desktop.h"
#include "platform/win32/forms.h"
#include "recording_events.h"

namespace varnholt::win32 {
namespace {

class ControlMessages : public testing::Test {
protected:
    Fonts fonts;
    Win32Desktop desktop;
    Forms forms{GetModuleHandleW(nullptr), fonts, desktop};
    RecordingEvents events;
    HWND picture1 = GetDlgItem(forms.Form1->Handle(), IdPicture1);

    void SetUp() override { forms.Connect(events); }
    HWND Item(int id) const { return GetDlgItem(picture1, id); }
};

// The container hands a command on to the control it names, whoever sends it.
TEST_F(ControlMessages, ACommandAboutAControlReachesThatControlsHandler) {
    struct Case { int id; WORD code; const char* handler; };
    const Case cases[] = {
        {IdCommand1, BN_CLICKED, "Command1_Click"}, {IdCommand3, BN_CLICKED, "Command3_Click"},
        {IdCommand5, BN_CLICKED, "Command5_Click"}, {IdCombo1, CBN_SELCHANGE, "Combo1_Click"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.handler);
        const int before = events[c.handler];
        SendMessageW(picture1, WM_COMMAND, MAKEWPARAM(c.id, c.code), reinterpret_cast<LPARAM>(Item(c.id)));
        EXPECT_EQ(events[c.handler], before + 1);
    }
    // Another notification of the same control is none of these.
    SendMessageW(picture1, WM_COMMAND, MAKEWPARAM(IdCombo1, CBN_DROPDOWN), reinterpret_cast<LPARAM>(Item(IdCombo1)));
    SendMessageW(picture1, WM_COMMAND, MAKEWPARAM(IdCommand1, BN_SETFOCUS), reinterpret_cast<LPARAM>(Item(IdCommand1)));
    EXPECT_EQ(events["Combo1_Click"], 1);
    EXPECT_EQ(events["Command1_Click"], 1);
}

// With its object gone, a control is a plain system control again: its
// clicks and keys reach nothing of ours, and nothing of ours is called.
TEST_F(ControlMessages, AControlWhoseObjectWentIsAPlainControl) {
    HWND button = Item(IdCommand1);
    HWND edit = Item(IdText1);
    forms.Command1.reset();
    forms.Text1.reset();
    SendMessageW(button, BM_CLICK, 0, 0);
    SendMessageW(edit, WM_CHAR, '7', 1);
    SendMessageW(picture1, WM_CTLCOLOREDIT, 0, reinterpret_cast<LPARAM>(edit));
    EXPECT_EQ(events["Command1_Click"], 0);
    EXPECT_EQ(events.keys.size(), 0u);
    EXPECT_EQ(WindowText(edit), L"7");
}

// A window can go before its object, as the panel's children do when the
// panel is closed: a command that still names it reaches nothing, and the
// object lets go of nothing.
TEST_F(ControlMessages, AWindowThatWentFirstLeavesItsObjectHarmless) {
    HWND button = Item(IdCommand2);
    DestroyWindow(button);
    SendMessageW(picture1, WM_COMMAND, MAKEWPARAM(IdCommand2, BN_CLICKED), reinterpret_cast<LPARAM>(button));
    forms.Command2.reset();
    EXPECT_EQ(events["Command2_Click"], 0);
}

}  // namespace
}  // namespace varnholt::win32
