// Endurance on the Win32 desktop's real surface, a GDI DIB section, with the
// core on the in-memory controls: many minimise and restore cycles, and long
// routes taken back. The surface must end exactly as a fresh drawing of the
// current marks, and the process's GDI objects must not grow (a leaked pen or
// brush per mark would stop the program after some ten thousand). Working set
// and GDI objects are printed after each round.
//
// VARNHOLT_ENDURANCE_POINTS sets the long route's length (default 10^4).
#include "platform/win32/win.h"

#include <psapi.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "double/fake_platform.h"
#include "platform/win32/surface.h"

namespace varnholt::win32 {
namespace {

constexpr int W = 1900, H = 1000;

DWORD GdiObjects() { return GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS); }

unsigned long WorkingSetKiB() {
    PROCESS_MEMORY_COUNTERS pmc{};
    GetProcessMemoryInfo(GetCurrentProcess(), &pmc, sizeof pmc);
    return static_cast<unsigned long>(pmc.WorkingSetSize / 1024);
}

class Endurance : public testing::Test {
protected:
    fake::FakePlatform fp;  // its controls and windows; its surface is unused
    DibSurface dib{W, H, OverlayBackColor};
    Platform ui{fp.ui.panel, {fp.Form2, fp.OverlayLabel1, dib}, fp.desktop};
    Program program{ui};

    void SetUp() override {
        fp.Combo1.onSelect = [this] { program.Combo1_Click(); };
        fp.Text1.onFocus = [this] { program.Text1_GotFocus(); };
        program.Form1_Load();
        fp.Text1.text = "1000";
    }

    const Measurement& State() const { return program.State(); }
    void ClickAt(ScreenPoint p) {
        fp.desktop.cursor = p;
        program.Form2_Click();
    }
    void Resize(WindowState s) {
        fp.Form1.state = s;
        program.Form1_Resize();
    }

    int PixelsOff() {
        DibSurface fresh(W, H, OverlayBackColor);
        const double L = fp.Form2.left, T = fp.Form2.top;
        auto at = [&](ScreenPoint p) {
            return OverlayPoint{static_cast<float>(p.x - L / 14), static_cast<float>(p.y - T / 14 + 8)};
        };
        const Measurement& m = State();
        for (int i = 0; i < m.ScaleCount; ++i) fresh.Circle(at(m.ScalePoints[i]), 2, MarkColor);
        for (int i = 0; i < m.RouteCount; ++i) fresh.Circle(at(m.RoutePoints[i]), 2, MarkColor);
        for (int i = 1; i < m.RouteCount; ++i)
            fresh.Line(at(m.RoutePoints[i - 1]), at(m.RoutePoints[i]), MarkColor);
        int off = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) off += dib.Pixel(x, y) != fresh.Pixel(x, y);
        return off;
    }

    void Scale() {
        ClickAt({100, 300});
        ClickAt({300, 300});
        ASSERT_EQ(State().ScaleCount, 2);
    }
    // Scattered over a patch clear of the scale's markers.
    void Route(int points) {
        for (int i = 0; i < points; ++i)
            ClickAt({600 + static_cast<int>((i * 7919L) % 800), 400 + static_cast<int>((i * 104729L) % 500)});
    }
};

TEST_F(Endurance, ThousandMinimiseRestoreCycles) {
    Scale();
    Route(50);
    const DWORD gdi = GdiObjects();
    const unsigned long before = WorkingSetKiB();
    for (int cycle = 1; cycle <= 1000; ++cycle) {
        Resize(WindowState::Minimised);
        ASSERT_FALSE(fp.Form2.visible);
        Resize(WindowState::Normal);
        ASSERT_TRUE(fp.Form2.visible);
    }
    EXPECT_EQ(PixelsOff(), 0);
    EXPECT_EQ(GdiObjects(), gdi);
    std::printf("minimise/restore: working set %lu KiB before, %lu KiB after 1000 cycles; GDI objects %lu\n",
                before, WorkingSetKiB(), static_cast<unsigned long>(GdiObjects()));
}

TEST_F(Endurance, LongRoutesTakenBack) {
    const char* env = std::getenv("VARNHOLT_ENDURANCE_POINTS");
    const int points = env ? std::atoi(env) : 10000;
    Scale();
    const DWORD gdi = GdiObjects();
    for (int round = 1; round <= 3; ++round) {
        Route(points);
        for (int i = 0; i < 3; ++i) program.Command1_Click();
        ASSERT_EQ(State().RouteCount, points - 3);
        EXPECT_EQ(PixelsOff(), 0) << "round " << round << " after Back";
        if (round == 2) program.Command4_Click();
        else program.Command2_Click();
        ASSERT_EQ(State().RouteCount, 0);
        EXPECT_EQ(PixelsOff(), 0) << "round " << round;
        std::printf("round %d, %d points: working set %lu KiB, GDI objects %lu\n", round, points,
                    WorkingSetKiB(), static_cast<unsigned long>(GdiObjects()));
    }
    Route(points);
    program.Command5_Click();
    EXPECT_EQ(State().ScaleCount + State().RouteCount, 0);
    EXPECT_EQ(PixelsOff(), 0);
    EXPECT_EQ(GdiObjects(), gdi);
}

}  // namespace
}  // namespace varnholt::win32
