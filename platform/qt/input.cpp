#include "platform/qt/input.h"

#include <QPoint>

#include "platform/events.h"
#include "platform/qt/desktop.h"

namespace varnholt::qt {

std::int16_t ButtonBits(Qt::MouseButtons buttons) {
    return static_cast<std::int16_t>((buttons.testFlag(Qt::LeftButton) ? LeftButton : 0) |
                                     (buttons.testFlag(Qt::RightButton) ? RightButton : 0) |
                                     (buttons.testFlag(Qt::MiddleButton) ? MiddleButton : 0));
}

ScreenPoint ScreenPointOf(QPointF global) {
    const QPoint p = global.toPoint() - ScreenOrigin();
    return {p.x(), p.y()};
}

}  // namespace varnholt::qt
