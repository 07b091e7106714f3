/*
 * Gives the overlay its size, place and translucency at start-up, then hides or shows it with the
 * panel. SetUpOverlay reads the panel's width, so the panel must have its size first.
 */
#include "overlay/overlay_window.h"

#include "design.h"
#include "overlay/marks.h"
#include "panel/panel_layout.h"

namespace varnholt {

void SetUpOverlay(Core& core) {
    Window& overlay = core.overlay.window;
    Desktop& desktop = core.ui.desktop;
    const float screenWidth = desktop.ScreenWidth();
    overlay.Show();
    overlay.SetWidth(screenWidth - 500);
    overlay.SetHeight(desktop.ScreenHeight() - 2500);
    overlay.SetTop(design::OverlayTop);
    // Placed by the panel's width, not its own.
    overlay.SetLeft(screenWidth / 2 - core.panel.window.Width() / 2);
    desktop.SetWindowLongW(overlay, GwlExStyle, WsExLayered);
    desktop.SetLayeredWindowAttributes(overlay, 0, 100, LwaAlpha);
    Label& prompt = core.overlay.prompt;
    // The overlay's width is in twips and the prompt's in pixels, hence the division.
    prompt.SetWidth(overlay.Width() / TwipsPerPixel);
    prompt.SetLeft(0);
}

void PanelResized(Core& core) {
    Window& panel = core.panel.window;
    Window& overlay = core.overlay.window;
    if (panel.State() == WindowState::Minimised) {
        EraseAllMarks(core);
        overlay.SetVisible(false);
    }
    if (panel.State() == WindowState::Normal) {
        LayOutControls(core);
        overlay.SetVisible(true);
        // Minimising erased the marks, so showing the window alone would bring back an overlay
        // without them.
        RedrawAllMarks(core);
    }
}

bool RefuseOverlayClose(Core&) { return true; }

}  // namespace varnholt
