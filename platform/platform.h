// The controls of the two windows, by the names the core uses. A backend
// builds its real controls and hands the core these references.
#pragma once

#include "platform/control_api.h"
#include "platform/loupe_api.h"

namespace varnholt {

struct Panel {
    Window& Form1;
    Container& Picture1;
    Label& Label1;  // "距離"
    Label& Label2;  // the readout
    Label& Label3;  // the readout's unit
    Label& Label4;  // "スケール"
    Label& Label5;  // the prompt line
    Label& Label6;  // the banked-total indicator
    EntryBox& Text1;
    DropDown& Combo1;
    Button& Command1;  // Back
    Button& Command2;  // Clear
    Button& Command3;  // Exit
    Button& Command4;  // Accumulate
    Button& Command5;  // Reset
};

struct Overlay {
    Window& Form2;
    Label& OverlayLabel1;  // the overlay's prompt, its Label1: named apart from the panel's
    Surface& surface;
};

struct Platform {
    Panel panel;
    Overlay overlay;
    Desktop& desktop;
    Loupe* loupe = nullptr;
};

}  // namespace varnholt
