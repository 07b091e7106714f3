// The panel's icon; Qt only, as the Windows program has it from its resources.
#pragma once

#include <QIcon>

namespace varnholt::qt {

QIcon MakeIcon();

}  // namespace varnholt::qt
