// Screens as the matcher sees them: a view of a grey map, panned and zoomed
// to a fraction of a pixel, under the overlay's tint and marks, with noise.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/screen_image.h"
#include "platform/types.h"

namespace varnholt::test {

struct GreyMap {
    int w = 0, h = 0;
    std::vector<std::uint8_t> v;
    double At(int x, int y) const {
        x = std::clamp(x, 0, w - 1), y = std::clamp(y, 0, h - 1);
        return v[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)];
    }
    // Bilinear between pixel centres; beyond the edge, the edge.
    double Sample(double x, double y) const {
        const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
        const double fx = x - x0, fy = y - y0;
        return (At(x0, y0) * (1 - fx) + At(x0 + 1, y0) * fx) * (1 - fy) +
               (At(x0, y0 + 1) * (1 - fx) + At(x0 + 1, y0 + 1) * fx) * fy;
    }
};

// A binary PGM (P5, 8 bits); empty when unreadable.
inline GreyMap ReadPgm(const std::string& path) {
    GreyMap m;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return m;
    int maxval = 0;
    if (std::fscanf(f, "P5 %d %d %d", &m.w, &m.h, &maxval) == 3 && maxval == 255 && std::fgetc(f) != EOF) {
        m.v.resize(static_cast<std::size_t>(m.w) * static_cast<std::size_t>(m.h));
        if (std::fread(m.v.data(), 1, m.v.size(), f) != m.v.size()) m = {};
    } else {
        m = {};
    }
    std::fclose(f);
    return m;
}

inline GreyMap CommittedMap() { return ReadPgm(VARNHOLT_FIXTURES "/seto_inland_sea.pgm"); }

// The map enlarged by a whole factor, for screens larger than it.
inline GreyMap Enlarged(const GreyMap& m, int factor) {
    GreyMap big{m.w * factor, m.h * factor, {}};
    big.v.resize(static_cast<std::size_t>(big.w) * static_cast<std::size_t>(big.h));
    for (int y = 0; y < big.h; ++y)
        for (int x = 0; x < big.w; ++x)
            big.v[static_cast<std::size_t>(y) * static_cast<std::size_t>(big.w) + static_cast<std::size_t>(x)] =
                static_cast<std::uint8_t>(std::lround(m.Sample((x + 0.5) / factor - 0.5, (y + 0.5) / factor - 0.5)));
    return big;
}

struct View {
    int width = 400, height = 280;
    // The map pixel at the screen's pixel (0, 0), and the screen pixels a
    // map pixel takes.
    double left = 0, top = 0, zoom = 1;
    bool tint = true;
    double noise = 0;  // standard deviation of each channel, of 255
    unsigned seed = 1;
    std::vector<ScreenPoint> marks;  // markers of radius 2, on the overlay...
    std::vector<std::pair<ScreenPoint, ScreenPoint>> segments;  // ...and one-pixel lines
};

// Overlay pixel `over` at opacity 100/255 over the map's.
inline double Blend(double map, double over) { return (map * 155 + over * 100) / 255; }

inline ScreenImage Screen(const GreyMap& m, const View& v) {
    ScreenImage s{{0, 0}, v.width, v.height, {}};
    s.pixels.resize(static_cast<std::size_t>(v.width) * static_cast<std::size_t>(v.height));
    std::mt19937 rng(v.seed);
    // Box-Muller on the generator's own bits: the same noise on every
    // standard library.
    auto gauss = [&rng] {
        const double u1 = (rng() + 1.0) / 4294967297.0, u2 = rng() / 4294967296.0;
        return std::sqrt(-2 * std::log(u1)) * std::cos(6.283185307179586 * u2);
    };
    auto onSegment = [](int x, int y, ScreenPoint a, ScreenPoint b) {
        const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
        const double t = len2 > 0 ? std::clamp(((x - a.x) * dx + (y - a.y) * dy) / len2, 0.0, 1.0) : 0;
        return std::hypot(a.x + t * dx - x, a.y + t * dy - y) <= 0.5;
    };
    auto marked = [&](int x, int y) {
        return std::any_of(v.marks.begin(), v.marks.end(), [&](ScreenPoint p) {
                   const int dx = x - p.x, dy = y - p.y;
                   return dx * dx + dy * dy <= 6;
               }) ||
               std::any_of(v.segments.begin(), v.segments.end(),
                           [&](const auto& s) { return onSegment(x, y, s.first, s.second); });
    };
    for (int y = 0; y < v.height; ++y)
        for (int x = 0; x < v.width; ++x) {
            const double g = m.Sample(v.left + x / v.zoom, v.top + y / v.zoom);
            // The overlay's background, red 192, green and blue 255; a mark red.
            const bool mark = marked(x, y);
            double rgb[3] = {g, g, g};
            if (v.tint || mark) {
                const double over[3] = {mark ? 255.0 : 192.0, mark ? 0.0 : 255.0, mark ? 0.0 : 255.0};
                for (int c = 0; c < 3; ++c) rgb[c] = Blend(g, over[c]);
            }
            std::uint32_t px = 0;
            for (int c = 0; c < 3; ++c) {
                const double n = v.noise > 0 ? rgb[c] + v.noise * gauss() : rgb[c];
                px = (px << 8) | static_cast<std::uint32_t>(std::clamp(std::lround(n), 0L, 255L));
            }
            s.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(v.width) + static_cast<std::size_t>(x)] = px;
        }
    return s;
}

}  // namespace varnholt::test
