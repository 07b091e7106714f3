// Clicks that queue up while the program is busy: each is taken where it was
// made, not where the pointer is once the program gets to it.
#include "platform/win32/win.h"

#include <gtest/gtest.h>

#include <vector>

#include "panel/program.h"
#include "platform/win32/desktop.h"
#include "platform/win32/forms.h"

namespace varnholt::win32 {
namespace {

TEST(ClickBurst, QueuedClicksKeepTheirOwnPoints) {
    Win32Desktop desktop;
    Fonts fonts;
    Forms forms(GetModuleHandleW(nullptr), fonts, desktop);
    OverlayWindow& overlay = *forms.Form2;
    Platform& ui = forms.Platform();
    Program program(ui);
    forms.Connect(program);
    program.Form1_Load();
    ui.panel.Text1.SetText("100");

    // Distinct points below the prompt's box, queued before any is handled,
    // as they are while the program lags behind the user.
    std::vector<ScreenPoint> made;
    for (int i = 0; i < 40; ++i) {
        POINT client{40 + 17 * i, 420 + (i % 7) * 11};
        PostMessageW(overlay.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(client.x, client.y));
        PostMessageW(overlay.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(client.x, client.y));
        ClientToScreen(overlay.Handle(), &client);
        made.push_back({client.x, client.y});
    }
    // Meanwhile the pointer has gone on.
    SetCursorPos(made.back().x + 5, made.back().y + 30);
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }

    const Measurement& m = program.State();
    ASSERT_EQ(m.ScaleCount, 2);
    EXPECT_EQ(m.ScalePoints[0], made[0]);
    EXPECT_EQ(m.ScalePoints[1], made[1]);
    ASSERT_EQ(m.RouteCount, static_cast<std::int32_t>(made.size()) - 2);
    for (std::size_t i = 2; i < made.size(); ++i) EXPECT_EQ(m.RoutePoints[i - 2], made[i]) << i;

    // Handled promptly, a click is where the pointer is, as ever.
    SetCursorPos(made[5].x, made[5].y);
    ScreenPoint now;
    desktop.GetCursorPos(now);
    EXPECT_EQ(now, made[5]);
}

}  // namespace
}  // namespace varnholt::win32
