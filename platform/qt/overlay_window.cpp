#include "platform/qt/overlay_window.h"

#include <QCloseEvent>
#include <QResizeEvent>

namespace varnholt::qt {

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
