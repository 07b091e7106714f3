// When the panel's resize notification runs (the contract of
// Events::Form1_Resize), decided once from the raw window facts that each
// backend and the test double report.
#pragma once

#include "platform/window_facts.h"

namespace varnholt {

class ResizeFilter {
public:
    // Takes the window's facts now; true when they make a resize
    // notification: the first show, a change of state, a change of size
    // outside the minimised state. Repeats, moves and later shows are none.
    // The first facts taken are where it starts from.
    bool Notifies(const WindowFacts& now);

private:
    bool started_ = false;
    bool everShown_ = false;
    WindowState state_ = WindowState::Normal;
    // The size outside the minimised state, which a restore brings back.
    std::int32_t width_ = 0, height_ = 0;
};

}  // namespace varnholt
