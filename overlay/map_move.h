// Letting the map move beneath the overlay, then following it. F9 on the
// overlay, or its middle button, lets the next clicks, drags and the wheel
// through to the map while the marks stay shown; a click on the panel's
// prompt line, or F9 again (held for this program while the map has the
// input), returns. The screen read before and after tells where the map
// went; the user accepts that or clicks the last point's new place, and a
// second point's for a zoom. A desktop that offers no hotkey offers none
// of this.
#pragma once

#include <cstdint>
#include <optional>

#include "core.h"
#include "model/reanchoring.h"
#include "platform/screen_image.h"

namespace varnholt {

inline constexpr std::int16_t KeyF9 = 0x78;
// A click this near the shown last point accepts the match, in pixels.
inline constexpr double AcceptRadius = 4;

struct MapMove {
    enum class Phase { Off, Moving, Placing } phase = Phase::Off;
    ScreenPoint followed;         // where the last point was when the map began to move
    std::optional<ScreenPoint> second;  // the point before it, for a zoom
    ScreenImage patch;            // the screen around `followed` then
    Measurement before;           // the points as they were on return, before any move
    std::optional<ScreenPoint> firstClick;  // the followed point's new place, as clicked
    bool proposed = false;        // a match moved the points; a click near them accepts
};

bool MapMoving(const Core& core);  // the overlay lets input through
bool Placing(const Core& core);    // the overlay asks where the points went

void StartMapMove(Core& core);
void ReturnFromMapMove(Core& core);
// A command of the panel (Back, Clear, Accumulate, Reset) while the mode
// lasts: a placing ends as it stands, so the command runs on the points as
// shown; while the map moves the command runs on the stored points, which
// the return then moves, and the prompt keeps saying how to return.
void RunCommand(Core& core, void (*command)(Core&));

// The overlay's events while the mode lasts. Each returns true when it took
// the event; a key taken becomes 0.
bool MapMoveKey(Core& core, std::int16_t& KeyCode, std::int16_t Shift, bool Repeat);
bool MapMoveClick(Core& core);
bool MapMoveButton(Core& core, std::int16_t Button, std::int16_t Shift);

}  // namespace varnholt
