// The loupe's window and its screen capture on the Qt desktop.
#pragma once

#include <QImage>
#include <QWidget>

#include "platform/events.h"
#include "platform/loupe_api.h"

namespace varnholt::qt {

class LoupeWindow final : public QWidget, public Loupe {
public:
    // Kept above `overlay` (its transient parent), never above everything.
    explicit LoupeWindow(QWidget& overlay);

    void Capture(ScreenImage& image) override;
    void Show(ScreenPoint place, const ScreenImage& picture) override;
    void Hide() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget& overlay_;
    QImage picture_;
};

// Whether the screen as it looks can be read: on an X server of its own, not
// under a Wayland compositor, whose Xwayland holds only X clients' windows
// (and whose surfaces take no notice of an X window's input shape).
bool LoupeCanReadScreen();

// The pointer leaving the overlay's window reaches the core's handler.
void ReportOverlayLeave(QWidget& overlay, Events& events);

}  // namespace varnholt::qt
