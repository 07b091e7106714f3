// The two top-level windows. Each forwards its window events to the core.
#pragma once

#include <QImage>
#include <QWidget>

#include "platform/controls.h"
#include "platform/events.h"

namespace varnholt::qt {

// What both windows share: geometry of the outer frame in twips, showing,
// state, focus, and the translucency the two window-style calls ask for.
class TopLevel : public QWidget, public Window {
public:
    explicit TopLevel(Qt::WindowFlags flags);
    void Connect(Events& events) { events_ = &events; }

    float Left() const override;
    float Top() const override;
    float Width() const override;
    float Height() const override;
    void SetLeft(float twips) override;
    void SetTop(float twips) override;
    void SetWidth(float twips) override;
    void SetHeight(float twips) override;
    void Show() override { show(); }
    void SetVisible(bool visible) override { setVisible(visible); }
    bool Visible() const override { return isVisible(); }
    WindowState State() const override;
    void SetFocus() override { activateWindow(); }
    void Close() override { close(); }

    // The extended style as last written, and the alpha it allows.
    void SetExtendedStyle(std::int32_t style);
    void SetLayeredAlpha(std::uint8_t alpha);

protected:
    Events* events_ = nullptr;

private:
    std::int32_t extendedStyle_ = 0;
};

// Form1: fixed size, minimise and close but no maximise.
class PanelWindow final : public TopLevel {
public:
    PanelWindow();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool shown_ = false;
};

// The overlay's client area: the retained surface, and the clicks on it.
//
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

private:
    void Touch(const QRect& area);

    Events* events_ = nullptr;
    mutable QImage image_;
    Color fill_ = MarkColor;
    QRect dirty_;  // drawn since the last paint
    bool pressed_ = false;
};

// Form2: frameless, with a one-pixel frame of its own around the surface.
class OverlayWindow final : public TopLevel {
public:
    explicit OverlayWindow(QSize clientSize);
    SurfaceView& View() { return *view_; }
    // Unloading by the program is never asked about.
    void Close() override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    SurfaceView* view_;
    bool closingByProgram_ = false;
};

}  // namespace varnholt::qt
