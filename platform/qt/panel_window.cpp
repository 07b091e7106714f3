#include "platform/qt/panel_window.h"

#include <QCloseEvent>
#include <QResizeEvent>

namespace varnholt::qt {

PanelWindow::PanelWindow()
    : TopLevel(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
               Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
               Qt::WindowCloseButtonHint) {
    // The readout is hovered right after the last click, with the overlay
    // still the active window: Qt would show tooltips only in the active one.
    setAttribute(Qt::WA_AlwaysShowToolTips);
}

// The resize notification comes when the panel is first shown, whenever its
// size changes, and when it is minimised or restored. A hidden widget gets
// no resize event until it is on screen, so a size the program sets before
// that (start-up's width) is told at once from here.
void PanelWindow::SetWidth(float twips) {
    const QSize before = size();
    TopLevel::SetWidth(twips);
    if (!isVisible() && size() != before) Resized();
}

void PanelWindow::SetHeight(float twips) {
    const QSize before = size();
    TopLevel::SetHeight(twips);
    if (!isVisible() && size() != before) Resized();
}

// The resize a widget is sent as it is first put on screen has no old size:
// the first show was the notification then.
void PanelWindow::resizeEvent(QResizeEvent* event) {
    TopLevel::resizeEvent(event);
    if (event->oldSize().isValid() && event->oldSize() != event->size()) Resized();
}

void PanelWindow::changeEvent(QEvent* event) {
    TopLevel::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) Resized();
}

void PanelWindow::closeEvent(QCloseEvent* event) {
    if (events_) events_->Form1_Unload();
    event->accept();
}

void PanelWindow::Resized() {
    if (events_) events_->Form1_Resize();
}

}  // namespace varnholt::qt
