// The readout's caption, and what a screen reader hears of it.
#pragma once

#include <string_view>

#include "platform/platform.h"

namespace varnholt {

// Writes the readout to Label2; a caption that differs from the one shown
// is announced, so each new readout is heard once and a repeat is not.
void SetReadout(Panel& panel, std::string_view text);

}  // namespace varnholt
