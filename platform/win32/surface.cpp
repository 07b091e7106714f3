#include "platform/win32/surface.h"

#include <algorithm>
#include <cstring>

#include "overlay/bit_rows.h"
#include "overlay/raster.h"

namespace varnholt::win32 {

namespace {

// The background is index 0: the system's pages of a new section come
// zeroed, so a surface is all background without a byte written, and none
// of its memory is resident until a mark is set there.
constexpr std::uint8_t BackgroundIndex = 0, MarkIndex = 1;

struct Info {
    BITMAPINFOHEADER header;
    RGBQUAD colors[2];
};

RGBQUAD Quad(Color c) {
    return {static_cast<BYTE>(c >> 16), static_cast<BYTE>(c >> 8), static_cast<BYTE>(c), 0};
}

// A DIB's leftmost pixel is the highest bit of its byte.
constexpr BitOrder DibOrder = BitOrder::HighFirst;

}  // namespace

DibSurface::DibSurface(int width, int height) {
    dc_ = CreateCompatibleDC(nullptr);
    backgroundBrush_ = CreateSolidBrush(OverlayBackColor);
    Allocate(std::max(width, 1), std::max(height, 1));
}

DibSurface::~DibSurface() {
    SelectObject(dc_, initialBitmap_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
    DeleteObject(backgroundBrush_);
}

void DibSurface::Allocate(int width, int height) {
    Info info{};
    info.header.biSize = sizeof(info.header);
    info.header.biWidth = width;
    info.header.biHeight = -height;  // top-down: row 0 is the top row
    info.header.biPlanes = 1;
    info.header.biBitCount = 1;
    info.header.biCompression = BI_RGB;
    info.header.biClrUsed = 2;
    info.colors[BackgroundIndex] = Quad(OverlayBackColor);
    info.colors[MarkIndex] = Quad(MarkColor);
    void* bits = nullptr;
    HBITMAP bitmap =
        CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0);
    auto* pixels = static_cast<std::uint8_t*>(bits);
    const int stride = ((width + 31) / 32) * 4;
    if (bitmap_) {
        for (int y = 0; y < height_; ++y)
            std::memcpy(pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(stride),
                        bits_ + static_cast<std::size_t>(y) * static_cast<std::size_t>(stride_),
                        static_cast<std::size_t>(stride_));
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

std::uint8_t DibSurface::IndexOf(Color color) const { return DrawsAsMark(color) ? MarkIndex : BackgroundIndex; }

bool DibSurface::Set(int x, int y, std::uint8_t index) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return false;
    std::uint8_t& byte =
        bits_[static_cast<std::size_t>(y) * static_cast<std::size_t>(stride_) + static_cast<std::size_t>(x / 8)];
    const std::uint8_t was = byte;
    byte = index == MarkIndex ? static_cast<std::uint8_t>(byte | BitOf<DibOrder>(x))
                              : static_cast<std::uint8_t>(byte & ~BitOf<DibOrder>(x));
    return byte != was;
}

// A primitive that changed no pixel asks for no repaint: redrawing every
// mark, as Back and a restore do, changes few of them or none. (Whether any
// changed, not which: a branch on each pixel would cost the redraw more
// than the repaint of the primitive's box.)
void DibSurface::Circle(OverlayPoint centre, float radius, Color outline) {
    const std::uint8_t edge = IndexOf(outline), inside = IndexOf(fill_);
    RECT r{PixelOf(centre.x), PixelOf(centre.y), 0, 0};
    r.right = r.left + 1;
    r.bottom = r.top + 1;
    bool changed = false;
    ForEachDiscPixel(centre, radius, [&](int x, int y, bool onOutline) {
        changed |= Set(x, y, onOutline ? edge : inside);
        r = {std::min<LONG>(r.left, x), std::min<LONG>(r.top, y), std::max<LONG>(r.right, x + 1),
             std::max<LONG>(r.bottom, y + 1)};
    });
    if (changed) Drawn(r);
}

void DibSurface::Line(OverlayPoint a, OverlayPoint b, Color color) {
    const bool changed =
        SetLineBits<DibOrder>(bits_, stride_, width_, height_, a, b, IndexOf(color) == MarkIndex) != 0;
    const int ax = PixelOf(a.x), ay = PixelOf(a.y), bx = PixelOf(b.x), by = PixelOf(b.y);
    if (changed) Drawn({std::min(ax, bx), std::min(ay, by), std::max(ax, bx) + 1, std::max(ay, by) + 1});
}

void DibSurface::Drawn(RECT r) {
    const RECT all{0, 0, width_, height_};
    if (!IntersectRect(&r, &r, &all)) return;
    UnionRect(&marked_, &marked_, &r);
    if (!window_) return;
    // Whole cells of the grid are asked for: a redraw after a minimise sets
    // marks outward from wherever the route starts, and asking the system
    // each time the area grew by a pixel cost more than painting the rest of
    // a cell does.
    constexpr LONG Cell = 128;
    const RECT cell{r.left / Cell * Cell, r.top / Cell * Cell, (r.right + Cell - 1) / Cell * Cell,
                    (r.bottom + Cell - 1) / Cell * Cell};
    RECT grown{};
    UnionRect(&grown, &invalidated_, &cell);
    if (EqualRect(&grown, &invalidated_)) return;
    invalidated_ = grown;
    RedrawWindow(window_, &invalidated_, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

// The marked part in bands: GDI converts a blit between formats through a
// copy of the whole area, which for the full overlay would be the largest
// allocation of the program's life. The rest is background, filled: the
// first paint of the overlay, before any mark, converts no pixel at all.
void DibSurface::CopyTo(HDC dc, const RECT& area, POINT to) const {
    const int dx = to.x - area.left, dy = to.y - area.top;
    const auto fill = [&](LONG left, LONG top, LONG right, LONG bottom) {
        const RECT r{left + dx, top + dy, right + dx, bottom + dy};
        if (left < right && top < bottom) FillRect(dc, &r, backgroundBrush_);
    };
    RECT inner{};
    if (!IntersectRect(&inner, &area, &marked_)) {
        fill(area.left, area.top, area.right, area.bottom);
        return;
    }
    fill(area.left, area.top, area.right, inner.top);
    fill(area.left, inner.bottom, area.right, area.bottom);
    fill(area.left, inner.top, inner.left, inner.bottom);
    fill(inner.right, inner.top, area.right, inner.bottom);
    constexpr int BandRows = 32;
    for (int y = inner.top; y < inner.bottom; y += BandRows)
        BitBlt(dc, inner.left + dx, y + dy, inner.right - inner.left,
               std::min(BandRows, static_cast<int>(inner.bottom) - y), dc_, inner.left, y, SRCCOPY);
}

Color DibSurface::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return OverlayBackColor;
    const std::uint8_t byte = bits_[static_cast<std::size_t>(y) * static_cast<std::size_t>(stride_) +
                                    static_cast<std::size_t>(x / 8)];
    return (byte & BitOf<DibOrder>(x)) ? MarkColor : OverlayBackColor;
}

}  // namespace varnholt::win32
