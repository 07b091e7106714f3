#include "platform/qt/windows.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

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
    if ((style & WS_EX_LAYERED) == 0) setWindowOpacity(1.0);
}

void TopLevel::SetLayeredAlpha(std::uint8_t alpha) {
    if ((extendedStyle_ & WS_EX_LAYERED) != 0) setWindowOpacity(alpha / 255.0);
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

namespace {

// Centres and end points land on the pixel whose centre is nearest:
// x in [n - 0.5, n + 0.5) draws at n.
QPoint Pixel(OverlayPoint p) {
    return {static_cast<int>(std::floor(p.x + 0.5f)), static_cast<int>(std::floor(p.y + 0.5f))};
}

constexpr int StripRows = 32;

}  // namespace

SurfaceView::SurfaceView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void SurfaceView::Circle(OverlayPoint centre, float radius, Colour outline) {
    const QPoint c = Pixel(centre);
    const int r = static_cast<int>(std::lround(radius));
    {
        QPainter p(&image_);
        p.setPen(QPen(ToQColor(outline), 1));
        p.setBrush(ToQColor(fill_));
        // An aliased ellipse covers its rectangle's right and bottom edges too,
        // so this is 2r + 1 pixels across with c in the middle.
        p.drawEllipse(QRect(c.x() - r, c.y() - r, 2 * r, 2 * r));
    }
    dirty_ |= QRect(c.x() - r - 1, c.y() - r - 1, 2 * r + 3, 2 * r + 3);
    update(dirty_);
}

void SurfaceView::Line(OverlayPoint a, OverlayPoint b, Colour colour) {
    const QPoint pa = Pixel(a);
    const QPoint pb = Pixel(b);
    {
        QPainter p(&image_);
        p.setPen(QPen(ToQColor(colour), 1));
        p.drawLine(pa, pb);
    }
    dirty_ |= QRect(pa, pb).normalized().adjusted(-1, -1, 1, 1);
    update(dirty_);
}

void SurfaceView::paintEvent(QPaintEvent* event) {
    dirty_ = QRect();
    QPainter p(this);
    // Converted a strip at a time, so showing the surface never holds a
    // 32-bit copy of all of it.
    for (const QRect& r : event->region()) {
        const QRect area = r & image_.rect();
        for (int y = area.top(); y <= area.bottom(); y += StripRows) {
            const QRect strip(area.left(), y, area.width(), std::min(StripRows, area.bottom() - y + 1));
            p.drawImage(strip.topLeft(), image_.copy(strip).convertToFormat(QImage::Format_RGB32));
        }
    }
}

void SurfaceView::FitImage() {
    if (image_.size() == size()) return;
    if (image_.isNull()) {
        image_ = QImage(size(), QImage::Format_MonoLSB);
        image_.setColorTable({ToQColor(OverlayBackColor).rgb(), ToQColor(MarkColor).rgb()});
        image_.fill(0);
    } else {
        // Keeps what is drawn; new pixels are index 0, the background.
        image_ = image_.copy(QRect(QPoint(0, 0), size()));
    }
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
    view_->FitImage();
}

// Resize events of a hidden window wait for its show; the surface follows
// the window at once.
void OverlayWindow::resizeEvent(QResizeEvent* event) {
    TopLevel::resizeEvent(event);
    view_->setGeometry(rect().adjusted(1, 1, -1, -1));
    view_->FitImage();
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
