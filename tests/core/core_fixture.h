// A started program on the in-memory desktop, with helpers that put the
// measurement into a given phase and read the overlay's drawing as text.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "double/fake_platform.h"
#include "overlay/marks.h"

namespace varnholt::test {

// A call on the surface as one line of text, so that a sequence compares as
// a vector and a mismatch prints readably. %.9g keeps every float exact.
inline std::string Describe(const fake::DrawCall& c) {
    char buf[160];
    switch (c.kind) {
    case fake::DrawCall::Fill:
        std::snprintf(buf, sizeof buf, "fill %06X", c.color);
        break;
    case fake::DrawCall::Circle:
        std::snprintf(buf, sizeof buf, "circle (%.9g, %.9g) r%.9g %06X on %06X", c.a.x, c.a.y,
                      c.radius, c.color, c.fill);
        break;
    case fake::DrawCall::Line:
        std::snprintf(buf, sizeof buf, "line (%.9g, %.9g)-(%.9g, %.9g) %06X", c.a.x, c.a.y, c.b.x,
                      c.b.y, c.color);
        break;
    }
    return buf;
}

class CoreTest : public ::testing::Test {
protected:
    fake::FakePlatform fp;

    void SetUp() override { ASSERT_TRUE(fp.Start()); }

    const Measurement& State() const { return fp.State(); }

    // The two ends of a scale bar 100 pixels long, with the scale text "1".
    void SetScale(const std::string& text = "1") {
        fp.Paste(text);
        fp.Click(100, 100);
        fp.Click(200, 100);
    }

    // Route points whose legs are 50 and 60 pixels: with the scale above and
    // the text "1" the route reads 1.1.
    static std::vector<ScreenPoint> RoutePath() {
        return {{0, 0}, {30, 40}, {30, 100}, {90, 100}, {90, 180}, {10, 180}};
    }
    void AddRoute(int points) {
        const auto path = RoutePath();
        for (int i = 0; i < points; ++i) fp.Click(path[static_cast<std::size_t>(i)].x,
                                                  path[static_cast<std::size_t>(i)].y);
    }

    std::vector<std::string> Drawn() const {
        std::vector<std::string> out;
        for (const auto& c : fp.surface.calls) out.push_back(Describe(c));
        return out;
    }
    void ForgetDrawing() { fp.surface.calls.clear(); }

    // Expected calls, mapped the way the overlay maps them at this moment.
    std::string Marker(ScreenPoint p, Color c) const {
        return Describe({fake::DrawCall::Circle, MapToOverlay(fp.Form2, p), {}, 2.0f, c, c});
    }
    std::string Segment(ScreenPoint a, ScreenPoint b, Color c) const {
        return Describe(
            {fake::DrawCall::Line, MapToOverlay(fp.Form2, a), MapToOverlay(fp.Form2, b), 0, c, 0});
    }
    static std::string Fill(Color c) { return Describe({fake::DrawCall::Fill, {}, {}, 0, c, 0}); }
    // The erase of one marker: the fill switched around the circle.
    std::vector<std::string> ErasedMarker(ScreenPoint p) const {
        return {Fill(OverlayBackColor), Marker(p, OverlayBackColor), Fill(MarkColor)};
    }
};

inline void Add(std::vector<std::string>& to, const std::vector<std::string>& more) {
    to.insert(to.end(), more.begin(), more.end());
}

}  // namespace varnholt::test
