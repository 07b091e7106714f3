// The overlay's retained drawing surface: a top-down DIB section selected
// into a memory DC that lives as long as the surface. The marks are set
// straight into its bits by the one pixel rule of overlay/raster.h, so both
// desktops give the same pixels; the window only blits it to the screen.
//
// One bit a pixel, as on the other desktop: the overlay draws in two colors
// only, the background and MarkColor, and any other color draws as the
// nearer of them (DrawsAsMark). A screen of 32-bit pixels would cost the
// program a quarter more memory than a blank window does.
#pragma once

#include <cstdint>

#include "platform/win32/win.h"

namespace varnholt::win32 {

class DibSurface final : public Surface {
public:
    // All of it the overlay's background, the one it draws marks over.
    DibSurface(int width, int height);
    ~DibSurface() override;
    DibSurface(const DibSurface&) = delete;
    DibSurface& operator=(const DibSurface&) = delete;

    Color FillColor() const override { return fill_; }
    void SetFillColor(Color color) override { fill_ = color; }
    void Circle(OverlayPoint centre, float radius, Color outline) override;
    void Line(OverlayPoint a, OverlayPoint b, Color color) override;

    // The window that shows the surface: what each primitive changes is
    // invalidated there, children included (a label over the marks shows
    // them through). None: nothing is asked to repaint.
    void ShowIn(HWND window) { window_ = window; }
    // The window has painted all it was asked to.
    void Painted() { SetRectEmpty(&invalidated_); }

    int Width() const { return width_; }
    int Height() const { return height_; }
    // The pixel as 0x00BBGGRR; outside the surface, the background.
    // Reads the bits directly: exactly what was drawn, for tests and for
    // the loupe's marks over a capture that leaves the overlay out.
    Color Pixel(int x, int y) const;
    // Copies the area to the same place of a DC in another format, such as a
    // window's, or with its top left corner at `to`.
    void CopyTo(HDC dc, const RECT& area) const { CopyTo(dc, area, {area.left, area.top}); }
    void CopyTo(HDC dc, const RECT& area, POINT to) const;
    // Makes the surface at least this large, keeping every pixel drawn so far.
    void Grow(int width, int height);

private:
    void Allocate(int width, int height);
    std::uint8_t IndexOf(Color color) const;
    bool Set(int x, int y, std::uint8_t index);
    void Drawn(RECT r);

    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ initialBitmap_ = nullptr;
    std::uint8_t* bits_ = nullptr;
    int stride_ = 0;  // bytes a row, a multiple of 4
    int width_ = 0;
    int height_ = 0;
    Color fill_ = MarkColor;
    HWND window_ = nullptr;
    // Already invalidated in the window and not yet painted: a redraw of
    // thousands of marks asks the system only when this grows.
    RECT invalidated_{};
    // Every pixel ever set lies in here; outside it the surface is all
    // background, which a copy fills rather than converts.
    RECT marked_{};
    HBRUSH backgroundBrush_ = nullptr;
};

}  // namespace varnholt::win32
