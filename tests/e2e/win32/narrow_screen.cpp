// The panel on a screen narrower than its row of controls.
#include <windows.h>

#include <algorithm>
#include <string>

#include "registry.h"
#include "steps.h"

namespace e2e {
namespace {

// The controls that lie, even in part, outside the panel's client area, the
// screen, or where the overlay begins.
std::wstring ControlsOutside(const Program& p) {
    RECT client{}, overlay{};
    GetClientRect(p.Panel(), &client);
    MapWindowPoints(p.Panel(), HWND_DESKTOP, reinterpret_cast<POINT*>(&client), 2);
    GetWindowRect(p.Overlay(), &overlay);
    const LONG right = std::min<LONG>(client.right, GetSystemMetrics(SM_CXSCREEN));
    const LONG bottom = std::min(client.bottom, overlay.top);
    std::wstring out;
    for (int id : {IdLabel1, IdLabel2, IdLabel3, IdLabel4, IdLabel5, IdText1, IdCombo1, IdCommand1, IdCommand2,
                   IdCommand3, IdCommand4, IdCommand5}) {
        RECT r{};
        GetWindowRect(p.Control(id), &r);
        if (r.left < std::max<LONG>(client.left, 0) || r.top < client.top || r.right > right || r.bottom > bottom)
            out += L" " + Quote(TextOf(p.Control(id))) + L" at " + Str({r.left, r.top}) + L"-" +
                   Str({r.right, r.bottom});
    }
    return out;
}

// On a screen narrower than the designed row of controls (or at a DPI whose
// title bar is taller than designed) every control lies inside the panel,
// on the screen and above the overlay, and a readout of every digit shows.
void NarrowScreen(Program& p) {
    Log(L"screen " + std::to_wstring(GetSystemMetrics(SM_CXSCREEN)) + L" x " +
        std::to_wstring(GetSystemMetrics(SM_CYSCREEN)));
    WaitUntil([&] { return ControlsOutside(p).empty(); }, L"every control inside the panel",
              [&] { return ControlsOutside(p); });
    // Both 200 pixels long: the readout is the scale's length.
    SetScale(p, L"617283.5");
    ClickRoute(p, p.OnOverlay(100, 120), L"0");
    ClickRoute(p, p.OnOverlay(300, 120), L"617283.5");
    Check(ControlsOutside(p).empty(), L"every control inside the panel with the readout:" + ControlsOutside(p));
}

const Registration registered{
    {L"narrow_screen", NarrowScreen},
};

}  // namespace
}  // namespace e2e
