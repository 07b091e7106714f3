// The glossary: each event of the desktop, by its control's name, and the
// role that handles it inside the core.
#include "panel/program.h"

#include "model/scale_entry.h"
#include "overlay/keyboard_placement.h"
#include "overlay/loupe.h"
#include "overlay/overlay_window.h"
#include "overlay/point_capture.h"
#include "panel/readout_copy.h"
#include "panel/start_up.h"
#include "panel/step_back.h"
#include "panel/unit_and_exit.h"

namespace varnholt {

void Program::Form1_Load() { StartUp(core_); }
void Program::Form1_Resize() {
    // Minimising hides the overlay, so the flag is cleared before RefreshLoupe runs below.
    if (core_.panel.window.State() == WindowState::Minimised) core_.state.PointerOverOverlay = false;
    PanelResized(core_);
    RefreshLoupe(core_);
}
void Program::Form1_Unload() { PanelClosed(core_); }
void Program::Form2_Click() {
    // The map move is asked first: a click it takes becomes neither a scale end nor a route point.
    if (!MapMoveClick(core_)) OverlayClicked(core_);
    RefreshLoupe(core_);
}
void Program::Form2_DblClick() {
    // During a map move a double click leaves the focus where it is.
    if (!MapMoving(core_)) OverlayDoubleClicked(core_);
}
void Program::Form2_MouseDown(std::int16_t Button, std::int16_t, ScreenPoint at) { clicks_.Pressed(core_, Button, at); }
void Program::Form2_MouseUp(std::int16_t Button, std::int16_t Shift, ScreenPoint at) {
    // A release the map move takes stops here and cannot become a click.
    if (MapMoveButton(core_, Button, Shift)) return;
    // A click is raised on the release, not on the press, and goes through the same handler as any
    // other Form2_Click.
    if (clicks_.Released(core_, Button, at)) Form2_Click();
}
void Program::Form2_MouseDblClick(std::int16_t Button, std::int16_t, ScreenPoint at) {
    if (clicks_.PressedAgain(core_, Button, at)) Form2_DblClick();
}
bool Program::Form2_QueryUnload() { return RefuseOverlayClose(core_); }
void Program::Command1_Click() {
    RunCommand(core_, Back);
    RefreshLoupe(core_);
}
void Program::Command2_Click() {
    RunCommand(core_, Clear);
    RefreshLoupe(core_);
}
void Program::Command3_Click() { Exit(core_); }
void Program::Command4_Click() { RunCommand(core_, Accumulate); }
void Program::Command5_Click() {
    RunCommand(core_, Reset);
    RefreshLoupe(core_);
}
void Program::Combo1_Click() { UnitChanged(core_); }
void Program::Text1_KeyPress(std::int16_t& KeyAscii) {
    KeyTyped(core_, KeyAscii);
    RefreshLoupe(core_);
}
void Program::Text1_GotFocus() { EntryFocused(core_); }
void Program::Form2_KeyDown(std::int16_t& KeyCode, std::int16_t Shift, bool Repeat) {
    // KeyCode is passed by reference along the chain, and a handler may set it to 0 to take the
    // key, as ReadoutCopyKey does. The order of the calls is therefore their priority.
    MapMoveKey(core_, KeyCode, Shift, Repeat);
    // Saved after the map move has had its turn but before the next two handlers, so the loupe
    // gets both the code they were given and what they left of it.
    const std::int16_t before = KeyCode;
    OverlayKeyPressed(core_, KeyCode, Shift, Repeat);
    ReadoutCopyKey(core_, core_.overlay.window, KeyCode, Shift, Repeat);
    LoupeKeyPressed(core_, before, KeyCode, Shift, Repeat);
}
// The readout and its unit offer the same menu; OfferCopy ignores buttons other than the right
// one.
void Program::Label2_MouseUp(std::int16_t Button, std::int16_t Shift) { OfferCopy(core_, Button, Shift); }
void Program::Label3_MouseUp(std::int16_t Button, std::int16_t Shift) { OfferCopy(core_, Button, Shift); }
void Program::Form1_KeyDown(std::int16_t& KeyCode, std::int16_t Shift, bool Repeat) {
    // Passing the panel here and the overlay in Form2_KeyDown makes the copy menu belong to the
    // window that had the key.
    ReadoutCopyKey(core_, core_.panel.window, KeyCode, Shift, Repeat);
}

void Program::Label5_Click() { ReturnFromMapMove(core_); }
// The arguments are dropped: the loupe is told only that the pointer moved, not where.
void Program::Form2_MouseMove(std::int16_t, std::int16_t, ScreenPoint) { LoupePointerMoved(core_); }
void Program::Form2_MouseLeave() { LoupePointerLeft(core_); }

}  // namespace varnholt
