// Which pixels a mark sets. Both real surfaces draw through these, so the
// same marks give the same pixels on every desktop, and drawing a primitive
// again in another color sets exactly the pixels it set before: erasing
// relies on that.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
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

// Bresenham's line from a to b, both end points included, as runs of
// pixels, one in each row it crosses: run(y, left, right) with left <= right
// returns a word, and the line returns all of them or'ed together (a
// surface's "changed"; kept here, in a register, since a caller's variable
// taken by reference is written back after every byte the run stores).
// A line wider than tall has a run of one or more pixels in each row; a
// steeper one has a single pixel in each. Which pixel ends a run follows
// from a walk from a to b (a line drawn from b may differ); the caller drops
// what is off its surface.
//
// Runs rather than pixels: a one-bit surface sets a run with a word or two,
// where a walk pixel by pixel branches on each step of the minor axis, which
// the processor cannot foresee, and each pixel of a shallow line waits for
// the byte the one before wrote.
template <class Run>
[[gnu::always_inline]] inline std::uint64_t ForEachLineRun(OverlayPoint a, OverlayPoint b, Run&& run) {
    const int x0 = PixelOf(a.x), y0 = PixelOf(a.y);
    const int x1 = PixelOf(b.x), y1 = PixelOf(b.y);
    const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    const int dy = std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    std::uint64_t all = 0;
    if (dx < dy) {
        // One pixel a row; x steps after a pixel when twice the error
        // reaches -dy, the error starting at dx - dy.
        int x = x0, err = dx - dy;
        for (int y = y0;; y += sy) {
            all |= run(y, x, x);
            if (y == y1) return all;
            const bool step = 2 * err >= -dy;
            err += dx - (step ? dy : 0);
            x += step ? sx : 0;
        }
    }
    // Wide: the run of row s (counted from a's) ends at pixel
    // ceil(dx (2s + 1) / 2dy) - 1 of the walk, kept as the quotient c and
    // the remainder r = 2dy c - dx (2s + 1), which each row grows by 2dx;
    // the last row's run ends at b. Every figure stays below 2^23 for
    // coordinates clamped to 2^20.
    const int d = 2 * dy, q = dy ? 2 * dx / d : 0, rem = dy ? 2 * dx % d : 0;
    int c = dy ? (dx + d - 1) / d : 0, r = c * d - dx, first = 0;
    for (int y = y0;; y += sy) {
        const int last = y == y1 ? dx : c - 1;
        all |= run(y, sx > 0 ? x0 + first : x0 - last, sx > 0 ? x0 + last : x0 - first);
        if (y == y1) return all;
        first = c;
        const int carry = rem > r ? 1 : 0;
        c += q + carry;
        r += carry * d - rem;
    }
}

}  // namespace varnholt
