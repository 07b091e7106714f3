// The readout's caption, and what a screen reader hears of it.
#pragma once

#include <string_view>

#include "platform/control_api.h"

namespace varnholt {

// Writes the readout; a caption that differs from the one shown is
// announced, so each new readout is heard once and a repeat is not.
void SetReadout(Label& readout, std::string_view text);

}  // namespace varnholt
