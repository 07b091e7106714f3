#include "platform/qt/loupe_window.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QWindow>

namespace varnholt::qt {

LoupeWindow::LoupeWindow(QWidget& overlay)
    // Past the window manager, as a tooltip is: a frame of its own would
    // take the pointer that the window itself lets through.
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint |
                           Qt::WindowDoesNotAcceptFocus | Qt::WindowTransparentForInput |
                           Qt::NoDropShadowWindowHint),
      overlay_(overlay) {
    setObjectName(QStringLiteral("Loupe"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
}

// QScreen::grabWindow of the root window reads just this rectangle with one
// GetImage request; MIT-SHM would save a copy only for images far larger
// than a few hundred pixels, and needs a segment kept for the program's life.
void LoupeWindow::Capture(ScreenImage& image) {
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

void LoupeWindow::Show(ScreenPoint place, const ScreenImage& picture) {
    // RGB32 is 0xffRRGGBB: the picture's pixels as they are.
    if (picture_.width() != picture.width || picture_.height() != picture.height)
        picture_ = QImage(picture.width, picture.height, QImage::Format_RGB32);
    for (int y = 0; y < picture.height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(picture_.scanLine(y));
        const std::uint32_t* src = picture.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width);
        for (int x = 0; x < picture.width; ++x) row[x] = 0xFF000000u | src[x];
    }
    if (size() != picture_.size()) setFixedSize(picture_.size());
    if (!isVisible()) {
        // Mapped over the overlay, the window under the pointer; hidden
        // as soon as the pointer leaves it.
        winId();
        if (QWindow* own = windowHandle(); own && overlay_.windowHandle()) own->setTransientParent(overlay_.windowHandle());
        move(place.x, place.y);
        show();
    } else if (pos() != QPoint(place.x, place.y)) {
        move(place.x, place.y);
    }
    // A click raises the overlay, and the window manager may stack it over
    // the loupe.
    raise();
    update();
}

void LoupeWindow::Hide() { hide(); }

void LoupeWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, picture_);
}

namespace {

class OverlayLeave final : public QObject {
public:
    OverlayLeave(QWidget& overlay, Events& events) : QObject(&overlay), events_(events) {
        overlay.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Leave) events_.Form2_MouseLeave();
        return false;
    }

private:
    Events& events_;
};

}  // namespace

bool LoupeCanReadScreen() {
    return QGuiApplication::platformName() == QLatin1String("xcb") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

void ReportOverlayLeave(QWidget& overlay, Events& events) { new OverlayLeave(overlay, events); }

}  // namespace varnholt::qt
