#include "platform/qt/windows.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/qt/look.h"

namespace varnholt::qt {

// ---- TopLevel

TopLevel::TopLevel(Qt::WindowFlags flags) : QWidget(nullptr, flags) {}

float TopLevel::Left() const { return ToTwips(frameGeometry().x()); }
float TopLevel::Top() const { return ToTwips(frameGeometry().y()); }
float TopLevel::Width() const { return ToTwips(frameGeometry().width()); }
float TopLevel::Height() const { return ToTwips(frameGeometry().height()); }

// A top-level's position is its frame's; its size is its client area's, so
// the frame the window manager adds is taken off. Before the first show no
// frame is known and the two are the same.
void TopLevel::SetLeft(float twips) { move(ToPixels(twips), pos().y()); }
void TopLevel::SetTop(float twips) { move(pos().x(), ToPixels(twips)); }

void TopLevel::SetWidth(float twips) {
    setFixedWidth(std::max(0, ToPixels(twips) - (frameGeometry().width() - width())));
}

void TopLevel::SetHeight(float twips) {
    setFixedHeight(std::max(0, ToPixels(twips) - (frameGeometry().height() - height())));
}

WindowState TopLevel::State() const {
    const Qt::WindowStates s = windowState();
    if (s.testFlag(Qt::WindowMinimized)) return WindowState::Minimised;
    if (s.testFlag(Qt::WindowMaximized) || s.testFlag(Qt::WindowFullScreen))
        return WindowState::Maximised;
    return WindowState::Normal;
}

// On X11 the opacity needs a compositing window manager; without one the
// window stays opaque, which is what a failed style call means on Windows.
void TopLevel::SetExtendedStyle(std::int32_t style) {
    extendedStyle_ = style;
    if ((style & WsExLayered) == 0) setWindowOpacity(1.0);
}

void TopLevel::SetLayeredAlpha(std::uint8_t alpha) {
    if ((extendedStyle_ & WsExLayered) != 0) setWindowOpacity(alpha / 255.0);
}

// ---- PanelWindow

PanelWindow::PanelWindow()
    : TopLevel(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
               Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
               Qt::WindowCloseButtonHint) {}

void PanelWindow::showEvent(QShowEvent* event) {
    TopLevel::showEvent(event);
    // Being shown the first time is the panel's first resize notification.
    if (shown_) return;
    shown_ = true;
    if (events_) events_->Form1_Resize();
}

void PanelWindow::resizeEvent(QResizeEvent* event) {
    TopLevel::resizeEvent(event);
    if (shown_ && events_ && event->oldSize().isValid() && event->oldSize() != event->size())
        events_->Form1_Resize();
}

void PanelWindow::changeEvent(QEvent* event) {
    TopLevel::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && events_) events_->Form1_Resize();
}

void PanelWindow::closeEvent(QCloseEvent* event) {
    if (events_) events_->Form1_Unload();
    event->accept();
}

// ---- SurfaceView
//
// The surface draws its own pixels: QPainter has no fast path for one-bit
// images, and a route of ten thousand segments would take it a quarter of a
// second. Drawing is aliased and exactly repeatable, which erasing relies on:
// the same primitive at the same place sets the same pixels.

namespace {

// Centres and end points land on the pixel whose centre is nearest:
// x in [n - 0.5, n + 0.5) draws at n. Far-off points are pulled in to a
// range where the arithmetic cannot overflow; they draw nothing either way.
int PixelOf(float v) {
    constexpr float Far = 1 << 20;
    return static_cast<int>(std::floor(std::clamp(v, -Far, Far) + 0.5f));
}

QPoint Pixel(OverlayPoint p) { return {PixelOf(p.x), PixelOf(p.y)}; }

constexpr int StripRows = 32;

// The color table's index for a color: the nearer of the two it holds.
int IndexOf(Color c) {
    auto distance = [c](Color t) {
        int sum = 0;
        for (int shift : {0, 8, 16}) {
            const int d = static_cast<int>((c >> shift) & 0xFF) - static_cast<int>((t >> shift) & 0xFF);
            sum += d * d;
        }
        return sum;
    };
    return distance(MarkColor) < distance(OverlayBackColor) ? 1 : 0;
}

// Sets one pixel of a one-bit image, least significant bit first; pixels
// off the image are dropped.
class Bits {
public:
    explicit Bits(QImage& image)
        : bits_(image.bits()), stride_(image.bytesPerLine()), w_(image.width()), h_(image.height()) {}
    void Plot(int x, int y, int index) const {
        if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
        uchar& byte = bits_[y * stride_ + (x >> 3)];
        const uchar bit = static_cast<uchar>(1u << (x & 7));
        byte = index ? (byte | bit) : (byte & ~bit);
    }

private:
    uchar* bits_;
    qsizetype stride_;
    int w_, h_;
};

// A one-bit image of background only. Its bytes come zeroed from the system
// rather than written, so pages that nothing draws on stay out of the
// resident set: at start-up, all of them.
QImage BackgroundImage(QSize size) {
    if (size.isEmpty()) return QImage(size, QImage::Format_MonoLSB);
    const qsizetype stride = (static_cast<qsizetype>(size.width()) + 31) / 32 * 4;
    void* bytes = std::calloc(static_cast<std::size_t>(stride) * static_cast<std::size_t>(size.height()), 1);
    if (!bytes) throw std::bad_alloc();
    return QImage(static_cast<uchar*>(bytes), size.width(), size.height(), stride,
                  QImage::Format_MonoLSB, [](void* p) { std::free(p); }, bytes);
}

}  // namespace

