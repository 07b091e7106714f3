#include "platform/qt/screen_capture.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include <algorithm>

namespace varnholt::qt {

// QScreen::grabWindow of the root window reads just this rectangle with one
// GetImage request; MIT-SHM would save a copy only for images far larger
// than a few hundred pixels, and needs a segment kept for the program's life.
void CaptureScreen(ScreenImage& image) {
    const QRect want(image.origin.x, image.origin.y, image.width, image.height);
    image.pixels.assign(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height), 0);
    QScreen* screen = QGuiApplication::screenAt(want.center());
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    // The root window ends at the screen's edge: read only what lies on it.
    const QRect on = want.intersected(screen->virtualGeometry());
    if (on.isEmpty()) return;
    const QImage got = screen->grabWindow(0, on.x(), on.y(), on.width(), on.height())
                           .toImage()
                           .convertToFormat(QImage::Format_RGB32);
    const int rows = std::min(got.height(), on.height()), cols = std::min(got.width(), on.width());
    for (int y = 0; y < rows; ++y) {
        const auto* src = reinterpret_cast<const std::uint32_t*>(got.constScanLine(y));
        std::uint32_t* dst = image.pixels.data() +
                             static_cast<std::size_t>(on.y() - want.y() + y) * static_cast<std::size_t>(image.width) +
                             static_cast<std::size_t>(on.x() - want.x());
        for (int x = 0; x < cols; ++x) dst[x] = src[x] & 0x00FFFFFFu;
    }
}

}  // namespace varnholt::qt
