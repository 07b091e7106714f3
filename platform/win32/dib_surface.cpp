#include "platform/win32/dib_surface.h"

#include <algorithm>

namespace varnholt::win32 {

namespace {

// The 16 VGA colors as 0x00BBGGRR; the two the overlay draws in take the
// places of dark yellow and light grey, which no mark uses.
constexpr Color Vga[16] = {
    0x00000000, 0x00000080, 0x00008000, 0x00008080, 0x00800000, 0x00800080, 0x00808000, 0x00C0C0C0,
    0x00808080, 0x000000FF, 0x0000FF00, 0x0000FFFF, 0x00FF0000, 0x00FF00FF, 0x00FFFF00, 0x00FFFFFF,
};

struct Info {
    BITMAPINFOHEADER header;
    RGBQUAD colors[16];
};

}  // namespace

DibSurface::DibSurface(int width, int height, Color background) : background_(background) {
    for (int i = 0; i < 16; ++i) palette_[i] = Vga[i];
    palette_[3] = background_;
    if (background_ != MarkColor) palette_[7] = MarkColor;
    dc_ = CreateCompatibleDC(nullptr);
    Allocate(std::max(width, 1), std::max(height, 1));
    fillBrush_ = CreateSolidBrush(fill_);
    initialBrush_ = SelectObject(dc_, fillBrush_);
    UsePen(MarkColor);
}

DibSurface::~DibSurface() {
    SelectObject(dc_, initialBrush_);
    SelectObject(dc_, initialPen_);
    SelectObject(dc_, initialBitmap_);
    DeleteObject(fillBrush_);
    DeleteObject(pen_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
}

void DibSurface::Allocate(int width, int height) {
    Info info{};
    info.header.biSize = sizeof(info.header);
    info.header.biWidth = width;
    info.header.biHeight = -height;  // top-down: row 0 is the top row
    info.header.biPlanes = 1;
    info.header.biBitCount = 4;
    info.header.biCompression = BI_RGB;
    info.header.biClrUsed = 16;
    for (int i = 0; i < 16; ++i)
        info.colors[i] = {static_cast<BYTE>(palette_[i] >> 16), static_cast<BYTE>(palette_[i] >> 8),
                           static_cast<BYTE>(palette_[i]), 0};
    void* bits = nullptr;
    HBITMAP bitmap =
        CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0);
    auto* pixels = static_cast<std::uint8_t*>(bits);
    const int stride = ((width * 4 + 31) / 32) * 4;
    std::fill(pixels, pixels + static_cast<std::size_t>(stride) * static_cast<std::size_t>(height),
              static_cast<std::uint8_t>(0x33));  // index 3, the background, twice a byte
    if (bitmap_) {
        GdiFlush();
        for (int y = 0; y < height_; ++y)
            std::copy(bits_ + static_cast<std::size_t>(y) * static_cast<std::size_t>(stride_),
                      bits_ + static_cast<std::size_t>(y) * static_cast<std::size_t>(stride_) +
                          static_cast<std::size_t>((width_ + 1) / 2),
                      pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(stride));
        SelectObject(dc_, bitmap);
        DeleteObject(bitmap_);
    } else {
        initialBitmap_ = SelectObject(dc_, bitmap);
    }
    bitmap_ = bitmap;
    bits_ = pixels;
    stride_ = stride;
    width_ = width;
    height_ = height;
}

void DibSurface::Grow(int width, int height) {
    if (width <= width_ && height <= height_) return;
    Allocate(std::max(width, width_), std::max(height, height_));
}

void DibSurface::SetFillColor(Color color) {
    if (color == fill_) return;
    HBRUSH brush = CreateSolidBrush(color);
    SelectObject(dc_, brush);
    DeleteObject(fillBrush_);
    fillBrush_ = brush;
    fill_ = color;
}

void DibSurface::UsePen(Color color) {
    if (pen_ && color == penColor_) return;
    HPEN pen = CreatePen(PS_SOLID, 1, color);
    HGDIOBJ old = SelectObject(dc_, pen);
    if (pen_)
        DeleteObject(pen_);
    else
        initialPen_ = old;
    pen_ = pen;
    penColor_ = color;
}

void DibSurface::Circle(OverlayPoint centre, float radius, Color outline) {
    // GDI leaves out the right and bottom edges of the box: [c - r, c + r]
    // inclusive is the box (c - r, c + r + 1), centred on the pixel c.
    const int cx = PixelOf(centre.x);
    const int cy = PixelOf(centre.y);
    const int r = PixelOf(radius);
    UsePen(outline);
    Ellipse(dc_, cx - r, cy - r, cx + r + 1, cy + r + 1);
    Drawn({cx - r, cy - r, cx + r + 1, cy + r + 1});
}

void DibSurface::Line(OverlayPoint a, OverlayPoint b, Color color) {
    // LineTo sets every pixel of the line but its last, as GDI's lines do.
    const int ax = PixelOf(a.x), ay = PixelOf(a.y);
    const int bx = PixelOf(b.x), by = PixelOf(b.y);
    UsePen(color);
    MoveToEx(dc_, ax, ay, nullptr);
    LineTo(dc_, bx, by);
    Drawn({std::min(ax, bx), std::min(ay, by), std::max(ax, bx) + 1, std::max(ay, by) + 1});
}

void DibSurface::Drawn(RECT r) {
    if (onDrawn_) onDrawn_(r);
}

// In bands: GDI converts a blit between formats through a copy of the whole
// area, which for the first paint of the full overlay would be the largest
// allocation of the program's life.
void DibSurface::CopyTo(HDC dc, const RECT& area) const {
    constexpr int BandRows = 32;
    for (int y = area.top; y < area.bottom; y += BandRows)
        BitBlt(dc, area.left, y, area.right - area.left, std::min(BandRows, static_cast<int>(area.bottom) - y), dc_,
               area.left, y, SRCCOPY);
}

Color DibSurface::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return background_;
    GdiFlush();
    const std::uint8_t byte = bits_[static_cast<std::size_t>(y) * static_cast<std::size_t>(stride_) +
                                    static_cast<std::size_t>(x / 2)];
    return palette_[(x % 2 == 0) ? byte >> 4 : byte & 0x0F];
}

}  // namespace varnholt::win32