SurfaceView::SurfaceView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// The disc of pixels whose centres lie within radius + 1/2 of the centre;
// its outline is the pixels of it with a side on a pixel outside it. For
// radius 2 that is a 5 x 5 square without its corners, outlined by a ring
// of 12 pixels around a 3 x 3 inside.
void SurfaceView::Circle(OverlayPoint centre, float radius, Color outline) {
    FitImage();
    const QPoint c = Pixel(centre);
    const int r = std::clamp(static_cast<int>(std::lround(radius)), 0, 1 << 10);
    const int limit = r * r + r;
    auto inDisc = [limit](int dx, int dy) { return dx * dx + dy * dy <= limit; };
    const int ring = IndexOf(outline);
    const int inside = IndexOf(fill_);
    const Bits bits(image_);
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx) {
            if (!inDisc(dx, dy)) continue;
            const bool edge = !inDisc(dx + 1, dy) || !inDisc(dx - 1, dy) || !inDisc(dx, dy + 1) ||
                              !inDisc(dx, dy - 1);
            bits.Plot(c.x() + dx, c.y() + dy, edge ? ring : inside);
        }
    Touch(QRect(c.x() - r, c.y() - r, 2 * r + 1, 2 * r + 1));
}

// Bresenham's line, both end points included, always walked from a to b.
void SurfaceView::Line(OverlayPoint a, OverlayPoint b, Color color) {
    FitImage();
    const QPoint from = Pixel(a);
    const QPoint to = Pixel(b);
    const QRect bounds = QRect(from, to).normalized();
    if (!bounds.intersects(image_.rect())) return;
    const int index = IndexOf(color);
    const Bits bits(image_);
    int x = from.x(), y = from.y();
    const int dx = std::abs(to.x() - x), sx = x < to.x() ? 1 : -1;
    const int dy = -std::abs(to.y() - y), sy = y < to.y() ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        bits.Plot(x, y, index);
        if (x == to.x() && y == to.y()) break;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
    Touch(bounds);
}

// What changed is shown at the next paint; one growing rectangle keeps a
// redraw of many marks cheap to schedule.
void SurfaceView::Touch(const QRect& area) {
    dirty_ |= area & image_.rect();
    if (!dirty_.isEmpty()) update(dirty_);
}

namespace {

// Whether the pixels [left, end) of a one-bit row are all background.
bool BackgroundOnly(const uchar* row, int left, int end) {
    int x = left;
    for (; x < end && (x & 7) != 0; ++x)
        if ((row[x >> 3] >> (x & 7)) & 1) return false;
    const int wholeEnd = end & ~7;
    if (x < wholeEnd) {
        const uchar* first = row + (x >> 3);
        const uchar* last = row + (wholeEnd >> 3);
        if (std::any_of(first, last, [](uchar b) { return b != 0; })) return false;
        x = wholeEnd;
    }
    for (; x < end; ++x)
        if ((row[x >> 3] >> (x & 7)) & 1) return false;
    return true;
}

}  // namespace

