// The marks on the overlay: a marker (a circle of radius 2) per point and a
// one-pixel segment between consecutive route points. Erasing draws the same
// primitive again in the background color, which restores exactly the pixels
// the mark set, and nothing of other marks that shared them.
#pragma once

#include "core.h"

namespace varnholt {

// Screen pixels to the overlay's surface, read against the overlay's current
// position. The divisor 14 and the offset 8 are the overlay's own calibration.
OverlayPoint MapToOverlay(const Window& overlay, ScreenPoint p);

void DrawMarker(Core& core, ScreenPoint p, Color c);
void EraseMarker(Core& core, ScreenPoint p);
void DrawSegment(Core& core, ScreenPoint a, ScreenPoint b, Color c);
void EraseSegment(Core& core, ScreenPoint a, ScreenPoint b);

// Every marker (scale, then route), then every segment.
void EraseAllMarks(Core& core);
void RedrawAllMarks(Core& core);

}  // namespace varnholt
