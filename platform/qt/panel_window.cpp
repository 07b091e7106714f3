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
    ReportFacts();  // where the filter starts from
}

// A hidden widget gets no resize event until it is on screen, so a size the
// program sets before that (start-up's width) is reported from here.
void PanelWindow::SetWidth(float twips) {
    TopLevel::SetWidth(twips);
    ReportFacts();
}

void PanelWindow::SetHeight(float twips) {
    TopLevel::SetHeight(twips);
    ReportFacts();
}

void PanelWindow::resizeEvent(QResizeEvent* event) {
    TopLevel::resizeEvent(event);
    ReportFacts();
}

void PanelWindow::changeEvent(QEvent* event) {
    TopLevel::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) ReportFacts();
}

void PanelWindow::closeEvent(QCloseEvent* event) {
    if (events_) events_->Form1_Unload();
    event->accept();
}

void PanelWindow::ReportFacts() {
    if (resize_.Notifies({Visible(), width(), height(), State()}) && events_) events_->Form1_Resize();
}

}  // namespace varnholt::qt
