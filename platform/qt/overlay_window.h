// The overlay, Form2: frameless, with a one-pixel frame of its own around
// the surface.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/qt/controls.h"
#include "platform/qt/surface.h"

namespace varnholt::qt {

class OverlayWindow final : public TopLevel {
public:
    explicit OverlayWindow(QSize clientSize);
    // The window it belongs to, as an owned window on Windows: the window
    // manager raises the overlay with it and keeps it on its desktop.
    void SetOwner(QWidget& owner);
    SurfaceView& View() { return *view_; }
    // Unloading by the program is never asked about.
    void Close() override;

    // What the overlay needs from the X server, asked once as it is made.
    struct XServerFacts {
        bool alphaReachesScreen = false;
        std::uint32_t state = 0, skipTaskbar = 0, skipPager = 0, motifHints = 0;  // atoms; 0 is none
    };

protected:
    void ShowOpacity(std::uint8_t alpha) override;
    void AboutToMap() override;
    void MapAsked() override;
    void moveEvent(QMoveEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void SetTransientForOwner();

    SurfaceView* view_;
    XServerFacts x11_;
    // Translucent through its own pixels' alpha rather than the window
    // manager's window opacity.
    bool ownAlpha_ = false;
    std::uint8_t alpha_ = 255;
    bool closingByProgram_ = false;
    QWidget* owner_ = nullptr;
    // The place the overlay was last put back from.
    std::optional<QPoint> putBackFrom_;
};

}  // namespace varnholt::qt
