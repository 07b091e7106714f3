#include "platform/qt/surface.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "overlay/bit_rows.h"
#include "overlay/raster.h"
#include "platform/qt/controls.h"
#include "platform/qt/desktop.h"
#include "platform/qt/input.h"

namespace varnholt::qt {

// The surface draws its own pixels: QPainter has no fast path for one-bit
// images, and a route of ten thousand segments would take it a quarter of a
// second. Drawing is aliased and exactly repeatable, which erasing relies on:
// the same primitive at the same place sets the same pixels.

namespace {

constexpr int StripRows = 32;

// The color table's index for a color: the nearer of the two it holds.
int IndexOf(Color c) { return DrawsAsMark(c) ? 1 : 0; }

// Sets one pixel of a one-bit image, least significant bit first; pixels
// off the image are dropped.
class Bits {
public:
    explicit Bits(QImage& image)
        : bits_(image.bits()), stride_(image.bytesPerLine()), w_(image.width()), h_(image.height()) {}
    void Plot(int x, int y, int index) const {
        if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
        uchar& byte = bits_[y * stride_ + (x >> 3)];
        const uchar bit = BitOf<BitOrder::LowFirst>(x);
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
    // Moves arrive with no button held too.
    setMouseTracking(true);
}

// Which pixels a mark sets is the core's raster rule; the view only sets
// them in its bits.
void SurfaceView::Circle(OverlayPoint centre, float radius, Color outline) {
    FitImage();
    const int ring = IndexOf(outline);
    const int inside = IndexOf(fill_);
    const Bits bits(image_);
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    ForEachDiscPixel(centre, radius, [&](int x, int y, bool onOutline) {
        bits.Plot(x, y, onOutline ? ring : inside);
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
    });
    if (left <= right) Touch(QRect(QPoint(left, top), QPoint(right, bottom)));
}

void SurfaceView::Line(OverlayPoint a, OverlayPoint b, Color color) {
    FitImage();
    const int ax = PixelOf(a.x), ay = PixelOf(a.y), bx = PixelOf(b.x), by = PixelOf(b.y);
    // Both end points are the line's own pixels, whichever way it runs.
    const QRect bounds(QPoint(std::min(ax, bx), std::min(ay, by)), QPoint(std::max(ax, bx), std::max(ay, by)));
    if (!bounds.intersects(image_.rect())) return;
    // Whether a pixel changed is not asked: its cost is more than the
    // repaint of a line's box, which a redraw of many marks asks for once.
    SetLineBits<BitOrder::LowFirst, false>(image_.bits(), int(image_.bytesPerLine()), image_.width(), image_.height(),
                                           a, b, IndexOf(color) != 0);
    Touch(bounds);
}

// What changed is shown at the next paint; one growing rectangle keeps a
// redraw of many marks cheap to schedule.
// A pixel more on each side: at a fractional scale factor the device pixels
// that show a surface pixel may reach past the rounded edge of its area.
// An area inside what is already due asks for nothing more: a redraw of a
// long route across the surface would otherwise ask ten thousand times.
void SurfaceView::Touch(const QRect& area) {
    const QRect grown = area.adjusted(-1, -1, 1, 1) & image_.rect();
    if (grown.isEmpty() || dirty_.contains(grown)) return;
    dirty_ |= grown;
    update(dirty_);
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
        // All zero when the first is and each equals the next: memcmp does
        // that many bytes at a time, where a loop over them does one, and
        // nearly every row of the surface is background.
        if (*first != 0 || std::memcmp(first, first + 1, static_cast<std::size_t>(last - first - 1)) != 0)
            return false;
        x = wholeEnd;
    }
    for (; x < end; ++x)
        if ((row[x >> 3] >> (x & 7)) & 1) return false;
    return true;
}

}  // namespace

// The screen's pixels are the device's: at a fractional scale factor a
// surface pixel covers parts of several, and Qt's own scaling of images and
// rectangles rounds their edges by where each starts, so a pixel drawn as
// part of one area and erased as part of another came out differently.
// Each device pixel therefore shows the surface pixel under its centre,
// worked out here, and is painted 1:1; the same device pixel always shows
// the same surface pixel, whatever area is being painted.
//
// Rows of background only are filled in one go; the others are converted a
// strip at a time through one small 32-bit buffer, so showing the surface
// never holds a 32-bit copy of all of it.
void SurfaceView::paintEvent(QPaintEvent* event) {
    FitImage();
    dirty_ = QRect();
    const QRect area = event->rect() & image_.rect();
    if (area.isEmpty()) return;
    const qreal dpr = devicePixelRatioF();
    // The device pixels the area touches, and the surface pixel under the
    // centre of each column and row of them.
    const int left = static_cast<int>(std::floor(area.left() * dpr));
    const int top = static_cast<int>(std::floor(area.top() * dpr));
    const int end = static_cast<int>(std::ceil((area.right() + 1) * dpr));
    const int bottom = static_cast<int>(std::ceil((area.bottom() + 1) * dpr));
    auto sourceOf = [dpr](int device, int limit) {
        return std::clamp(static_cast<int>(std::floor((device + 0.5) / dpr)), 0, limit - 1);
    };
    const int width = end - left;
    const bool oneToOne = dpr == 1.0;
    std::vector<int> column;
    if (!oneToOne) {
        column.resize(static_cast<std::size_t>(width));
        for (int x = 0; x < width; ++x) column[static_cast<std::size_t>(x)] = sourceOf(left + x, image_.width());
    }
    const int from = sourceOf(left, image_.width()), to = sourceOf(end - 1, image_.width()) + 1;

    // Translucent, the pixels are written with their alpha, premultiplied
    // as the window's buffer holds them.
    const bool opaque = alpha_ == 255;
    auto shown = [this](QRgb c) { return qPremultiply(qRgba(qRed(c), qGreen(c), qBlue(c), alpha_)); };
    const QRgb colors[2] = {shown(image_.color(0)), shown(image_.color(1))};
    QColor blank(image_.color(0));
    blank.setAlpha(alpha_);
    QImage strip;
    int stripTop = 0, stripRows = 0;
    int blankTop = 0, blankRows = 0;
    QPainter p(this);
    if (!opaque) p.setCompositionMode(QPainter::CompositionMode_Source);
    // Device pixels from here on.
    p.scale(1 / dpr, 1 / dpr);
    auto flushStrip = [&] {
        if (stripRows > 0) p.drawImage(QPoint(left, stripTop), strip, QRect(0, 0, width, stripRows));
        stripRows = 0;
    };
    auto flushBlank = [&] {
        if (blankRows > 0) p.fillRect(QRect(left, blankTop, width, blankRows), blank);
        blankRows = 0;
    };
    for (int y = top; y < bottom; ++y) {
        const uchar* row = image_.constScanLine(sourceOf(y, image_.height()));
        if (BackgroundOnly(row, from, to)) {
            flushStrip();
            if (blankRows == 0) blankTop = y;
            ++blankRows;
            continue;
        }
        flushBlank();
        if (strip.isNull())
            strip = QImage(width, std::min(StripRows, bottom - top),
                           opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
        if (stripRows == strip.height()) flushStrip();
        if (stripRows == 0) stripTop = y;
        auto* out = reinterpret_cast<QRgb*>(strip.scanLine(stripRows++));
        if (!oneToOne) {
            for (int c : column) *out++ = colors[(row[c >> 3] >> (c & 7)) & 1];
            continue;
        }
        int x = from;
        // Whole bytes at a time; most of them are background only.
        for (; x < to && (x & 7) != 0; ++x) *out++ = colors[(row[x >> 3] >> (x & 7)) & 1];
        for (; x + 8 <= to; x += 8, out += 8) {
            const uchar byte = row[x >> 3];
            if (byte == 0) std::fill_n(out, 8, colors[0]);
            else for (int k = 0; k < 8; ++k) out[k] = colors[(byte >> k) & 1];
        }
        for (; x < to; ++x) *out++ = colors[(row[x >> 3] >> (x & 7)) & 1];
    }
    flushStrip();
    flushBlank();
}

void SurfaceView::SetAlpha(std::uint8_t alpha) {
    if (alpha == alpha_) return;
    alpha_ = alpha;
    update();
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

// The mouse's facts go to the core, which makes the clicks of them. While
// it handles one, the desktop's pointer is where the event was.
void SurfaceView::Report(void (Events::*handler)(std::int16_t, std::int16_t, ScreenPoint), const QMouseEvent& e) {
    const std::int16_t button = ButtonBits(e.button());
    if (!events_ || button == 0) return;
    const PointerOfEvent pointer(e.globalPosition().toPoint());
    (events_->*handler)(button, ModifierBits(e.modifiers()), ScreenPointOf(e.globalPosition()));
}

void SurfaceView::mousePressEvent(QMouseEvent* event) { Report(&Events::Form2_MouseDown, *event); }
void SurfaceView::mouseReleaseEvent(QMouseEvent* event) { Report(&Events::Form2_MouseUp, *event); }
void SurfaceView::mouseDoubleClickEvent(QMouseEvent* event) { Report(&Events::Form2_MouseDblClick, *event); }

void SurfaceView::mouseMoveEvent(QMouseEvent* event) {
    if (events_)
        events_->Form2_MouseMove(ButtonBits(event->buttons()), ModifierBits(event->modifiers()),
                                 ScreenPointOf(event->globalPosition()));
}

}  // namespace varnholt::qt