// Rows of background only are filled in one go; the others are converted a
// strip at a time through one small 32-bit buffer, so showing the surface
// never holds a 32-bit copy of all of it.
void SurfaceView::paintEvent(QPaintEvent* event) {
    FitImage();
    dirty_ = QRect();
    const QRect area = event->rect() & image_.rect();
    if (area.isEmpty()) return;
    const QRgb colors[2] = {image_.color(0), image_.color(1)};
    const int left = area.left();
    const int end = area.right() + 1;
    QImage strip;
    int stripTop = 0, stripRows = 0;
    int blankTop = 0, blankRows = 0;
    QPainter p(this);
    auto flushStrip = [&] {
        if (stripRows > 0) p.drawImage(QPoint(left, stripTop), strip, QRect(0, 0, area.width(), stripRows));
        stripRows = 0;
    };
    auto flushBlank = [&] {
        if (blankRows > 0) p.fillRect(QRect(left, blankTop, area.width(), blankRows), QColor(colors[0]));
        blankRows = 0;
    };
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const uchar* from = image_.constScanLine(y);
        if (BackgroundOnly(from, left, end)) {
            flushStrip();
            if (blankRows == 0) blankTop = y;
            ++blankRows;
            continue;
        }
        flushBlank();
        if (strip.isNull()) strip = QImage(area.width(), std::min(StripRows, area.height()), QImage::Format_RGB32);
        if (stripRows == strip.height()) flushStrip();
        if (stripRows == 0) stripTop = y;
        auto* to = reinterpret_cast<QRgb*>(strip.scanLine(stripRows++));
        int x = left;
        // Whole bytes at a time; most of them are background only.
        for (; x < end && (x & 7) != 0; ++x) *to++ = colors[(from[x >> 3] >> (x & 7)) & 1];
        for (; x + 8 <= end; x += 8, to += 8) {
            const uchar byte = from[x >> 3];
            if (byte == 0) std::fill_n(to, 8, colors[0]);
            else for (int k = 0; k < 8; ++k) to[k] = colors[(byte >> k) & 1];
        }
        for (; x < end; ++x) *to++ = colors[(from[x >> 3] >> (x & 7)) & 1];
    }
    flushStrip();
    flushBlank();
}

// Growing waits for the surface's next use, so start-up, which only grows
// the overlay, allocates the surface once at its final size. Shrinking cuts
// at once: what it cut off must not come back if the view grows again.
void SurfaceView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (image_.width() > width() || image_.height() > height()) FitImage();
}

void SurfaceView::FitImage() const {
    if (image_.size() == size()) return;
    QImage next = BackgroundImage(size());
    next.setColorTable({ToQColor(OverlayBackColor).rgb(), ToQColor(MarkColor).rgb()});
    // Keeps what is drawn, row by row. Bits past a row's last pixel stay 0,
    // so a later widening brings in background only.
    const int rows = std::min(image_.height(), next.height());
    const qsizetype bytes = std::min(image_.bytesPerLine(), next.bytesPerLine());
    const int width = next.width();
    for (int y = 0; y < rows; ++y) {
        uchar* row = next.scanLine(y);
        std::memcpy(row, image_.constScanLine(y), static_cast<std::size_t>(bytes));
        if (width % 8 != 0 && width / 8 < bytes) row[width / 8] &= static_cast<uchar>((1u << (width % 8)) - 1);
        for (qsizetype i = width / 8 + 1; i < bytes; ++i) row[i] = 0;
    }
    image_ = std::move(next);
}

// A click is the primary button released over the surface after being
// pressed on it. A double click replaces the second click, so a double click
// gives the core one click and then the double click.
void SurfaceView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) pressed_ = true;
}

void SurfaceView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !pressed_) return;
    pressed_ = false;
    if (rect().contains(event->position().toPoint()) && events_) events_->Form2_Click();
}

void SurfaceView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    pressed_ = false;
    if (events_) events_->Form2_DblClick();
}

// ---- OverlayWindow

OverlayWindow::OverlayWindow(QSize clientSize)
    : TopLevel(Qt::Window | Qt::FramelessWindowHint), view_(new SurfaceView(this)) {
    setFixedSize(clientSize + QSize(2, 2));
    view_->setGeometry(QRect(QPoint(1, 1), clientSize));
}

// Resize events of a hidden window wait for its show; the view follows
// the window at once.
void OverlayWindow::resizeEvent(QResizeEvent* event) {
    TopLevel::resizeEvent(event);
    view_->setGeometry(rect().adjusted(1, 1, -1, -1));
}

void OverlayWindow::Close() {
    closingByProgram_ = true;
    close();
    closingByProgram_ = false;
}

void OverlayWindow::closeEvent(QCloseEvent* event) {
    if (!closingByProgram_ && events_ && events_->Form2_QueryUnload()) {
        event->ignore();
        return;
    }
    event->accept();
}

}  // namespace varnholt::qt
