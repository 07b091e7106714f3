// The panel's icon.
#pragma once

#include <QIcon>

namespace varnholt::qt {

QIcon MakeIcon();

}  // namespace varnholt::qt
