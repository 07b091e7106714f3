// The right button released over the readout or its unit, reported to the
// core, which may answer with the copy menu.
#pragma once

#include "platform/win32/controls.h"

namespace varnholt::win32 {

void ReportReadoutMouse(Win32Label& label2, Win32Label& label3, Events& events);

}  // namespace varnholt::win32
