// Random event sequences, run against the core (through the test double) and
// the reference model side by side, compared after every event.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "reliability/model.h"

namespace varnholt::reliability {

struct Event {
    // Click and DoubleClick are the primary button's gestures at one point,
    // reported as the desktops report them: press and release; press,
    // release, the double click's press and release. The Mouse kinds are
    // one fact each, of any button (the buttons held, for a move).
    enum Kind {
        Click, DoubleClick, MouseDown, MouseUp, MouseDblClick, MouseMove, Key, Paste, Press, Unit,
        Minimise, Restore, CloseOverlay, ClosePanel, FocusBox, FocusAway
    };
    Kind kind = Click;
    ScreenPoint at{};
    std::int16_t mouse = LeftButton;
    std::int16_t code = 0;
    std::string text;
    Button button = Button::Back;
    int unit = 0;

    Event(Kind k = Click, ScreenPoint p = {}) : kind(k), at(p) {}
};

std::string Describe(const Event& e);
std::string Describe(const std::vector<Event>& events);

struct Outcome {
    int failedAt = -1;  // index of the first event after which they disagree
    std::string why;
    std::vector<Event> events;  // what ran, up to and including the failure
    bool ok() const { return failedAt < 0; }
};

// Start-up, then the given events; stops at the first disagreement.
Outcome Replay(const std::vector<Event>& events);

// Start-up, then up to maxEvents events drawn from the seed.
Outcome RunSeed(std::uint64_t seed, int maxEvents);

// A shorter sequence that still fails, found by dropping events one by one.
std::vector<Event> Shrink(std::vector<Event> failing);

// The report for a failing seed: seed, first failing prefix, its shrunk form.
std::string Report(std::uint64_t seed, const Outcome& failure);

}  // namespace varnholt::reliability
