#include "overlay/overlay_window.h"

#include "overlay/marks.h"
#include "panel/panel_layout.h"

namespace varnholt {

void SetUpOverlay(Core& core) {
    Window& Form2 = core.ui.overlay.Form2;
    Desktop& desktop = core.ui.desktop;
    const float screenWidth = desktop.ScreenWidth();
    Form2.Show();
    Form2.SetWidth(screenWidth - 500);
    Form2.SetHeight(desktop.ScreenHeight() - 2500);
    Form2.SetTop(OverlayTop);
    // Placed by the panel's width, not its own.
    Form2.SetLeft(screenWidth / 2 - core.ui.panel.Form1.Width() / 2);
    desktop.SetWindowLongW(Form2, GwlExStyle, WsExLayered);
    desktop.SetLayeredWindowAttributes(Form2, 0, 100, LwaAlpha);
    Label& label = core.ui.overlay.OverlayLabel1;
    label.SetWidth(Form2.Width() / TwipsPerPixel);
    label.SetLeft(0);
}

void PanelResized(Core& core) {
    Window& Form1 = core.ui.panel.Form1;
    Window& Form2 = core.ui.overlay.Form2;
    if (Form1.State() == WindowState::Minimised) {
        EraseAllMarks(core);
        Form2.SetVisible(false);
    }
    if (Form1.State() == WindowState::Normal) {
        LayOutControls(core);
        Form2.SetVisible(true);
        RedrawAllMarks(core);
    }
}

bool RefuseOverlayClose(Core&) { return true; }

}  // namespace varnholt
