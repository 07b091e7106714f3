#include "panel/program.h"

#include "model/scale_entry.h"
#include "overlay/keyboard_placement.h"
#include "overlay/overlay_window.h"
#include "overlay/point_capture.h"
#include "panel/panel_window.h"
#include "panel/readout_copy.h"
#include "panel/step_back.h"

namespace varnholt {

void Program::Form1_Load() { varnholt::Form1_Load(core_); }
void Program::Form1_Resize() { PanelResized(core_); }
void Program::Form1_Unload() { varnholt::Form1_Unload(core_); }
void Program::Form2_Click() { varnholt::Form2_Click(core_); }
void Program::Form2_DblClick() { varnholt::Form2_DblClick(core_); }
bool Program::Form2_QueryUnload() { return RefuseOverlayClose(core_); }
void Program::Command1_Click() { varnholt::Command1_Click(core_); }
void Program::Command2_Click() { varnholt::Command2_Click(core_); }
void Program::Command3_Click() { varnholt::Command3_Click(core_); }
void Program::Command4_Click() { varnholt::Command4_Click(core_); }
void Program::Command5_Click() { varnholt::Command5_Click(core_); }
void Program::Combo1_Click() { varnholt::Combo1_Click(core_); }
void Program::Text1_KeyPress(std::int16_t& KeyAscii) { varnholt::Text1_KeyPress(core_, KeyAscii); }
void Program::Text1_GotFocus() { varnholt::Text1_GotFocus(core_); }
void Program::Form2_KeyDown(std::int16_t& KeyCode, std::int16_t Shift) { OverlayKeyDown(core_, KeyCode, Shift); }
void Program::Label2_MouseUp(std::int16_t Button, std::int16_t Shift) { ReadoutMouseUp(core_, Button, Shift); }
void Program::Label3_MouseUp(std::int16_t Button, std::int16_t Shift) { ReadoutMouseUp(core_, Button, Shift); }

}  // namespace varnholt
