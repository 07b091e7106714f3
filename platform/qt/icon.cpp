#include "platform/qt/icon.h"

#include <QImage>
#include <QPixmap>

#include "varnholt_icon.h"

namespace varnholt::qt {

// The panel's icon from the one drawing that also makes the Windows icon and
// the theme's pictures; a picture rather than drawn, so no painter's
// stroking code is loaded for 32 x 32 pixels.
QIcon MakeIcon() {
    const QImage image(reinterpret_cast<const uchar*>(icon::Pixels), icon::Size, icon::Size,
                       icon::Size * 4, QImage::Format_ARGB32);
    return QIcon(QPixmap::fromImage(image));
}

}  // namespace varnholt::qt
