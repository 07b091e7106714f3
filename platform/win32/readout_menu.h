// The right button released over the readout or its unit, reported to the
// core, which may answer with the copy menu.
#pragma once

#include "platform/win32/win.h"

namespace varnholt::win32 {

// For a WM_CONTEXTMENU that reached the labels' container: true when it came
// from Label2 or Label3 and went to the core.
bool ReportReadoutContextMenu(Events& events, HWND from);

}  // namespace varnholt::win32
