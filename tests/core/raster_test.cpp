// A line's runs are the pixels of the textbook Bresenham walk from a to b,
// and a run set in a one-bit row touches exactly its own bits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <ostream>
#include <vector>

#include "overlay/bit_rows.h"
#include "overlay/raster.h"

namespace varnholt {
namespace {

// A row's pixels of a line, in the order the walk from a to b meets rows.
struct Run {
    int y, left, right;
    bool operator==(const Run&) const = default;
};
using Rows = std::vector<Run>;

void PrintTo(const Run& r, std::ostream* os) { *os << r.y << ":" << r.left << ".." << r.right; }

// The walk the runs must reproduce: one pixel a step, both end points
// included, the error deciding each axis's step from the same value. Its
// pixels of a row come one after another, so they make one run.
Rows Walked(OverlayPoint a, OverlayPoint b) {
    int x = PixelOf(a.x), y = PixelOf(a.y);
    const int tx = PixelOf(b.x), ty = PixelOf(b.y);
    const int dx = std::abs(tx - x), sx = x < tx ? 1 : -1;
    const int dy = -std::abs(ty - y), sy = y < ty ? 1 : -1;
    int err = dx + dy;
    Rows rows;
    for (;;) {
        if (!rows.empty() && rows.back().y == y) {
            rows.back().left = std::min(rows.back().left, x);
            rows.back().right = std::max(rows.back().right, x);
        } else {
            rows.push_back({y, x, x});
        }
        if (x == tx && y == ty) return rows;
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

Rows Runs(OverlayPoint a, OverlayPoint b) {
    Rows rows;
    ForEachLineRun(a, b, [&](int y, int left, int right) {
        rows.push_back({y, left, right});
        return 0u;
    });
    return rows;
}

TEST(LineRuns, AreTheWalksPixelsForEveryShortLine) {
    // Every direction and length up to 40 pixels, from a whole, a half and a
    // negative origin, and with the end points' halves.
    for (const OverlayPoint from : {OverlayPoint{0, 0}, OverlayPoint{10.5f, -3.5f}, OverlayPoint{-7.25f, 5.75f}})
        for (int dy = -40; dy <= 40; ++dy)
            for (int dx = -40; dx <= 40; ++dx)
                for (const float half : {0.0f, 0.5f}) {
                    const OverlayPoint to{from.x + float(dx) + half, from.y + float(dy) - half};
                    ASSERT_EQ(Runs(from, to), Walked(from, to)) << from.x << "," << from.y << " to " << to.x << ","
                                                                << to.y;
                }
}

TEST(LineRuns, AreTheWalksPixelsForLongLinesAcrossAScreen) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> x(-200, 4000), y(-200, 2300);
    for (int i = 0; i < 20000; ++i) {
        const OverlayPoint a{x(rng), y(rng)}, b{x(rng), y(rng)};
        ASSERT_EQ(Runs(a, b), Walked(a, b)) << a.x << "," << a.y << " to " << b.x << "," << b.y;
    }
}

TEST(LineRuns, FarOffEndPointsArePulledInAsThePixelsAre) {
    // Clamped to 2^20 either way: the longest lines there can be.
    const struct {
        OverlayPoint a, b;
    } cases[] = {
        {{-1e9f, 3}, {1e9f, 7}},
        {{5, -1e9f}, {9, 1e9f}},
        {{-1e9f, -1e9f}, {1e9f, 1e9f}},
        {{1e9f, -3e8f}, {-2e6f, 1e9f}},
    };
    for (const auto& c : cases) EXPECT_EQ(Runs(c.a, c.b), Walked(c.a, c.b)) << c.a.x << "," << c.a.y;
}

// A row of bytes between guards; the reference sets bit by bit.
template <BitOrder Order>
void CheckEveryRun(int rowBytes) {
    constexpr int Guard = 8;
    const int pixels = rowBytes * 8;
    for (const bool on : {true, false})
        for (int left = 0; left < pixels; ++left)
            for (int right = left; right < pixels; ++right) {
                std::vector<std::uint8_t> row(static_cast<std::size_t>(rowBytes + 2 * Guard), on ? 0x00 : 0xFF);
                // Some bits already as the run wants them: the change word
                // is nonzero only when a bit of the run really changed.
                row[Guard + static_cast<std::size_t>(left / 8)] = 0x5A;
                std::vector<std::uint8_t> expected = row;
                bool changes = false;
                for (int x = left; x <= right; ++x) {
                    const auto bit = static_cast<std::uint8_t>(Order == BitOrder::HighFirst ? 0x80u >> (x & 7)
                                                                                            : 1u << (x & 7));
                    std::uint8_t& byte = expected[Guard + static_cast<std::size_t>(x / 8)];
                    const std::uint8_t was = byte;
                    byte = static_cast<std::uint8_t>(on ? byte | bit : byte & ~bit);
                    changes |= byte != was;
                }
                const std::uint64_t changed = on ? SetBitRun<Order, true>(row.data() + Guard, rowBytes, left, right)
                                                  : SetBitRun<Order, false>(row.data() + Guard, rowBytes, left, right);
                ASSERT_EQ(row, expected) << rowBytes << " bytes, " << left << ".." << right << (on ? " on" : " off");
                ASSERT_EQ(changed != 0, changes) << rowBytes << " bytes, " << left << ".." << right;
            }
}

TEST(BitRuns, SetExactlyTheirBitsInEveryRowWidth) {
    // Narrower than a word, one word, and wide enough for runs of several.
    for (const int rowBytes : {1, 4, 8, 12, 24}) {
        CheckEveryRun<BitOrder::HighFirst>(rowBytes);
        CheckEveryRun<BitOrder::LowFirst>(rowBytes);
    }
}

// A line on an image, set and then cleared again, against the rule's runs
// set pixel by pixel: lines on it, crossing its edges and wholly off it.
template <BitOrder Order>
void CheckLinesOnImage() {
    constexpr int Width = 150, Height = 40, RowBytes = 20;
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> x(-60, Width + 60), y(-30, Height + 30);
    for (int i = 0; i < 5000; ++i) {
        const OverlayPoint a{x(rng), y(rng)}, b{x(rng), y(rng)};
        std::vector<std::uint8_t> image(RowBytes * Height), expected(RowBytes * Height);
        bool any = false;
        ForEachLineRun(a, b, [&](int row, int left, int right) {
            for (int px = left; px <= right; ++px) {
                if (px < 0 || row < 0 || px >= Width || row >= Height) continue;
                expected[static_cast<std::size_t>(row * RowBytes + px / 8)] |=
                    static_cast<std::uint8_t>(Order == BitOrder::HighFirst ? 0x80u >> (px & 7) : 1u << (px & 7));
                any = true;
            }
            return 0u;
        });
        ASSERT_EQ(SetLineBits<Order>(image.data(), RowBytes, Width, Height, a, b, true) != 0, any);
        ASSERT_EQ(image, expected) << a.x << "," << a.y << " to " << b.x << "," << b.y;
        EXPECT_EQ(SetLineBits<Order>(image.data(), RowBytes, Width, Height, a, b, true), 0u);
        ASSERT_EQ(SetLineBits<Order>(image.data(), RowBytes, Width, Height, a, b, false) != 0, any);
        ASSERT_EQ(image, std::vector<std::uint8_t>(RowBytes * Height));
        // Untracked, the same pixels and no word.
        EXPECT_EQ((SetLineBits<Order, false>(image.data(), RowBytes, Width, Height, a, b, true)), 0u);
        ASSERT_EQ(image, expected);
    }
}

TEST(BitRuns, LinesOnAnImageSetTheRulesPixelsAndClearThemAgain) {
    CheckLinesOnImage<BitOrder::HighFirst>();
    CheckLinesOnImage<BitOrder::LowFirst>();
}

}  // namespace
}  // namespace varnholt
