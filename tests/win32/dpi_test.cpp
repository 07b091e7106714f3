// The program looks the same whatever DPI the display reports: every text
// fits inside its control, and the panel ends above the overlay. The suite
// runs this at 96 dpi, and again in prefixes at 120, 144 and 192 (dpi_run.sh).
#include "platform/win32/win.h"

#include <gtest/gtest.h>

#include "panel/program.h"
#include "platform/win32/control_ids.h"
#include "platform/win32/desktop.h"
#include "platform/win32/forms.h"

namespace varnholt::win32 {
namespace {

int ReportedDpi() {
    HDC dc = GetDC(nullptr);
    const int dpi = GetDeviceCaps(dc, LOGPIXELSY);
    ReleaseDC(nullptr, dc);
    return dpi;
}

struct Text {
    int width;  // on one line
    int em;     // the font's em height
};

// The text as the control draws it, in the control's own font.
Text TextOf(HWND control) {
    const std::wstring text = WindowText(control);
    HDC dc = GetDC(control);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
    SIZE one{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &one);
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    return {static_cast<int>(one.cx), static_cast<int>(tm.tmHeight - tm.tmInternalLeading)};
}

TEST(Dpi, EveryTextFitsItsControlAndThePanelEndsAboveTheOverlay) {
    std::printf("display reports %d dpi\n", ReportedDpi());
    Win32Desktop desktop;
    Fonts fonts;
    Forms forms(GetModuleHandleW(nullptr), fonts, desktop);
    PanelWindow& panel = *forms.Form1;
    OverlayWindow& overlay = *forms.Form2;
    Platform& ui = forms.Platform();
    Program program(ui);
    forms.Connect(program);
    program.Form1_Load();

    HWND picture1 = GetDlgItem(panel.Handle(), IdPicture1);
    // The widest readout that fits the label at 96 dpi; the unit as shown
    // from start-up ("km" is another matter: it is too wide even at 96).
    SetWindowTextW(GetDlgItem(picture1, IdLabel2), L"12345.6");
    ShowWindow(GetDlgItem(picture1, IdLabel6), SW_SHOWNA);
    // Each text at its size at 96 dpi (the em as the face rounds it), on
    // one line inside its control.
    struct Case { int id; int em; };
    const Case cases[] = {{IdLabel1, 16}, {IdLabel2, 16}, {IdLabel3, 20}, {IdLabel4, 12},
                          {IdLabel5, 12}, {IdLabel6, 12}, {IdCommand1, 12}, {IdCommand2, 12},
                          {IdCommand3, 12}, {IdCommand4, 12}, {IdCommand5, 12}};
    for (const Case& c : cases) {
        HWND control = GetDlgItem(picture1, c.id);
        SCOPED_TRACE(Narrow(WindowText(control)));
        RECT client{};
        GetClientRect(control, &client);
        const Text text = TextOf(control);
        EXPECT_EQ(text.em, c.em);
        EXPECT_LE(text.width, client.right);
    }
    EXPECT_EQ(TextOf(GetDlgItem(overlay.Handle(), IdOverlayLabel1)).em, 47) << "the overlay's prompt";
    // Each unit whole beside the drop-down's arrow, however wide the system
    // draws the arrow.
    HWND combo = GetDlgItem(picture1, IdCombo1);
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    ASSERT_TRUE(GetComboBoxInfo(combo, &info));
    for (int i = 0; i < 2; ++i) {
        SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
        SCOPED_TRACE(Narrow(WindowText(combo)));
        EXPECT_LE(TextOf(combo).width, info.rcItem.right - info.rcItem.left);
    }

    RECT p{}, o{};
    GetWindowRect(panel.Handle(), &p);
    GetWindowRect(overlay.Handle(), &o);
    EXPECT_LE(p.bottom, o.top);
    // Every control lies inside the panel's client area: none is under the
    // overlay, where a click would reach it instead.
    RECT client{};
    GetClientRect(panel.Handle(), &client);
    MapWindowPoints(panel.Handle(), HWND_DESKTOP, reinterpret_cast<POINT*>(&client), 2);
    for (int id : {IdLabel1, IdLabel2, IdLabel3, IdLabel4, IdLabel5, IdLabel6, IdText1, IdCombo1, IdCommand1,
                   IdCommand2, IdCommand3, IdCommand4, IdCommand5}) {
        HWND control = GetDlgItem(picture1, id);
        SCOPED_TRACE(Narrow(WindowText(control)));
        RECT r{};
        GetWindowRect(control, &r);
        EXPECT_GE(r.left, client.left);
        EXPECT_GE(r.top, client.top);
        EXPECT_LE(r.right, client.right);
        EXPECT_LE(r.bottom, client.bottom);
    }
}

}  // namespace
}  // namespace varnholt::win32
