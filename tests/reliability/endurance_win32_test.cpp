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
#include "overlay/marks.h"
#include "platform/win32/surface.h"
#include "reliability/endurance_points.h"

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
    DibSurface dib{W, H};
    fake::FakePlatform fp{dib};  // the in-memory controls, drawing on the DIB
    Program& program = fp.program;

    void SetUp() override {
        ASSERT_TRUE(fp.Start());
        fp.Text1.text = "1000";
    }

    const Measurement& State() const { return program.State(); }
    void ClickAt(ScreenPoint p) { fp.Click(p.x, p.y); }
    void Resize(WindowState s) { fp.Form1.SetState(s); }

    // Pixels that differ from the core's own drawing of the current points
    // on a fresh surface of the same size.
    int PixelsOff() {
        DibSurface fresh(W, H);
        Measurement marks = State();
        Platform ui{fp.ui.panel, {fp.Form2, fp.OverlayLabel1, fresh}, fp.desktop};
        Core core{marks, ui};
        RedrawAllMarks(core);
        int off = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) off += dib.Pixel(x, y) != fresh.Pixel(x, y);
        return off;
    }

    void Scale() {
        for (ScreenPoint p : endurance::ScaleEnds) ClickAt(p);
        ASSERT_EQ(State().ScaleCount, 2);
    }
    void Route(int points) {
        for (int i = 0; i < points; ++i)
            ClickAt(endurance::RoutePoint(i));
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
    const int points = endurance::LongRoute();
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
