// The pixels that marks set, as a table that both real surfaces must
// reproduce exactly: the same marks give the same pixels on every desktop.
// Each case draws on a fresh 12 x 8 surface; its rows show the whole surface
// afterwards, '#' for MarkColor and '.' for OverlayBackColor.
#pragma once

#include <array>
#include <vector>

#include "platform/control_api.h"

namespace varnholt::testing {

inline constexpr int CaseWidth = 12;
inline constexpr int CaseHeight = 8;

struct MarkOp {
    enum Kind { Circle, Line } kind;
    OverlayPoint a;
    OverlayPoint b;     // a line's end; unused for a circle
    Color color;        // a circle's outline and fill, a line's colour
};

struct MarkCase {
    const char* name;
    std::vector<MarkOp> ops;
    std::array<const char*, CaseHeight> rows;
};

// Draws the case's marks as the core does: a circle's inside takes the
// surface's fill colour, which is MarkColor between operations.
inline void DrawCase(const MarkCase& c, Surface& s) {
    for (const MarkOp& op : c.ops) {
        if (op.kind == MarkOp::Circle) {
            s.SetFillColor(op.color);
            s.Circle(op.a, 2, op.color);
            s.SetFillColor(MarkColor);
        } else {
            s.Line(op.a, op.b, op.color);
        }
    }
}

inline const std::vector<MarkCase>& MarkCases() {
    constexpr Color R = MarkColor, B = OverlayBackColor;
    static const std::vector<MarkCase> cases = {
        {"marker: a 5 x 5 square without its corners",
         {{MarkOp::Circle, {4, 3}, {}, R}},
         {"............",
          "...###......",
          "..#####.....",
          "..#####.....",
          "..#####.....",
          "...###......",
          "............",
          "............"}},
        {"a half rounds up, to the pixel on its right and below",
         {{MarkOp::Circle, {3.5f, 2.5f}, {}, R}},
         {"............",
          "...###......",
          "..#####.....",
          "..#####.....",
          "..#####.....",
          "...###......",
          "............",
          "............"}},
        {"a negative half rounds up too, and the edge clips",
         {{MarkOp::Circle, {-0.5f, 3}, {}, R}},
         {"............",
          "##..........",
          "###.........",
          "###.........",
          "###.........",
          "##..........",
          "............",
          "............"}},
        {"a line includes both its end points",
         {{MarkOp::Line, {1, 1}, {8, 4}, R}},
         {"............",
          ".##.........",
          "...##.......",
          ".....##.....",
          ".......##...",
          "............",
          "............",
          "............"}},
        {"a line off the surface draws only what lies on it",
         {{MarkOp::Line, {-3, -3}, {14, 3}, R}},
         {".....##.....",
          ".......###..",
          "..........##",
          "............",
          "............",
          "............",
          "............",
          "............"}},
        {"a segment and its end markers, erased in the reverse order, leave nothing",
         {{MarkOp::Circle, {2, 2}, {}, R},
          {MarkOp::Line, {2, 2}, {9, 5}, R},
          {MarkOp::Circle, {9, 5}, {}, R},
          {MarkOp::Circle, {9, 5}, {}, B},
          {MarkOp::Line, {2, 2}, {9, 5}, B},
          {MarkOp::Circle, {2, 2}, {}, B}},
         {"............",
          "............",
          "............",
          "............",
          "............",
          "............",
          "............",
          "............"}},
    };
    return cases;
}

}  // namespace varnholt::testing
