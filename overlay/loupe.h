// The loupe beside the pointer while a scale end is placed (and, when the
// user turns it on, route points): the screen around the pixel a click
// would take, magnified, with a crosshair around that pixel.
#pragma once

#include <cstdint>

#include "core.h"
#include "platform/events.h"

namespace varnholt {

// Screen pixels across the loupe (odd, so that the marked one is the middle),
// the magnification, the frame's width, and the side of its window.
inline constexpr int LoupeSpan = 19;
inline constexpr int LoupeZoom = 8;
inline constexpr int LoupeFrame = 4;
inline constexpr int LoupeSide = LoupeSpan * LoupeZoom + 2 * LoupeFrame;
// From the pointer to the loupe's near corner, on both axes: beyond the
// square it reads, so that it never shows itself or covers the point placed.
inline constexpr int LoupeGap = 24;
// F2 on the overlay turns the loupe on and off for route points.
inline constexpr std::int16_t LoupeKey = KeyF2;

// Whether the loupe should show now, with the pointer at this pixel.
bool LoupeWanted(const Core& core, ScreenPoint at);
// Its window's top-left for the pointer at this pixel: right of and below
// it, on the other side where the screen's edge is too near.
ScreenPoint LoupePlace(const Core& core, ScreenPoint at);
// The loupe's picture from a capture of the LoupeSpan square centred on the
// marked pixel: that square magnified, the crosshair, the frame.
void ComposeLoupe(const ScreenImage& capture, ScreenImage& picture);

// The pointer moved over the overlay's window, or left it.
void LoupePointerMoved(Core& core);
void LoupePointerLeft(Core& core);
// The loupe's key, after the overlay's other keys have had theirs: the
// code becomes 0 when taken. An arrow key that moved the pointer (its code
// taken, `before` its code) puts the pointer over the overlay.
void LoupeKeyPressed(Core& core, std::int16_t before, std::int16_t& KeyCode, std::int16_t Shift, bool Repeat);
// Shows, moves or hides the loupe as the measurement stands now: after
// every handler that may change the phase, the prompt or the panel's state.
// Does nothing while the loupe is hidden and the pointer is elsewhere.
void RefreshLoupe(Core& core);

}  // namespace varnholt
