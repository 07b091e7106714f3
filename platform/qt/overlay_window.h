// The overlay, Form2: frameless, with a one-pixel frame of its own around
// the surface.
#pragma once

#include "platform/qt/controls.h"
#include "platform/qt/surface.h"

namespace varnholt::qt {

class OverlayWindow final : public TopLevel {
public:
    explicit OverlayWindow(QSize clientSize);
    SurfaceView& View() { return *view_; }
    // Unloading by the program is never asked about.
    void Close() override;

protected:
    void ShowOpacity(std::uint8_t alpha) override;
    void AboutToMap() override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    SurfaceView* view_;
    // Translucent through its own pixels' alpha rather than the window
    // manager's window opacity.
    bool ownAlpha_ = false;
    std::uint8_t alpha_ = 255;
    bool closingByProgram_ = false;
};

}  // namespace varnholt::qt
