// Taking points back: Back, Clear, Accumulate and Reset.
#pragma once

#include "core.h"

namespace varnholt {

// Removes the most recent point and erases its marks, without repainting.
void StepBack(Core& core);

void Command1_Click(Core& core);  // Back
void Command2_Click(Core& core);  // Clear
void Command4_Click(Core& core);  // Accumulate
void Command5_Click(Core& core);  // Reset

}  // namespace varnholt
