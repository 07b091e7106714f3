// The overlay's real surface, pixel for pixel: a DIB section whose bits the
// marks are set in by the one pixel rule, so it gives the same pixels as
// the other desktop, and drawing a mark again in the background color
// restores exactly the pixels it set. The marks come from the core's own
// routines on a measurement of the test's own. Green stands for "not a
// mark's color"; the surface keeps one bit a pixel, so it draws as the
// background.
#include "platform/win32/win.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "double/fake_platform.h"
#include "overlay/marks.h"
#include "platform/win32/surface.h"
#include "surfaces/mark_pixels.h"

namespace varnholt::win32 {
namespace {

constexpr int W = 64, H = 48;
constexpr Color Green = 0x0000FF00;

std::vector<Color> Snapshot(const DibSurface& s) {
    std::vector<Color> px;
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x) px.push_back(s.Pixel(x, y));
    return px;
}

int CountDifferent(const std::vector<Color>& a, const std::vector<Color>& b) {
    int n = 0;
    for (std::size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
    return n;
}

// The same marks give the same pixels on every desktop.
TEST(DibSurface, MarksSetThePixelsOfTheSharedTable) {
    for (const testing::MarkCase& c : testing::MarkCases()) {
        SCOPED_TRACE(c.name);
        DibSurface s(testing::CaseWidth, testing::CaseHeight);
        testing::DrawCase(c, s);
        for (int y = 0; y < testing::CaseHeight; ++y) {
            std::string row;
            for (int x = 0; x < testing::CaseWidth; ++x) {
                const Color p = s.Pixel(x, y);
                row += p == MarkColor ? '#' : p == OverlayBackColor ? '.' : '?';
            }
            EXPECT_EQ(row, c.rows[static_cast<std::size_t>(y)]) << "row " << y;
        }
    }
}

TEST(DibSurface, StartsInTheBackgroundWithTheMarkFill) {
    DibSurface s(W, H);
    EXPECT_EQ(s.FillColor(), MarkColor);
    const std::vector<Color> px = Snapshot(s);
    EXPECT_EQ(CountDifferent(px, std::vector<Color>(px.size(), OverlayBackColor)), 0);
}

// The core's mark routines on the real surface, through the overlay's own
// mapping from the screen.
class CoreMarks : public ::testing::Test {
protected:
    fake::FakePlatform fp;  // its windows; its surface is unused
    DibSurface surface{W, H};
    Platform ui{fp.ui.panel, {fp.Form2, fp.OverlayLabel1, surface}, fp.desktop};
    Measurement marks;
    Core core{marks, ui};

    // The screen point that the core maps onto surface pixel (x, y).
    ScreenPoint At(int x, int y) const {
        const OverlayPoint origin = MapToOverlay(fp.Form2, {0, 0});
        return {x - static_cast<int>(std::lround(origin.x)), y - static_cast<int>(std::lround(origin.y))};
    }
};

// Drawing and erasing leave every pixel as before, over a background that
// already holds another mark as well as on an empty one.
TEST_F(CoreMarks, ErasingRestoresEveryPixel) {
    struct Case {
        const char* what;
        ScreenPoint a, b;
        bool segment;
    };
    const Case cases[] = {
        {"marker", At(10, 12), {}, false},
        {"segment", At(10, 12), At(50, 33), true},
        {"steep segment", At(40, 2), At(43, 45), true},
        {"marker off the edge", At(-1, 46), {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrawMarker(core, At(60, 5), MarkColor);  // a mark elsewhere stays
        const std::vector<Color> before = Snapshot(surface);
        c.segment ? DrawSegment(core, c.a, c.b, MarkColor) : DrawMarker(core, c.a, MarkColor);
        EXPECT_GT(CountDifferent(before, Snapshot(surface)), 0);
        c.segment ? EraseSegment(core, c.a, c.b) : EraseMarker(core, c.a);
        EXPECT_EQ(CountDifferent(before, Snapshot(surface)), 0);
        EXPECT_EQ(surface.FillColor(), MarkColor);
    }
}

// Erasing every mark of a measurement leaves the background; drawing them
// all again gives the same pixels as the first time.
TEST_F(CoreMarks, EraseAllAndRedrawAllRoundTrip) {
    for (ScreenPoint p : {At(5, 5), At(30, 5)}) Append(marks.ScalePoints, marks.ScaleCount, p);
    for (ScreenPoint p : {At(8, 40), At(20, 20), At(50, 44), At(62, 10)})
        Append(marks.RoutePoints, marks.RouteCount, p);
    RedrawAllMarks(core);
    const std::vector<Color> drawn = Snapshot(surface);
    EraseAllMarks(core);
    const std::vector<Color> px = Snapshot(surface);
    EXPECT_EQ(CountDifferent(px, std::vector<Color>(px.size(), OverlayBackColor)), 0);
    RedrawAllMarks(core);
    EXPECT_EQ(CountDifferent(drawn, Snapshot(surface)), 0);
}

// Erasing paints over: a segment erased across a marker leaves a gap in it
// until the marker is drawn again.
TEST_F(CoreMarks, ErasedSegmentLeavesAGapUntilTheMarkerIsRedrawn) {
    DrawMarker(core, At(30, 20), MarkColor);
    const std::vector<Color> markerOnly = Snapshot(surface);
    DrawSegment(core, At(10, 20), At(50, 20), MarkColor);
    EraseSegment(core, At(10, 20), At(50, 20));
    EXPECT_EQ(surface.Pixel(30, 20), OverlayBackColor);  // the gap, through the marker's middle
    EXPECT_EQ(surface.Pixel(28, 20), OverlayBackColor);
    EXPECT_GT(CountDifferent(markerOnly, Snapshot(surface)), 0);
    DrawMarker(core, At(30, 20), MarkColor);
    EXPECT_EQ(CountDifferent(markerOnly, Snapshot(surface)), 0);
}

// One bit a pixel, as on the other desktop: a color draws as the mark's
// where it is nearer to it than to the background, else as the background.
TEST(DibSurface, OtherColorsDrawAsTheNearerOfTheTwo) {
    struct Case { const char* what; Color color; Color drawn; };
    const Case cases[] = {
        {"bright green", Green, OverlayBackColor},
        {"almost the background", 0x00FFFFC1, OverlayBackColor},
        {"almost the mark's red", 0x000010F0, MarkColor},
        {"black", 0x00000000, MarkColor},
    };
    DibSurface s(W, H);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        s.Line({0.0f, 5.0f}, {W - 1.0f, 5.0f}, MarkColor);
        s.Line({0.0f, 5.0f}, {W - 1.0f, 5.0f}, c.color);
        EXPECT_EQ(s.Pixel(3, 5), c.drawn);
        s.SetFillColor(c.color);
        s.Circle({20.0f, 20.0f}, 2.0f, MarkColor);
        EXPECT_EQ(s.Pixel(20, 20), c.drawn);
        EXPECT_EQ(s.Pixel(18, 20), MarkColor);
    }
}

TEST(DibSurface, GrowingKeepsWhatIsDrawn) {
    DibSurface s(W, H);
    s.Circle({W - 2.0f, H - 2.0f}, 2.0f, MarkColor);
    s.Line({0.0f, 0.0f}, {W - 1.0f, 0.0f}, MarkColor);
    const Color corner = s.Pixel(W - 2, H - 2);
    s.Grow(W + 40, H + 30);
    ASSERT_EQ(s.Width(), W + 40);
    ASSERT_EQ(s.Height(), H + 30);
    EXPECT_EQ(s.Pixel(W - 2, H - 2), corner);
    EXPECT_EQ(s.Pixel(10, 0), MarkColor);
    EXPECT_EQ(s.Pixel(W + 20, H + 20), OverlayBackColor);
    // The rest of the marker, past the old edge, now draws.
    s.Circle({W - 2.0f, H - 2.0f}, 2.0f, MarkColor);
    EXPECT_EQ(s.Pixel(W, H - 2), MarkColor);
}

// What a window shows is the surface copied to a 32-bit DC: each pixel of
// the area as the surface holds it, whatever rows the area spans, and
// nothing outside it; the same whether the marks cover the surface or lie
// in one part of it (the rest is filled, not copied), and wherever the
// copy is put.
TEST(DibSurface, CopyToShowsExactlyTheArea) {
    constexpr int Tall = 150;  // several bands of rows
    DibSurface everywhere(W, Tall);
    for (int y = 0; y < Tall; y += 7)
        everywhere.Line({0.0f, float(y)}, {W - 1.0f, float(Tall - 1 - y)}, MarkColor);
    everywhere.SetFillColor(Green);
    everywhere.Circle({10.0f, 31.0f}, 2.0f, MarkColor);
    everywhere.Circle({40.0f, 96.0f}, 2.0f, MarkColor);
    DibSurface inOnePart(W, Tall);
    inOnePart.Line({12.0f, 40.0f}, {30.0f, 70.0f}, MarkColor);
    inOnePart.Circle({30.0f, 70.0f}, 3.0f, MarkColor);
    DibSurface blank(W, Tall);

    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), W, -Tall, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP target = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(dc, target);
    const auto* shown = static_cast<const std::uint32_t*>(bits);
    constexpr std::uint32_t Untouched = 0x00123456;

    struct Case { const char* surface; const DibSurface& s; };
    const RECT areas[] = {{0, 0, W, Tall}, {3, 31, 50, 33}, {0, 30, W, 97}, {5, 63, 6, 64},
                          {20, 100, 40, Tall}, {0, 0, 20, 50}, {25, 60, W, 80}};
    for (const Case& c : {Case{"marks everywhere", everywhere}, Case{"marks in one part", inOnePart},
                          Case{"no marks", blank}})
        for (const POINT shift : {POINT{0, 0}, POINT{-3, 2}})
            for (const RECT& a : areas) {
                SCOPED_TRACE(::testing::Message() << c.surface << ": " << a.left << "," << a.top << " - " << a.right
                                                  << "," << a.bottom << " moved by " << shift.x << "," << shift.y);
                std::fill_n(static_cast<std::uint32_t*>(bits), W * Tall, Untouched);
                c.s.CopyTo(dc, a, {a.left + shift.x, a.top + shift.y});
                GdiFlush();
                int wrong = 0;
                for (int y = 0; y < Tall; ++y)
                    for (int x = 0; x < W; ++x) {
                        const POINT from{x - shift.x, y - shift.y};
                        const Color p = c.s.Pixel(from.x, from.y);
                        const std::uint32_t want = PtInRect(&a, from)
                                                       ? ((p & 0xFF) << 16 | (p & 0xFF00) | (p >> 16 & 0xFF))
                                                       : Untouched;
                        wrong += (shown[y * W + x] & 0x00FFFFFF) != want;
                    }
                EXPECT_EQ(wrong, 0);
            }
    SelectObject(dc, old);
    DeleteObject(target);
    DeleteDC(dc);
}

}  // namespace
}  // namespace varnholt::win32
