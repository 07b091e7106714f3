// Which pixels a mark sets. Both real surfaces draw through these, so the
// same marks give the same pixels on every desktop, and drawing a primitive
// again in another color sets exactly the pixels it set before: erasing
// relies on that.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/types.h"

namespace varnholt {

// The surfaces keep one bit a pixel: a color draws as MarkColor where it is
// nearer to it than to the overlay's background, else as the background.
inline bool DrawsAsMark(Color c) {
    const auto distance = [c](Color to) {
        int sum = 0;
        for (int shift : {0, 8, 16}) {
            const int d = static_cast<int>((c >> shift) & 0xFF) - static_cast<int>((to >> shift) & 0xFF);
            sum += d * d;
        }
        return sum;
    };
    return distance(MarkColor) < distance(OverlayBackColor);
}

// A surface coordinate names the pixel whose centre is nearest: pixel n
// covers [n - 0.5, n + 0.5), so halves round up, negative ones too. Far-off
// coordinates are pulled in to where the arithmetic cannot overflow; they
// draw nothing either way.
inline int PixelOf(float v) {
    constexpr float Far = 1 << 20;
    return static_cast<int>(std::floor(std::clamp(v, -Far, Far) + 0.5f));
}

// The disc of pixels whose centres lie within radius + 1/2 of the centre;
// its outline is the pixels of it with a side on a pixel outside it. For
// radius 2 that is a 5 x 5 square without its corners, outlined by a ring
// of 12 pixels around a 3 x 3 inside. plot(x, y, onOutline) for each pixel.
template <class Plot>
void ForEachDiscPixel(OverlayPoint centre, float radius, Plot&& plot) {
    const int cx = PixelOf(centre.x), cy = PixelOf(centre.y);
    const int r = std::clamp(static_cast<int>(std::lround(radius)), 0, 1 << 10);
    const int limit = r * r + r;
    auto inDisc = [limit](int dx, int dy) { return dx * dx + dy * dy <= limit; };
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx) {
            if (!inDisc(dx, dy)) continue;
            const bool edge = !inDisc(dx + 1, dy) || !inDisc(dx - 1, dy) || !inDisc(dx, dy + 1) ||
                              !inDisc(dx, dy - 1);
            plot(cx + dx, cy + dy, edge);
        }
}

// Bresenham's line, both end points included, always walked from a to b.
// plot(x, y) for each pixel; the caller drops those off its surface.
template <class Plot>
void ForEachLinePixel(OverlayPoint a, OverlayPoint b, Plot&& plot) {
    int x = PixelOf(a.x), y = PixelOf(a.y);
    const int tx = PixelOf(b.x), ty = PixelOf(b.y);
    const int dx = std::abs(tx - x), sx = x < tx ? 1 : -1;
    const int dy = -std::abs(ty - y), sy = y < ty ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        plot(x, y);
        if (x == tx && y == ty) break;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

}  // namespace varnholt
