// The panel's own handlers: start-up, the unit change, Exit and closing.
#pragma once

#include "core.h"

namespace varnholt {

// Start-up's first step, taken before any window exists: when another
// instance runs, ends the program and answers true.
bool EndIfAnotherInstance(Desktop& desktop);

// The rest of start-up, once the windows exist (hidden).
void Form1_Load(Core& core);

void Combo1_Click(Core& core);   // the unit change
void Command3_Click(Core& core); // Exit: at once, no close handler runs
void Form1_Unload(Core& core);   // the user closes the panel

}  // namespace varnholt
