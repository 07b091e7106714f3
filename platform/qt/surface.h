// The overlay's client area: the retained surface, and the mouse over it.
#pragma once

#include <QImage>
#include <QWidget>

#include "platform/control_api.h"
#include "platform/events.h"

namespace varnholt::qt {

// The surface only ever holds the overlay's background and the marks, so it
// is one bit a pixel with those two colors in its color table: both come
// back exact, and the full-screen surface costs a thirty-second of a
// 32-bit one. A color outside the table draws as the nearer of the two.
class SurfaceView final : public QWidget, public Surface {
public:
    explicit SurfaceView(QWidget* parent);
    void Connect(Events& events) { events_ = &events; }
    const QImage& Image() const {
        FitImage();
        return image_;
    }
    // Sizes the surface to the view, keeping what is drawn. Resizes only
    // mark it due, so the sizes start-up passes through allocate nothing.
    void FitImage() const;

    // On a window that draws its own translucency: every pixel shown at
    // this alpha. The surface's own pixels stay opaque.
    void SetAlpha(std::uint8_t alpha);

    Color FillColor() const override { return fill_; }
    void SetFillColor(Color color) override { fill_ = color; }
    void Circle(OverlayPoint centre, float radius, Color outline) override;
    void Line(OverlayPoint a, OverlayPoint b, Color color) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void Touch(const QRect& area);
    void Report(void (Events::*handler)(std::int16_t, std::int16_t, ScreenPoint), const QMouseEvent& e);

    Events* events_ = nullptr;
    mutable QImage image_;
    Color fill_ = MarkColor;
    QRect dirty_;  // drawn since the last paint
    std::uint8_t alpha_ = 255;
};

}  // namespace varnholt::qt
