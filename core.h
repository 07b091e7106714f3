// What every handler of the core reaches: the measurement and the desktop.
#pragma once

#include "model/measurement.h"
#include "platform/platform.h"

namespace varnholt {

// The controls by the role each plays in the rules: the one table between
// the design's names, which the backends build and the Events handlers
// carry, and the names the core speaks inside.
struct PanelRoles {
    explicit PanelRoles(const Panel& p)
        : window(p.Form1), container(p.Picture1), distanceCaption(p.Label1), readout(p.Label2), unit(p.Label3),
          scaleCaption(p.Label4), prompt(p.Label5), bankedMark(p.Label6), scaleEntry(p.Text1),
          unitChoice(p.Combo1), back(p.Command1), clear(p.Command2), exit(p.Command3), accumulate(p.Command4),
          reset(p.Command5) {}

    Window& window;
    Container& container;
    Label& distanceCaption;
    Label& readout;
    Label& unit;
    Label& scaleCaption;
    Label& prompt;
    Label& bankedMark;  // shows that the readout holds a banked total
    EntryBox& scaleEntry;
    DropDown& unitChoice;
    Button& back;
    Button& clear;
    Button& exit;
    Button& accumulate;
    Button& reset;
};

struct OverlayRoles {
    explicit OverlayRoles(const Overlay& o) : window(o.Form2), prompt(o.OverlayLabel1), surface(o.surface) {}

    Window& window;
    Label& prompt;
    Surface& surface;
};

struct MapMove;

struct Core {
    Core(Measurement& state, Platform& ui, MapMove* move = nullptr)
        : state(state), ui(ui), panel(ui.panel), overlay(ui.overlay), move(move) {}

    Measurement& state;
    Platform& ui;
    PanelRoles panel;
    OverlayRoles overlay;
    // Letting the map move beneath the overlay (overlay/map_move.h); null
    // where the program is run without it.
    MapMove* move;
};

}  // namespace varnholt
