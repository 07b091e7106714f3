// The designed journeys beyond the shared table (journeys.cpp): start-up,
// each window's first place, the overlay minimised on its own, and the
// measurement left on the screen for a picture.
#include <windows.h>

#include <cmath>
#include <map>
#include <string>

#include "registry.h"
#include "steps.h"

namespace e2e {
namespace {

void Startup(Program& p) {
    p.ExpectText(IdLabel2, L"0");
    p.ExpectText(IdLabel5, ScalePrompt);
    p.ExpectOverlayPrompt(ScalePrompt, true);
    WaitUntil([&] { return p.Focus() == p.Control(IdText1); }, L"the focus in Text1");
    const std::map<int, std::wstring> captions = {
        {IdLabel1, L"距離"}, {IdLabel4, L"スケール"}, {IdLabel6, L"積算"}, {IdCombo1, L"ｍ"},
        {IdCommand1, L"戻る"}, {IdCommand2, L"クリア"}, {IdCommand3, L"終了"}, {IdCommand4, L"積算"},
        {IdCommand5, L"リセット"}, {IdText1, L""}};
    for (auto& [id, text] : captions) p.ExpectText(id, text);
    Check(SendMessageW(p.Control(IdCombo1), CB_GETCOUNT, 0, 0) == 2, L"Combo1 holds two units");
    p.ExpectVisible(IdLabel6, false);
    p.ExpectEnabled(IdCommand4, false);
    for (int id : {IdCommand1, IdCommand2, IdCommand3, IdCommand5, IdText1, IdCombo1}) p.ExpectEnabled(id, true);

    const LONG style = GetWindowLongW(p.Panel(), GWL_STYLE);
    Check((style & WS_MINIMIZEBOX) && !(style & WS_MAXIMIZEBOX) && !(style & WS_THICKFRAME),
          L"the panel minimises, neither maximises nor resizes");
    Check(GetWindowLongW(p.Overlay(), GWL_EXSTYLE) & WS_EX_LAYERED, L"the overlay layered");
    COLORREF key = 0;
    BYTE alpha = 0;
    DWORD flags = 0;
    Check(GetLayeredWindowAttributes(p.Overlay(), &key, &alpha, &flags) && alpha == 100 && flags == LWA_ALPHA,
          L"the overlay at alpha 100 (alpha " + std::to_wstring(alpha) + L", flags " + std::to_wstring(flags) + L")");

    // Without a compositor the screen shows the windows' own colors.
    RECT pic;
    GetWindowRect(p.Control(IdPicture1), &pic);
    p.ExpectPixel({pic.left + 3, pic.top + 3}, PanelBlue);
    p.ExpectPixel(p.OnOverlay(5, 5), OverlayBack);
    p.ExpectEntryBoxColor(GetSysColor(COLOR_WINDOW));

    // The panel above the overlay, both with the same left edge.
    RECT panel, overlay;
    GetWindowRect(p.Panel(), &panel);
    GetWindowRect(p.Overlay(), &overlay);
    Log(L"panel frame " + Str({panel.left, panel.top}) + L"-" + Str({panel.right, panel.bottom}) + L", overlay frame " +
        Str({overlay.left, overlay.top}) + L"-" + Str({overlay.right, overlay.bottom}));
    // Both as wide as the screen less 500 twips, centred; the panel 500 twips
    // from the top, the overlay 1970 twips, as high as the screen less 2500.
    const double sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
    auto about = [](double pixels, double twips) { return std::fabs(pixels - twips / 15) <= 1.0; };
    for (const RECT& r : {panel, overlay}) {
        Check(about(r.right - r.left, sw * 15 - 500), L"a window as wide as the screen less 500 twips");
        Check(about(r.left, 250), L"a window centred on the screen");
    }
    Check(about(panel.top, 500) && about(overlay.top, 1970), L"the panel and the overlay at their heights");
    Check(about(overlay.bottom - overlay.top, sh * 15 - 2500), L"the overlay as high as the screen less 2500 twips");
    Check(panel.bottom <= overlay.top, L"the panel above the overlay");
}

// The overlay belongs to the panel (no window-list entry of its own, not
// kept above other windows); minimised on its own, it comes back in the
// normal state, marks and all, when the panel's restore shows it.
void OverlayMinimised(Program& p) {
    Check(GetWindow(p.Overlay(), GW_OWNER) == p.Panel(), L"the overlay owned by the panel");
    const LONG ex = GetWindowLongW(p.Overlay(), GWL_EXSTYLE);
    Check(!(ex & WS_EX_TOPMOST) && !(ex & WS_EX_APPWINDOW), L"the overlay neither topmost nor an app window");
    const Spots s = SetScale(p, L"1");
    const POINT r0 = p.OnOverlay(200, 320), r1 = Offset(r0, 100, 0);
    ClickRoute(p, r0, L"0");
    ClickRoute(p, r1, L"0.5");
    auto where = [&](const wchar_t* when) {
        RECT r;
        GetWindowRect(p.Overlay(), &r);
        Log(std::wstring(when) + L": overlay at " + Str({r.left, r.top}) + (IsIconic(p.Overlay()) ? L" iconic" : L"") +
            (IsWindowVisible(p.Overlay()) ? L" visible" : L" hidden"));
    };
    where(L"before");
    ShowWindow(p.Overlay(), SW_MINIMIZE);
    WaitUntil([&] { return IsIconic(p.Overlay()) != FALSE; }, L"the overlay minimised on its own");
    where(L"minimised");
    p.Minimise();
    WaitUntil([&] { return !IsWindowVisible(p.Overlay()); }, L"the overlay hidden");
    where(L"panel minimised");
    p.Restore();
    WaitUntil([&] { return IsWindowVisible(p.Overlay()) && !IsIconic(p.Overlay()); },
              L"the overlay shown in the normal state");
    where(L"restored");
    for (POINT m : {s.s0, s.s1, r0, r1}) p.ExpectMarker(m);
    p.ExpectSegmentThrough(Mid(r0, r1));
    ClickRoute(p, Offset(r1, 0, 100), L"1");
}

// Leaves the program running with a measurement on screen, for a screenshot.
void Pose(Program& p) {
    SetScale(p, L"250");
    const POINT r0 = p.OnOverlay(200, 320), r1 = Offset(r0, 120, 90), r2 = Offset(r1, 150, -40);
    ClickRoute(p, r0, L"0");
    ClickRoute(p, r1, L"187.5");
    ClickRoute(p, r2, L"381.5");
}

// Leaves the program running after start-up, and names the overlay's X
// window, for the caller to read the X server's record of its mapping.
void StartUpInPlace(Program& p) {
    Startup(p);
    const auto x = reinterpret_cast<UINT_PTR>(GetPropW(p.Overlay(), L"__wine_x11_whole_window"));
    Check(x != 0, L"the overlay's X window known");
    RECT r;
    GetWindowRect(p.Overlay(), &r);
    wchar_t b[160];
    swprintf(b, 160, L"overlay: X window 0x%llx at %ld %ld %ld %ld", static_cast<unsigned long long>(x), r.left,
             r.top, r.right - r.left, r.bottom - r.top);
    Log(b);
}

const Registration registered{
    {L"startup", Startup},
    {L"start_up_in_place", StartUpInPlace},
    {L"overlay_minimised", OverlayMinimised},
    {L"pose", Pose},
};

}  // namespace
}  // namespace e2e
