// The raster rule's lines set or cleared in a one-bit image, for the
// surfaces of both desktops: their images differ only in which bit of a
// byte holds the leftmost pixel.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "overlay/raster.h"

namespace varnholt {

static_assert(std::endian::native == std::endian::little, "the words below are read as little-endian");

enum class BitOrder { HighFirst, LowFirst };

// The bit of pixel x in its byte.
template <BitOrder Order>
constexpr std::uint8_t BitOf(int x) {
    return static_cast<std::uint8_t>(Order == BitOrder::HighFirst ? 0x80u >> (x & 7) : 1u << (x & 7));
}

// Pixels left..right (inclusive, on the image) of a row of rowBytes bytes
// become marked (On) or background; with Track, returns a word that is
// nonzero when any of them changed, else 0. A longer run in a row of 8
// bytes or more is written through unaligned 64-bit words, 57 pixels at
// most each, that stay inside the row; a steep line's runs are single
// pixels, set as bytes. Inlined: a call for each row would cost a redraw
// across the overlay a third more.
template <BitOrder Order, bool On, bool Track = true>
[[gnu::always_inline]] inline std::uint64_t SetBitRun(std::uint8_t* row, int rowBytes, int left, int right) {
    if (left == right || rowBytes < 8) {
        std::uint64_t changed = 0;
        for (int x = left; x <= right; ++x) {
            const std::uint8_t bit = BitOf<Order>(x);
            std::uint8_t& byte = row[x >> 3];
            if constexpr (Track) changed |= On ? bit & ~byte : bit & byte;
            byte = static_cast<std::uint8_t>(On ? byte | bit : byte & ~bit);
        }
        return changed;
    }
    std::uint64_t changed = 0;
    for (;;) {
        const int last = std::min(right, left + 56);
        const int at = std::min(left >> 3, rowBytes - 8);
        const int from = left - 8 * at, to = last - 8 * at;  // 0 <= from <= to <= 63
        std::uint64_t mask;
        if constexpr (Order == BitOrder::HighFirst)
            mask = __builtin_bswap64((~0ull >> from) & (~0ull << (63 - to)));
        else
            mask = (~0ull << from) & (~0ull >> (63 - to));
        std::uint64_t word;
        std::memcpy(&word, row + at, sizeof word);
        if constexpr (Track) changed |= On ? mask & ~word : mask & word;
        word = On ? word | mask : word & ~mask;
        std::memcpy(row + at, &word, sizeof word);
        if (last == right) return changed;
        left = last + 1;
    }
}

// The line from a to b on an image of width x height pixels, rowBytes a
// row; what lies off it is dropped. With Track, returns nonzero when a
// pixel changed.
template <BitOrder Order, bool On, bool Track>
std::uint64_t SetLineBits(std::uint8_t* bits, int rowBytes, int width, int height, OverlayPoint a, OverlayPoint b) {
    const auto row = [&](int y) { return bits + static_cast<std::ptrdiff_t>(y) * rowBytes; };
    const int ax = PixelOf(a.x), ay = PixelOf(a.y), bx = PixelOf(b.x), by = PixelOf(b.y);
    // Nearly every line lies wholly on the image, and its runs need no
    // clipping.
    if (std::min(ax, bx) >= 0 && std::min(ay, by) >= 0 && std::max(ax, bx) < width && std::max(ay, by) < height)
        return ForEachLineRun(a, b, [&](int y, int left, int right) {
            return SetBitRun<Order, On, Track>(row(y), rowBytes, left, right);
        });
    return ForEachLineRun(a, b, [&](int y, int left, int right) -> std::uint64_t {
        if (y < 0 || y >= height) return 0;
        left = std::max(left, 0);
        right = std::min(right, width - 1);
        return left <= right ? SetBitRun<Order, On, Track>(row(y), rowBytes, left, right) : 0;
    });
}

// The line marked (on) or background; the color is a template argument so
// that the loop over a line's runs holds no test of it. Without Track the
// result is 0: telling whether a pixel changed costs a redraw across the
// overlay a quarter more, and a surface that repaints a line's box anyway
// need not pay for it.
template <BitOrder Order, bool Track = true>
std::uint64_t SetLineBits(std::uint8_t* bits, int rowBytes, int width, int height, OverlayPoint a, OverlayPoint b,
                          bool on) {
    return on ? SetLineBits<Order, true, Track>(bits, rowBytes, width, height, a, b)
              : SetLineBits<Order, false, Track>(bits, rowBytes, width, height, a, b);
}

}  // namespace varnholt
