// The overlay's retained drawing surface: a top-down DIB section selected
// into a memory DC that lives as long as the surface. GDI draws into it
// aliased; the window only blits it to the screen.
//
// Four bits a pixel: the overlay draws in two colors only, and a screen of
// 32-bit pixels would cost the program a quarter more memory than a blank
// window does. The palette holds the background, MarkColor and the
// standard VGA colors; any other color draws as the nearest of them.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/win32/win.h"

namespace varnholt::win32 {

class DibSurface final : public Surface {
public:
    DibSurface(int width, int height, Color background);
    ~DibSurface() override;
    DibSurface(const DibSurface&) = delete;
    DibSurface& operator=(const DibSurface&) = delete;

    Color FillColor() const override { return fill_; }
    void SetFillColor(Color color) override;
    void Circle(OverlayPoint centre, float radius, Color outline) override;
    void Line(OverlayPoint a, OverlayPoint b, Color color) override;

    HDC Dc() const { return dc_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // The pixel as 0x00BBGGRR; outside the surface, the background.
    // Reads the bits directly: a test's view of exactly what was drawn.
    Color Pixel(int x, int y) const;
    // Copies the area to the same place of a DC in another format, such as a window's.
    void CopyTo(HDC dc, const RECT& area) const;
    // Makes the surface at least this large, keeping every pixel drawn so far.
    void Grow(int width, int height);
    // Called with the pixels each primitive may have changed.
    void SetOnDrawn(std::function<void(const RECT&)> onDrawn) { onDrawn_ = std::move(onDrawn); }

private:
    void Allocate(int width, int height);
    void UsePen(Color color);
    void Drawn(RECT r);

    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ initialBitmap_ = nullptr;
    HGDIOBJ initialPen_ = nullptr;
    HGDIOBJ initialBrush_ = nullptr;
    std::uint8_t* bits_ = nullptr;
    int stride_ = 0;  // bytes a row, a multiple of 4
    int width_ = 0;
    int height_ = 0;
    Color background_;
    Color palette_[16]{};
    Color fill_ = MarkColor;
    HBRUSH fillBrush_ = nullptr;
    HPEN pen_ = nullptr;
    Color penColor_ = 0;
    std::function<void(const RECT&)> onDrawn_;
};

// A surface coordinate names the pixel nearest to it: pixel i covers
// [i - 0.5, i + 0.5). Circle and line round alike, so a marker and the
// segments that end at its centre meet on the same pixel.
inline int PixelOf(float coordinate) { return static_cast<int>(std::lround(coordinate)); }

}  // namespace varnholt::win32
