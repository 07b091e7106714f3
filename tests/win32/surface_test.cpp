// The overlay's real surface, pixel for pixel: a GDI DIB section drawn
// aliased, so drawing a mark again in the background color restores
// exactly the pixels it set. Green stands for "not a mark's color"; it is
// one of the surface's palette colors.
#include "platform/win32/win.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/win32/dib_surface.h"

namespace varnholt::win32 {
namespace {

constexpr int W = 64, H = 48;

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

// The mark primitives as the core sequences them.
void DrawMarker(DibSurface& s, OverlayPoint p) { s.Circle(p, 2.0f, MarkColor); }
void EraseMarker(DibSurface& s, OverlayPoint p) {
    s.SetFillColor(OverlayBackColor);
    s.Circle(p, 2.0f, OverlayBackColor);
    s.SetFillColor(MarkColor);
}
void DrawSegment(DibSurface& s, OverlayPoint a, OverlayPoint b) { s.Line(a, b, MarkColor); }
void EraseSegment(DibSurface& s, OverlayPoint a, OverlayPoint b) { s.Line(a, b, OverlayBackColor); }

TEST(DibSurface, StartsInTheBackgroundWithTheMarkFill) {
    DibSurface s(W, H, OverlayBackColor);
    EXPECT_EQ(s.FillColor(), MarkColor);
    const std::vector<Color> px = Snapshot(s);
    EXPECT_EQ(CountDifferent(px, std::vector<Color>(px.size(), OverlayBackColor)), 0);
}

// The marker of radius 2 lies in the 5 x 5 box around the pixel nearest its
// centre, symmetric about it: outline at the box's edge, fill inside.
TEST(DibSurface, MarkerIsCentredOnTheNearestPixel) {
    struct Case { OverlayPoint at; int cx, cy; };
    const Case cases[] = {
        {{20.0f, 20.0f}, 20, 20},
        {{82.14286f - 60, 67.285713f - 50}, 22, 17},  // MapToOverlay's kind of value
        {{30.49f, 10.51f}, 30, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
        DibSurface s(W, H, OverlayBackColor);
        s.SetFillColor(0x0000FF00);  // a fill unlike the outline shows which is which
        s.Circle(c.at, 2.0f, MarkColor);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const int dx = x - c.cx, dy = y - c.cy;
                if (std::abs(dx) > 2 || std::abs(dy) > 2)
                    EXPECT_EQ(s.Pixel(x, y), OverlayBackColor) << x << "," << y;
                else
                    EXPECT_EQ(s.Pixel(x, y), s.Pixel(c.cx - dx, c.cy - dy)) << x << "," << y;
            }
        EXPECT_EQ(s.Pixel(c.cx, c.cy), 0x0000FF00u);
        EXPECT_EQ(s.Pixel(c.cx - 2, c.cy), MarkColor);
        EXPECT_EQ(s.Pixel(c.cx + 2, c.cy), MarkColor);
        EXPECT_EQ(s.Pixel(c.cx, c.cy - 2), MarkColor);
        EXPECT_EQ(s.Pixel(c.cx, c.cy + 2), MarkColor);
    }
}

TEST(DibSurface, LineIsOnePixelWideFromItsFirstPoint) {
    DibSurface s(W, H, OverlayBackColor);
    s.Line({5.2f, 7.0f}, {15.0f, 7.4f}, MarkColor);
    for (int x = 0; x < W; ++x) {
        EXPECT_EQ(s.Pixel(x, 6), OverlayBackColor);
        EXPECT_EQ(s.Pixel(x, 8), OverlayBackColor);
        // GDI leaves out the last pixel: the marker at the end covers it.
        EXPECT_EQ(s.Pixel(x, 7), x >= 5 && x < 15 ? MarkColor : OverlayBackColor) << x;
    }
}

// Drawing and erasing in the background color leave every pixel as before,
// over a background that already holds other marks as well as on an empty one.
TEST(DibSurface, ErasingRestoresEveryPixel) {
    struct Case { const char* what; void (*draw)(DibSurface&); void (*erase)(DibSurface&); };
    const Case cases[] = {
        {"marker", [](DibSurface& s) { DrawMarker(s, {10.3f, 12.6f}); },
         [](DibSurface& s) { EraseMarker(s, {10.3f, 12.6f}); }},
        {"segment", [](DibSurface& s) { DrawSegment(s, {10.3f, 12.6f}, {50.7f, 33.2f}); },
         [](DibSurface& s) { EraseSegment(s, {10.3f, 12.6f}, {50.7f, 33.2f}); }},
        {"steep segment", [](DibSurface& s) { DrawSegment(s, {40.0f, 2.0f}, {43.0f, 45.0f}); },
         [](DibSurface& s) { EraseSegment(s, {40.0f, 2.0f}, {43.0f, 45.0f}); }},
        {"marker off the edge", [](DibSurface& s) { DrawMarker(s, {-1.0f, 46.6f}); },
         [](DibSurface& s) { EraseMarker(s, {-1.0f, 46.6f}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DibSurface s(W, H, OverlayBackColor);
        DrawMarker(s, {60.0f, 5.0f});  // a mark elsewhere stays
        const std::vector<Color> before = Snapshot(s);
        c.draw(s);
        EXPECT_GT(CountDifferent(before, Snapshot(s)), 0);
        c.erase(s);
        EXPECT_EQ(CountDifferent(before, Snapshot(s)), 0);
        EXPECT_EQ(s.FillColor(), MarkColor);
    }
}

// Erasing paints over: a segment erased across a marker leaves a gap in it
// until the marker is drawn again.
TEST(DibSurface, ErasedSegmentLeavesAGapUntilTheMarkerIsRedrawn) {
    DibSurface s(W, H, OverlayBackColor);
    const OverlayPoint m{30.0f, 20.0f};
    DrawMarker(s, m);
    const std::vector<Color> markerOnly = Snapshot(s);
    DrawSegment(s, {10.0f, 20.0f}, {50.0f, 20.0f});
    EraseSegment(s, {10.0f, 20.0f}, {50.0f, 20.0f});
    EXPECT_EQ(s.Pixel(30, 20), OverlayBackColor);  // the gap, through the marker's middle
    EXPECT_EQ(s.Pixel(28, 20), OverlayBackColor);
    EXPECT_GT(CountDifferent(markerOnly, Snapshot(s)), 0);
    DrawMarker(s, m);
    EXPECT_EQ(CountDifferent(markerOnly, Snapshot(s)), 0);
}

// Colors outside the palette draw as the nearest palette color, never as
// one of the two the marks use unless they are that color.
TEST(DibSurface, ColorsOutsideThePaletteTakeTheNearest) {
    DibSurface s(W, H, OverlayBackColor);
    s.Line({0.0f, 1.0f}, {10.0f, 1.0f}, 0x0000F000);  // almost bright green
    EXPECT_EQ(s.Pixel(3, 1), 0x0000FF00u);
    s.Line({0.0f, 2.0f}, {10.0f, 2.0f}, 0x00FFFFC1);  // almost the background
    EXPECT_EQ(s.Pixel(3, 2), OverlayBackColor);
}

TEST(DibSurface, GrowingKeepsWhatIsDrawn) {
    DibSurface s(W, H, OverlayBackColor);
    DrawMarker(s, {W - 2.0f, H - 2.0f});
    DrawSegment(s, {0.0f, 0.0f}, {W - 1.0f, 0.0f});
    const Color corner = s.Pixel(W - 2, H - 2);
    s.Grow(W + 40, H + 30);
    ASSERT_EQ(s.Width(), W + 40);
    ASSERT_EQ(s.Height(), H + 30);
    EXPECT_EQ(s.Pixel(W - 2, H - 2), corner);
    EXPECT_EQ(s.Pixel(10, 0), MarkColor);
    EXPECT_EQ(s.Pixel(W + 20, H + 20), OverlayBackColor);
    // The rest of the marker, past the old edge, now draws.
    DrawMarker(s, {W - 2.0f, H - 2.0f});
    EXPECT_EQ(s.Pixel(W, H - 2), MarkColor);
}

// What a window shows is the surface copied to a 32-bit DC: each pixel of
// the area as the surface holds it, whatever rows the area spans, and
// nothing outside it.
TEST(DibSurface, CopyToShowsExactlyTheArea) {
    constexpr int Tall = 150;  // several bands of rows
    DibSurface s(W, Tall, OverlayBackColor);
    for (int y = 0; y < Tall; y += 7) DrawSegment(s, {0.0f, float(y)}, {W - 1.0f, float(Tall - 1 - y)});
    DrawMarker(s, {10.0f, 31.0f});
    DrawMarker(s, {40.0f, 96.0f});

    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), W, -Tall, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP target = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(dc, target);
    const auto* shown = static_cast<const std::uint32_t*>(bits);
    constexpr std::uint32_t Untouched = 0x00123456;

    const RECT areas[] = {{0, 0, W, Tall}, {3, 31, 50, 33}, {0, 30, W, 97}, {5, 63, 6, 64}, {20, 100, 40, Tall}};
    for (const RECT& a : areas) {
        SCOPED_TRACE(testing::Message() << a.left << "," << a.top << " - " << a.right << "," << a.bottom);
        std::fill_n(static_cast<std::uint32_t*>(bits), W * Tall, Untouched);
        s.CopyTo(dc, a);
        GdiFlush();
        int wrong = 0;
        for (int y = 0; y < Tall; ++y)
            for (int x = 0; x < W; ++x) {
                const POINT p{x, y};
                const Color c = s.Pixel(x, y);
                const std::uint32_t want =
                    PtInRect(&a, p) ? ((c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF)) : Untouched;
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
