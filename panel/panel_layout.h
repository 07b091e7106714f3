// The panel's controls in the room the screen leaves them: the panel holds
// the whole container where the screen is wide enough for it, and the panel
// ends above the overlay whatever height the desktop gives its title bar.
#pragma once

#include <array>

#include "core.h"

namespace varnholt {

struct ControlBox {
    float left, top, width, height;
    friend bool operator==(const ControlBox&, const ControlBox&) = default;
};

inline constexpr std::size_t PanelControlCount = 13;

struct PanelLayout {
    float containerLeft;  // in the panel's client area
    std::array<ControlBox, PanelControlCount> boxes;  // by PanelControl, in the container

    const ControlBox& Of(PanelControl c) const { return boxes[static_cast<std::size_t>(c)]; }
};

// Every control as designed.
PanelLayout DesignLayout();

// The layout for a panel of this outer width and client area, a container
// of this width, and a drop-down whose arrow is this much wider than
// designed (twips). Where the client area is narrower than the container,
// the container starts at its left edge, so the readout and its unit always
// show. The prompt line gives room, narrowing to two lines down to
// MinPromptWidth: first to the drop-down, which widens by its arrow's
// excess so that its text keeps the designed room, then to the controls
// right of it, which move left as far as the screen needs; what still does
// not fit is cut at the right. Where the client area is lower than the controls, they move up in
// proportion and the buttons give up height; the other controls keep theirs,
// which their text needs.
PanelLayout LayOutPanel(float panelWidth, float clientWidth, float clientHeight, float containerWidth,
                        float arrowExcess);

inline constexpr float MinPromptWidth = 1500;

// Start-up's placing of the panel on a screen of this width: the designed
// width, widened up to the screen's when that is what holds the container;
// then the top, the left and, lowered where the frame would reach the
// overlay, the height; last the container and its controls.
void PlacePanel(Core& core, float screenWidth);

// The container and its controls laid out in the panel's client area as it
// is now; again on each resize, since a desktop may learn the frame's size
// only once the panel is on the screen.
void LayOutControls(Core& core);

}  // namespace varnholt
