// The panel, Form1: fixed size, minimise and close but no maximise.
#pragma once

#include "panel/resize_filter.h"
#include "platform/qt/controls.h"

namespace varnholt::qt {

class PanelWindow final : public TopLevel {
public:
    PanelWindow();
    void SetWidth(float twips) override;
    void SetHeight(float twips) override;

protected:
    void FirstShown() override { ReportFacts(); }
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The window's facts to the core's filter, which decides whether they
    // make a resize notification.
    void ReportFacts();
    ResizeFilter resize_;
};

}  // namespace varnholt::qt
