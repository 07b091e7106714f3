// The real panel: its design as child windows, and the desktop's messages
// turned into the core's handlers.
#include "platform/win32/win.h"

#include <oleacc.h>

#include <gtest/gtest.h>

#include <functional>

#include "panel_fixture.h"

namespace varnholt::win32 {
namespace {

// Checks the real panel from both sides: through the `ui` interface the core uses, and through raw
// window handles and messages. Messages sent with SendMessageW have taken effect by the next line,
// so those tests need no loop. Tests of real keys queue them with Press and then run PumpUntil,
// since nothing is delivered until the queue is pumped. The recorded call counts in `events` show
// which handlers ran.
class PanelTest : public PanelFixture {
protected:
    // The base step comes first because it connects the recorder and shows the window. Injected
    // keys go to the foreground window, so the panel must be brought forward before a test presses
    // any.
    void SetUp() override {
        PanelFixture::SetUp();
        SetForegroundWindow(panel.Handle());
    }
    LONG Style(int id) const { return GetWindowLongW(Item(id), GWL_STYLE); }

    // A real keystroke, through the program's message loop.
    static void Press(WORD vk) {
        // Both events go in one SendInput call, so no other input can fall between them. Zeroed
        // flags mean key down for the first; without the second's key up, the key would stay held
        // into later presses.
        INPUT in[2]{};
        in[0].type = in[1].type = INPUT_KEYBOARD;
        in[0].ki.wVk = in[1].ki.wVk = vk;
        in[1].ki.dwFlags = KEYEVENTF_KEYUP;
        SendInput(2, in, sizeof(INPUT));
    }
    // Gives up after about three seconds, so a condition that never comes true fails the test
    // instead of hanging it. The condition is checked only between full drains of the queue, not
    // after each message.
    bool PumpUntil(const std::function<bool()>& done) {
        const ULONGLONG end = GetTickCount64() + 3000;
        while (!done() && GetTickCount64() < end) {
            MSG msg{};
            while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
                // A true answer means the dialog manager has already handled the message, so
                // dispatching it again would deliver the key twice. This call is also what turns
                // Tab into a move of the focus.
                if (IsDialogMessageW(panel.Handle(), &msg)) continue;
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
            Sleep(10);
        }
        // Asked once more so that a condition met during the last drain still counts when the time
        // has run out.
        return done();
    }
};

TEST_F(PanelTest, WindowIsAFixedStripWithMinimiseAndClose) {
    wchar_t cls[64]{};
    GetClassNameW(panel.Handle(), cls, 64);
    EXPECT_STREQ(cls, PanelClass);
    EXPECT_EQ(WindowText(panel.Handle()), L"Varnholt");
    const LONG style = GetWindowLongW(panel.Handle(), GWL_STYLE);
    EXPECT_TRUE(style & WS_CAPTION);
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_TRUE(style & WS_MINIMIZEBOX);
    EXPECT_FALSE(style & WS_MAXIMIZEBOX);
    EXPECT_FALSE(style & WS_THICKFRAME);
    RECT client{};
    GetClientRect(panel.Handle(), &client);
    EXPECT_EQ(client.right, 925);
    EXPECT_EQ(client.bottom, 67);
    EXPECT_NE(GetClassLongPtrW(panel.Handle(), GCLP_HICON), 0u);
}

// Every control at its design place in twips / 15, with its design text.
TEST_F(PanelTest, ControlsLieAtTheirDesignPlaces) {
    // The places are in twips relative to Picture1, the controls' parent, not to the panel. The
    // selector has no row here; its contents are checked at the end of the test.
    struct Case { int id; const wchar_t* text; int left, top, width, height; };
    const Case cases[] = {
        {IdLabel1, L"距離", 0, 360, 735, 375},
        {IdLabel2, L"0", 600, 360, 1095, 255},
        {IdLabel3, L"ｍ", 1800, 360, 390, 255},
        {IdLabel4, L"スケール", 6240, 120, 1215, 255},
        {IdLabel5, L"地図上のスケールの両端をクリックしてください", 2280, 420, 3855, 255},
        {IdLabel6, L"積算", 720, 720, 855, 255},
        {IdText1, L"", 6240, 360, 735, 270},
        {IdCommand1, L"戻る", 7920, 75, 975, 425},
        {IdCommand2, L"クリア", 9000, 75, 975, 425},
        {IdCommand3, L"終了", 10080, 240, 975, 495},
        {IdCommand4, L"積算", 7920, 540, 975, 425},
        {IdCommand5, L"リセット", 9000, 540, 975, 425},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const RECT r = RectInParent(Item(c.id));
        // Places and sizes are rounded separately. Command1, for example, has left 7920 / 15 = 528
        // and height 425 / 15 = 28.33, which gives 28 pixels.
        EXPECT_EQ(r.left, std::lround(c.left / 15.0));
        EXPECT_EQ(r.top, std::lround(c.top / 15.0));
        EXPECT_EQ(r.right - r.left, std::lround(c.width / 15.0));
        EXPECT_EQ(r.bottom - r.top, std::lround(c.height / 15.0));
        EXPECT_EQ(WindowText(Item(c.id)), c.text);
    }
    const RECT p = RectInParent(picture1);
    EXPECT_EQ(p.left, 16);
    EXPECT_EQ(ui.Picture1.Width(), 11055.0f);
    // 1500 twips is 100 pixels. Text1 stays at 6240 / 15 = 416 because child coordinates are
    // relative to Picture1, so the parent can move without any control being placed again.
    ui.Picture1.SetLeft(1500.0f);
    EXPECT_EQ(ui.Picture1.Left(), 1500.0f);
    EXPECT_EQ(RectInParent(Item(IdText1)).left, 416);  // the controls move with it
    EXPECT_EQ(SendMessageW(Item(IdCombo1), CB_GETCOUNT, 0, 0), 2);
    // The list is filled with two units but none is chosen; -1 is the index for no selection.
    EXPECT_EQ(ui.Combo1.ListIndex(), -1);
}

TEST_F(PanelTest, StartsWithAccumulateDisabledAndItsIndicatorHidden) {
    EXPECT_FALSE(IsWindowEnabled(Item(IdCommand4)));
    EXPECT_FALSE(ui.Command4.Enabled());
    EXPECT_FALSE(ui.Label6.Visible());
    EXPECT_TRUE(ui.Label5.Visible());
    EXPECT_TRUE(Style(IdLabel2) & SS_RIGHT);
    EXPECT_TRUE(Style(IdLabel5) & SS_CENTER);
    // The combo box kind is a number in the low two bits, not a set of flags. Masking with 3 and
    // comparing tells the drop-down list (3) from the simple (1) and editable (2) kinds, which
    // each share a bit with it.
    EXPECT_EQ(Style(IdCombo1) & 3, CBS_DROPDOWNLIST);
}

// Colors come from the container's WM_CTLCOLOR* answers.
TEST_F(PanelTest, LabelsAndEntryBoxTakeTheirColors) {
    HDC dc = CreateCompatibleDC(nullptr);
    // Plays the part of a control about to paint: the parent sets the text color in the DC and
    // returns the background brush. The brush's color is the result and the text color comes back
    // through `text`.
    auto colorOf = [&](UINT msg, int id, Color& text) {
        const auto brush = reinterpret_cast<HBRUSH>(
            SendMessageW(picture1, msg, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(Item(id))));
        text = GetTextColor(dc);
        LOGBRUSH lb{};
        GetObjectW(brush, sizeof(lb), &lb);
        return static_cast<Color>(lb.lbColor);
    };
    Color text = 0;
    EXPECT_EQ(colorOf(WM_CTLCOLORSTATIC, IdLabel1, text), PanelBlue);
    EXPECT_EQ(text, White);
    // Read right after the query for Label1, because every query uses the same DC and a later one
    // may change its mode.
    EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
    EXPECT_EQ(colorOf(WM_CTLCOLORSTATIC, IdLabel5, text), PanelBlue);
    EXPECT_EQ(text, MarkColor);
    EXPECT_EQ(colorOf(WM_CTLCOLORSTATIC, IdLabel2, text), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(text, GetSysColor(COLOR_BTNTEXT));
    EXPECT_EQ(colorOf(WM_CTLCOLOREDIT, IdText1, text), GetSysColor(COLOR_WINDOW));
    ui.Text1.SetBackColor(MarkColor);
    EXPECT_EQ(colorOf(WM_CTLCOLOREDIT, IdText1, text), MarkColor);
    // SystemWindowColor is not drawn as a literal color: the box goes back to whatever window
    // color the system has at present.
    ui.Text1.SetBackColor(SystemWindowColor);
    EXPECT_EQ(colorOf(WM_CTLCOLOREDIT, IdText1, text), GetSysColor(COLOR_WINDOW));
    DeleteDC(dc);
}

TEST_F(PanelTest, TabOrderSkipsAccumulateWhileDisabled) {
    auto order = [&] {
        std::vector<int> ids;
        HWND h = Item(IdCombo1);
        // Eight steps go past the end of the order to show that it wraps. With Command4 disabled
        // there are six stops, so the first two repeat; with it enabled there are seven, so only
        // the first does.
        for (int i = 0; i < 8; ++i) {
            ids.push_back(GetDlgCtrlID(h));
            h = GetNextDlgTabItem(panel.Handle(), h, FALSE);
        }
        return ids;
    };
    EXPECT_EQ(order(), (std::vector<int>{IdCombo1, IdText1, IdCommand1, IdCommand2, IdCommand3, IdCommand5,
                                         IdCombo1, IdText1}));
    ui.Command4.SetEnabled(true);
    EXPECT_EQ(order(), (std::vector<int>{IdCombo1, IdText1, IdCommand1, IdCommand2, IdCommand3, IdCommand4,
                                         IdCommand5, IdCombo1}));
}

TEST_F(PanelTest, EntryBoxHasNoInputMethodEvenAfterTakingTheFocus) {
    HWND text1 = Item(IdText1);
    // A null context means that no input method is attached to the box. It is asked again after
    // the focus arrives, since taking the focus must not attach one.
    EXPECT_EQ(ImmGetContext(text1), nullptr);
    ui.Text1.SetFocus();
    EXPECT_EQ(ImmGetContext(text1), nullptr);
}

// The key rule sees every typed character as a signed 16-bit code; what it
// answers is what the box applies, and 0 applies nothing.
TEST_F(PanelTest, TypedCharactersPassTheKeyRule) {
    HWND text1 = Item(IdText1);
    // The rule covers three outcomes: 'x' is replaced by '7', digits, Backspace and Return pass
    // unchanged, and everything else is answered with 0 and dropped.
    events.keyRule = [](std::int16_t c) -> std::int16_t {
        if (c == 'x') return '7';
        return (c >= '0' && c <= '9') || c == 8 || c == 13 ? c : 0;
    };
    // Of the seven characters '1' and '2' pass, 'x' becomes '7', and 'a', 0x16 and the full-width
    // digit are dropped. Return passes the rule but adds no text, which leaves "127". The
    // full-width digit 0xFF11 arrives as -239, so a rule comparing ranges must expect negative
    // codes.
    for (wchar_t c : std::wstring(L"1a2x\r\x16\xFF11"))
        SendMessageW(text1, WM_CHAR, c, 0);
    EXPECT_EQ(WindowText(text1), L"127");
    EXPECT_EQ(events.keys, (std::vector<std::int16_t>{'1', 'a', '2', 'x', 13, 0x16,
                                                      static_cast<std::int16_t>(0xFF11)}));
    SendMessageW(text1, WM_CHAR, 8, 0);  // Backspace
    EXPECT_EQ(WindowText(text1), L"12");
    // Return belongs to the box, not to the dialog manager's default button.
    EXPECT_TRUE(SendMessageW(text1, WM_GETDLGCODE, VK_RETURN, 0) & DLGC_WANTALLKEYS);
}

// Real keystrokes through the program's message loop: Return reaches the
// key rule instead of the dialog manager, Tab moves on to the next control.
TEST_F(PanelTest, ReturnReachesTheKeyRuleAndTabMovesOn) {
    HWND text1 = Item(IdText1);
    ui.Text1.SetFocus();
    // Stops the test here if the box did not get the focus, since the keys that follow would go to
    // another control.
    ASSERT_TRUE(PumpUntil([&] { return GetFocus() == text1; }));
    Press(VK_RETURN);
    EXPECT_TRUE(PumpUntil([&] { return !events.keys.empty(); }));
    EXPECT_EQ(events.keys, std::vector<std::int16_t>{13});
    Press(VK_TAB);
    EXPECT_TRUE(PumpUntil([&] { return GetFocus() == Item(IdCommand1); }));
}

// On a focused button Return acts as Space does, on every button.
TEST_F(PanelTest, ReturnOnAFocusedButtonClicksIt) {
    // A disabled button cannot take the focus, so the loop would fail at Command4 without this.
    ui.Command4.SetEnabled(true);
    const int ids[] = {IdCommand1, IdCommand2, IdCommand3, IdCommand4, IdCommand5};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(ids[i]);
        const std::string handler = "Command" + std::to_string(i + 1) + "_Click";
        ::SetFocus(Item(ids[i]));
        ASSERT_TRUE(PumpUntil([&] { return GetFocus() == Item(ids[i]); }));
        Press(VK_RETURN);
        // The count must be exactly 1 after Return and exactly 2 after Space, so a key that
        // clicked twice within one drain would not pass.
        EXPECT_TRUE(PumpUntil([&] { return events[handler] == 1; }));
        Press(VK_SPACE);
        EXPECT_TRUE(PumpUntil([&] { return events[handler] == 2; }));
    }
}

// Accumulate disables itself while it has the focus: the focus goes on to
// the next control in the tab order, and the keyboard keeps working.
TEST_F(PanelTest, ButtonDisabledWithTheFocusHandsItOn) {
    ui.Command4.SetEnabled(true);
    // The recorder runs this inside the click handler, after counting the call, so the button is
    // disabled while it still holds the focus.
    events.then["Command4_Click"] = [&] { ui.Command4.SetEnabled(false); };
    ::SetFocus(Item(IdCommand3));
    ASSERT_TRUE(PumpUntil([&] { return GetFocus() == Item(IdCommand3); }));
    Press(VK_TAB);
    ASSERT_TRUE(PumpUntil([&] { return GetFocus() == Item(IdCommand4); }));
    Press(VK_SPACE);
    EXPECT_TRUE(PumpUntil([&] { return events["Command4_Click"] == 1; }));
    EXPECT_FALSE(IsWindowEnabled(Item(IdCommand4)));
    EXPECT_TRUE(PumpUntil([&] { return GetFocus() == Item(IdCommand5); }));
    // Shows that the focus on Command5 is usable: a key pressed now reaches its handler. Had the
    // focus stayed on the disabled button, the key would click nothing.
    Press(VK_SPACE);
    EXPECT_TRUE(PumpUntil([&] { return events["Command5_Click"] == 1; }));
    // A button without the focus is disabled without moving it.
    ui.Command4.SetEnabled(true);
    // Command4 is next to the focused Command5 in the tab order, so a hand-over that ignored who
    // holds the focus would show here.
    ui.Command4.SetEnabled(false);
    EXPECT_EQ(GetFocus(), Item(IdCommand5));
}

// The controls that show no text of their own have the design's names for
// a screen reader.
TEST_F(PanelTest, EntryBoxAndSelectorHaveAccessibleNames) {
    if (!AnnotationsKept()) GTEST_SKIP() << "the system's annotation service keeps no names (Wine's is a stub)";
    struct Case { int id; const wchar_t* name; };
    for (const Case& c : {Case{IdText1, L"スケール"}, Case{IdCombo1, L"単位"}}) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(AccessibleName(Item(c.id)), c.name);
    }
}

TEST_F(PanelTest, FocusHandlerRunsOnEveryGainOfFocusOnly) {
    ui.Text1.SetFocus();
    EXPECT_EQ(events["Text1_GotFocus"], 1);
    // The box already has the focus, so Windows sends no new focus message and the count stays at
    // 1. Only leaving for a button and coming back raises it to 2.
    ui.Text1.SetFocus();
    EXPECT_EQ(events["Text1_GotFocus"], 1);
    ::SetFocus(Item(IdCommand1));
    ui.Text1.SetFocus();
    EXPECT_EQ(events["Text1_GotFocus"], 2);
}

// Focus given to the panel (the overlay's double click) lands on the
// control that had it, so typing goes on in the entry box.
TEST_F(PanelTest, FocusToThePanelReturnsToItsControl) {
    HWND text1 = Item(IdText1);
    ui.Text1.SetFocus();
    // A second top-level window of the same thread takes the activation away, so that the box
    // really loses the focus before the panel is given it back.
    HWND other = CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
    SetForegroundWindow(other);
    SetActiveWindow(other);
    ui.Form1.SetFocus();
    EXPECT_EQ(GetActiveWindow(), panel.Handle());
    EXPECT_EQ(GetFocus(), text1);
    // One gain from the first SetFocus and one from the return: coming back through the panel runs
    // the handler as a direct focus does.
    EXPECT_EQ(events["Text1_GotFocus"], 2);
    DestroyWindow(other);
}

TEST_F(PanelTest, SelectionAndSelectionLengthCountUtf16Units) {
    ui.Text1.SetText("12.5");
    EXPECT_EQ(ui.Text1.Text(), "12.5");
    ui.Text1.SetSelStart(1);
    ui.Text1.SetSelLength(2);
    EXPECT_EQ(ui.Text1.SelStart(), 1);
    EXPECT_EQ(ui.Text1.SelLength(), 2);
}

TEST_F(PanelTest, EntryBoxTakesTextsBeyondAnEditsDefaultLimit) {
    const std::string digits(40000, '7');
    ui.Text1.SetText(digits);
    EXPECT_EQ(ui.Text1.Text().size(), digits.size());
    // The limit of an edit control applies to typed text and not to text set by the program, so
    // the 40000 characters above would fit even if typing were still held to the default. The
    // limit itself is therefore checked too.
    EXPECT_GT(SendMessageW(Item(IdText1), EM_GETLIMITTEXT, 0, 0), 40000);
}

TEST_F(PanelTest, SelectionByTheProgramOrTheUserRunsTheUnitChange) {
    ui.Combo1.SetListIndex(1);
    EXPECT_EQ(ui.Combo1.ListIndex(), 1);
    EXPECT_EQ(events["Combo1_Click"], 1);
    // Windows sends this notification for a choice by the user but not for one set by message, so
    // the two routes are tried separately. The index is still 1 here: the handler runs on the
    // notification, not on a difference in value.
    SendMessageW(picture1, WM_COMMAND, MAKEWPARAM(IdCombo1, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(Item(IdCombo1)));
    EXPECT_EQ(events["Combo1_Click"], 2);
}

// The recorder only counts, so clicking Command3, the exit button, leaves the panel open for the
// buttons after it.
TEST_F(PanelTest, ButtonsReachTheirHandlers) {
    const int ids[] = {IdCommand1, IdCommand2, IdCommand3, IdCommand4, IdCommand5};
    ui.Command4.SetEnabled(true);
    for (int id : ids) SendMessageW(Item(id), BM_CLICK, 0, 0);
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(events["Command" + std::to_string(i) + "_Click"], 1) << i;
    ui.Command4.SetEnabled(false);
    // A disabled button ignores the click, so its count stays at 1.
    SendMessageW(Item(IdCommand4), BM_CLICK, 0, 0);
    EXPECT_EQ(events["Command4_Click"], 1);
}

// The resize handler runs when the panel is first shown, when its size
// changes (hidden or not) and when it is minimised or restored; nothing
// else that Windows reports with WM_SIZE reaches it.
TEST(PanelResize, RunsOnFirstShowSizeChangeMinimiseAndRestoreOnly) {
    // Built without the fixture, whose SetUp shows the window: the first steps need a panel that
    // has never been shown.
    PanelWindow panel{GetModuleHandleW(nullptr)};
    RecordingEvents events;
    panel.Connect(events);
    HWND hwnd = panel.Handle();
    // `resizes` is how many handler calls this step adds, not the total so far. Steps build on
    // each other, so their order matters: "restored" needs the minimising before it.
    struct Step { const char* what; std::function<void()> act; int resizes; WindowState state; };
    const Step steps[] = {
        {"width changed while hidden", [&] { panel.SetWidth(28300.0f); }, 1, WindowState::Normal},
        {"the same width again", [&] { panel.SetWidth(panel.Width()); }, 0, WindowState::Normal},
        {"moved", [&] { panel.SetLeft(250.0f); panel.SetTop(500.0f); }, 0, WindowState::Normal},
        {"first shown", [&] { panel.Show(); }, 1, WindowState::Normal},
        {"hidden and shown again", [&] { ShowWindow(hwnd, SW_HIDE); panel.Show(); }, 0, WindowState::Normal},
        {"minimised", [&] { ShowWindow(hwnd, SW_MINIMIZE); }, 1, WindowState::Minimised},
        {"restored", [&] { ShowWindow(hwnd, SW_RESTORE); }, 1, WindowState::Normal},
        {"restored when not minimised", [&] { ShowWindow(hwnd, SW_RESTORE); }, 0, WindowState::Normal},
        {"height changed while shown", [&] { panel.SetHeight(panel.Height() + 150.0f); }, 1, WindowState::Normal},
    };
    int expected = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        // The running totals after the nine steps are 1, 1, 1, 2, 2, 3, 4, 4 and 5.
        expected += s.resizes;
        EXPECT_EQ(events["Form1_Resize"], expected);
        EXPECT_EQ(panel.State(), s.state);
    }
}

TEST_F(PanelTest, GeometryIsInTwipsOfTheOuterFrame) {
    panel.SetWidth(28300.0f);
    panel.SetTop(500.0f);
    panel.SetLeft(250.0f);
    RECT r{};
    GetWindowRect(panel.Handle(), &r);
    EXPECT_EQ(r.right - r.left, 1887);  // 1886.67 pixels, to the nearest
    EXPECT_EQ(r.top, 33);
    EXPECT_EQ(r.left, 17);
    // Values read back come from whole pixels, so they can differ from what was set: 28300 becomes
    // 1887 pixels and reads as 28305, 500 becomes 33 and reads as 495, 250 becomes 17 and reads as
    // 255. Code comparing a value set with one read must allow for up to half a pixel, 7.5 twips.
    EXPECT_EQ(panel.Width(), 28305.0f);
    EXPECT_EQ(panel.Top(), 495.0f);
    EXPECT_EQ(panel.Left(), 255.0f);
}

TEST_F(PanelTest, ClosingRunsTheUnloadAndEndsThePanel) {
    // Kept from before the close, so that the check below asks about the window that was
    // destroyed.
    HWND hwnd = panel.Handle();
    SendMessageW(hwnd, WM_CLOSE, 0, 0);
    EXPECT_EQ(events["Form1_Unload"], 1);
    EXPECT_FALSE(IsWindow(hwnd));
    MSG msg{};
    // The quit message is what ends the program's loop. Removing it here also keeps it out of the
    // queue for later tests on this thread.
    EXPECT_TRUE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

}  // namespace
}  // namespace varnholt::win32
