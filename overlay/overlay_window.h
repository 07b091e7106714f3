// The overlay window's life: its set-up at start-up, and hiding and showing
// it with its marks as the panel is minimised and restored.
#pragma once

#include "core.h"

namespace varnholt {

void SetUpOverlay(Core& core);

// Runs on every resize notification of the panel (when one comes:
// Events::Form1_Resize).
void PanelResized(Core& core);

// The overlay lives as long as the panel: a close it is asked for by itself
// (Alt+F4 on it) is refused, so the measurement in progress stays visible.
bool RefuseOverlayClose(Core& core);

}  // namespace varnholt
