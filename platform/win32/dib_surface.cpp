#include "platform/win32/dib_surface.h"

#include <algorithm>

namespace varnholt::win32 {

namespace {

// DIB pixels are 0x00RRGGBB in memory order B, G, R; colours are 0x00BBGGRR.
constexpr std::uint32_t ToDib(Colour c) {
    return ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}
constexpr Colour FromDib(std::uint32_t p) { return ToDib(p); }

}  // namespace

DibSurface::DibSurface(int width, int height, Colour background) : background_(background) {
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
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down: row 0 is the top row
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    auto* pixels = static_cast<std::uint32_t*>(bits);
    std::fill(pixels, pixels + static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
              ToDib(background_));
    if (bitmap_) {
        GdiFlush();
        for (int y = 0; y < height_; ++y)
            std::copy(bits_ + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_),
                      bits_ + static_cast<std::size_t>(y + 1) * static_cast<std::size_t>(width_),
                      pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(width));
        SelectObject(dc_, bitmap);
        DeleteObject(bitmap_);
    } else {
        initialBitmap_ = SelectObject(dc_, bitmap);
    }
    bitmap_ = bitmap;
    bits_ = pixels;
    width_ = width;
    height_ = height;
}

void DibSurface::Grow(int width, int height) {
    if (width <= width_ && height <= height_) return;
    Allocate(std::max(width, width_), std::max(height, height_));
}

void DibSurface::SetFillColor(Colour colour) {
    if (colour == fill_) return;
    HBRUSH brush = CreateSolidBrush(colour);
    SelectObject(dc_, brush);
    DeleteObject(fillBrush_);
    fillBrush_ = brush;
    fill_ = colour;
}

void DibSurface::UsePen(Colour colour) {
    if (pen_ && colour == penColour_) return;
    HPEN pen = CreatePen(PS_SOLID, 1, colour);
    HGDIOBJ old = SelectObject(dc_, pen);
    if (pen_)
        DeleteObject(pen_);
    else
        initialPen_ = old;
    pen_ = pen;
    penColour_ = colour;
}

void DibSurface::Circle(OverlayPoint centre, float radius, Colour outline) {
    // GDI leaves out the right and bottom edges of the box: [c - r, c + r]
    // inclusive is the box (c - r, c + r + 1), centred on the pixel c.
    const int cx = PixelOf(centre.x);
    const int cy = PixelOf(centre.y);
    const int r = PixelOf(radius);
    UsePen(outline);
    Ellipse(dc_, cx - r, cy - r, cx + r + 1, cy + r + 1);
    Drawn({cx - r, cy - r, cx + r + 1, cy + r + 1});
}

void DibSurface::Line(OverlayPoint a, OverlayPoint b, Colour colour) {
    // LineTo sets every pixel of the line but its last, as GDI's lines do.
    const int ax = PixelOf(a.x), ay = PixelOf(a.y);
    const int bx = PixelOf(b.x), by = PixelOf(b.y);
    UsePen(colour);
    MoveToEx(dc_, ax, ay, nullptr);
    LineTo(dc_, bx, by);
    Drawn({std::min(ax, bx), std::min(ay, by), std::max(ax, bx) + 1, std::max(ay, by) + 1});
}

void DibSurface::Drawn(RECT r) {
    if (onDrawn_) onDrawn_(r);
}

Colour DibSurface::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return background_;
    GdiFlush();
    return FromDib(bits_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                         static_cast<std::size_t>(x)]);
}

}  // namespace varnholt::win32
