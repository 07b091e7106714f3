// The panel, Form1: fixed size, minimise and close but no maximise.
#pragma once

#include "platform/qt/controls.h"

namespace varnholt::qt {

class PanelWindow final : public TopLevel {
public:
    PanelWindow();
    void SetWidth(float twips) override;
    void SetHeight(float twips) override;

protected:
    void FirstShown() override { Resized(); }
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Resized();
};

}  // namespace varnholt::qt
