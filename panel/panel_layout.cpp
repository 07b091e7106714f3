/*
 * Computes where the panel's controls go, then applies it. LayOutPanel works on plain numbers: it
 * starts from the designed boxes, fits them to the client width, then to the client height.
 * LayOutControls feeds it the window's present sizes and moves the real controls; PlacePanel
 * settles the frame first and ends with that same call. Starting from the design each time keeps
 * the changes of repeated resizes from adding up.
 */
#include "panel/panel_layout.h"

#include <algorithm>

#include "design.h"

namespace varnholt {

namespace {

// Indexed by PanelControl's value, so the order here must match that enum.
constexpr const design::Box* Designed[PanelControlCount] = {
    &design::Label1.box, &design::Label2.box,   &design::Label3.box,   &design::Label4.box,
    &design::Label5.box, &design::Label6.box,   &design::Text1,        &design::Combo1,
    &design::Command1.box, &design::Command2.box, &design::Command3.box, &design::Command4.box,
    &design::Command5.box,
};

// Holds only while the buttons are the enum's last entries.
bool IsButton(std::size_t i) { return i >= static_cast<std::size_t>(PanelControl::Command1); }

// The prompt's box once it is narrowed: two lines of the panel font, about
// the readout's row.
constexpr float WrappedPromptTop = 270;
constexpr float WrappedPromptHeight = 600;

void FitWidth(PanelLayout& l, float panelWidth, float clientWidth, float container, float arrowExcess) {
    const float lacking = std::max(0.0f, container - clientWidth);
    // With room lacking, the clamp's upper bound would be negative, below its lower one, so that
    // case takes 0 directly.
    l.containerLeft = lacking > 0 ? 0 : std::clamp(panelWidth / 2 - container / 2, 0.0f, clientWidth - container);
    ControlBox& prompt = l.boxes[static_cast<std::size_t>(PanelControl::Label5)];
    ControlBox& combo = l.boxes[static_cast<std::size_t>(PanelControl::Combo1)];
    // The arrow's room first: on a screen too narrow for all, the right end
    // is cut, as without it.
    const float give = std::min(lacking + arrowExcess, prompt.width - MinPromptWidth);
    if (give <= 0) return;
    // With 1000 twips lacking and an arrow excess of 100, give is 1100: the drop-down goes from
    // 7080 to 5980 and widens by 100, while the buttons right of it move by 1000, which keeps
    // their gap to it.
    const float toArrow = std::min(arrowExcess, give);
    const float promptRight = prompt.left + prompt.width;
    const float comboLeft = combo.left;
    for (ControlBox& b : l.boxes) {
        if (b.left < promptRight) continue;
        // Those up to the drop-down also make its arrow's room.
        b.left -= b.left <= comboLeft ? give : give - toArrow;
    }
    combo.width += toArrow;
    prompt.width -= give;
    prompt.top = WrappedPromptTop;
    prompt.height = WrappedPromptHeight;
}

void FitHeight(PanelLayout& l, float clientHeight) {
    float bottom = 0;
    for (const ControlBox& b : l.boxes) bottom = std::max(bottom, b.top + b.height);
    if (clientHeight >= bottom) return;
    const float scale = clientHeight / bottom;
    for (std::size_t i = 0; i < l.boxes.size(); ++i) {
        ControlBox& b = l.boxes[i];
        b.top *= scale;
        if (IsButton(i)) b.height *= scale;
        // At a client height of 780 against a bottom of 975 the scale is 0.8: Label6 would start
        // at 576 and end at 831, so it is pulled up to 525.
        b.top = std::max(0.0f, std::min(b.top, clientHeight - b.height));
    }
}

}  // namespace

PanelLayout DesignLayout() {
    PanelLayout l{static_cast<float>(design::Picture1.left), {}};
    for (std::size_t i = 0; i < PanelControlCount; ++i) {
        const design::Box& b = *Designed[i];
        l.boxes[i] = {static_cast<float>(b.left), static_cast<float>(b.top), static_cast<float>(b.width),
                      static_cast<float>(b.height)};
    }
    return l;
}

PanelLayout LayOutPanel(float panelWidth, float clientWidth, float clientHeight, float containerWidth,
                        float arrowExcess) {
    PanelLayout l = DesignLayout();
    // Width first: it may replace the prompt's top and height, which the height step then has to
    // fit.
    FitWidth(l, panelWidth, clientWidth, containerWidth, arrowExcess);
    FitHeight(l, clientHeight);
    return l;
}

void PlacePanel(Core& core, float screenWidth) {
    PanelRoles& p = core.panel;
    Window& form = p.window;
    // A size change: the panel's resize handler runs from inside this call.
    form.SetWidth(screenWidth - 500);
    const float holdsContainer = p.container.Width() + (form.Width() - form.ScaleWidth());
    if (form.Width() < holdsContainer) form.SetWidth(std::min(screenWidth, holdsContainer));
    form.SetTop(500);
    form.SetLeft(screenWidth / 2 - form.Width() / 2);
    // Needs the top set above; the frame's bottom then lands exactly on the overlay's top.
    if (form.Top() + form.Height() > design::OverlayTop) form.SetHeight(design::OverlayTop - form.Top());

    LayOutControls(core);
}

void LayOutControls(Core& core) {
    PanelRoles& p = core.panel;
    const Window& form = p.window;
    const PanelLayout layout =
        LayOutPanel(form.Width(), form.ScaleWidth(), form.ScaleHeight(), p.container.Width(), p.unitChoice.ArrowExcess());
    p.container.SetLeft(layout.containerLeft);
    // Every control, also those as designed: a resize may bring one back.
    for (std::size_t i = 0; i < PanelControlCount; ++i) {
        const ControlBox& b = layout.boxes[i];
        p.container.Place(static_cast<PanelControl>(i), b.left, b.top, b.width, b.height);
    }
}

}  // namespace varnholt
