#include "platform/win32/surface.h"

#include <algorithm>
#include <cstring>

#include "overlay/raster.h"

namespace varnholt::win32 {

namespace {

// The 16 VGA colors as 0x00BBGGRR; the two the overlay draws in take the
// places of black and light grey, and black that of dark yellow, which no
// mark uses. The background is index 0: the system's pages of a new
// section come zeroed, so a surface is all background without a byte
// written, and none of its memory is resident until a mark is set there.
constexpr Color Vga[16] = {
    0x00000000, 0x00000080, 0x00008000, 0x00000000, 0x00800000, 0x00800080, 0x00808000, 0x00C0C0C0,
    0x00808080, 0x000000FF, 0x0000FF00, 0x0000FFFF, 0x00FF0000, 0x00FF00FF, 0x00FFFF00, 0x00FFFFFF,
};
constexpr std::uint8_t BackgroundIndex = 0;

struct Info {
    BITMAPINFOHEADER header;
    RGBQUAD colors[16];
};

int Channel(Color c, int shift) { return static_cast<int>((c >> shift) & 0xFF); }

}  // namespace

DibSurface::DibSurface(int width, int height, Color background) : background_(background) {
    for (int i = 0; i < 16; ++i) palette_[i] = Vga[i];
    palette_[BackgroundIndex] = background_;
    if (background_ != MarkColor) palette_[7] = MarkColor;
    dc_ = CreateCompatibleDC(nullptr);
    backgroundBrush_ = CreateSolidBrush(background_);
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
    if (bitmap_) {
        for (int y = 0; y < height_; ++y)
            std::memcpy(pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(stride),
                        bits_ + static_cast<std::size_t>(y) * static_cast<std::size_t>(stride_),
                        static_cast<std::size_t>((width_ + 1) / 2));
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

// An exact palette color, else the nearest (the first of equals).
std::uint8_t DibSurface::IndexOf(Color color) const {
    int best = 0;
    long bestDistance = -1;
    for (int i = 0; i < 16; ++i) {
        long d = 0;
        for (int shift : {0, 8, 16}) {
            const long c = Channel(color, shift) - Channel(palette_[i], shift);
            d += c * c;
        }
        if (bestDistance < 0 || d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return static_cast<std::uint8_t>(best);
}

// The even pixel of a byte is its high half.
void DibSurface::Set(int x, int y, std::uint8_t index) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint8_t& byte =
        bits_[static_cast<std::size_t>(y) * static_cast<std::size_t>(stride_) + static_cast<std::size_t>(x / 2)];
    byte = (x % 2 == 0) ? static_cast<std::uint8_t>((byte & 0x0F) | index << 4)
                        : static_cast<std::uint8_t>((byte & 0xF0) | index);
}

void DibSurface::Circle(OverlayPoint centre, float radius, Color outline) {
    const std::uint8_t edge = IndexOf(outline), inside = IndexOf(fill_);
    RECT r{PixelOf(centre.x), PixelOf(centre.y), 0, 0};
    r.right = r.left + 1;
    r.bottom = r.top + 1;
    ForEachDiscPixel(centre, radius, [&](int x, int y, bool onOutline) {
        Set(x, y, onOutline ? edge : inside);
        r = {std::min<LONG>(r.left, x), std::min<LONG>(r.top, y), std::max<LONG>(r.right, x + 1),
             std::max<LONG>(r.bottom, y + 1)};
    });
    Drawn(r);
}

void DibSurface::Line(OverlayPoint a, OverlayPoint b, Color color) {
    const std::uint8_t index = IndexOf(color);
    ForEachLinePixel(a, b, [&](int x, int y) { Set(x, y, index); });
    const int ax = PixelOf(a.x), ay = PixelOf(a.y), bx = PixelOf(b.x), by = PixelOf(b.y);
    Drawn({std::min(ax, bx), std::min(ay, by), std::max(ax, bx) + 1, std::max(ay, by) + 1});
}

void DibSurface::Drawn(RECT r) {
    const RECT all{0, 0, width_, height_};
    if (!IntersectRect(&r, &r, &all)) return;
    UnionRect(&marked_, &marked_, &r);
    if (!window_) return;
    RECT grown{};
    UnionRect(&grown, &invalidated_, &r);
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
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return background_;
    const std::uint8_t byte = bits_[static_cast<std::size_t>(y) * static_cast<std::size_t>(stride_) +
                                    static_cast<std::size_t>(x / 2)];
    return palette_[(x % 2 == 0) ? byte >> 4 : byte & 0x0F];
}

}  // namespace varnholt::win32
