// Start-up: the single-instance rule before any window exists, then the
// placing of both windows, the initial unit and the focus.
#pragma once

#include "core.h"

namespace varnholt {

// Start-up's first step, taken before any window exists: when another
// instance runs, brings that one to the front, ends the program and answers
// true.
bool EndIfAnotherInstance(Desktop& desktop);

// The rest of start-up, once the windows exist (hidden).
void StartUp(Core& core);

}  // namespace varnholt
