// The loupe: the screen around the pointer magnified beside it while a
// scale end is next, following the arrow keys pixel by pixel, shown and
// hidden as the measurement goes. Under Wine the overlay is not left out of
// the capture, so the loupe shows the screen as it looks: the overlay and
// its marks, whose pixels are the pattern it is checked against.
#include <windows.h>

#include <string>
#include <tuple>

#include "registry.h"
#include "steps.h"

namespace e2e {
namespace {

constexpr int Side = 160, Zoom = 8, Frame = 4, Span = 19, Gap = 24;
constexpr int Cell = Frame + (Span / 2) * Zoom;  // the marked pixel's cell

HWND LoupeOf(const Program& p) {
    for (HWND w : TopLevels(L"VarnholtLoupe", p.Pid()))
        if (IsWindowVisible(w)) return w;
    return nullptr;
}

void MovePointer(POINT at) {
    SetCursorPos(at.x, at.y);
    WaitUntil([&] { const POINT now = Pointer(); return now.x == at.x && now.y == at.y; },
              L"the pointer at " + Str(at), [] { return Str(Pointer()); });
}

void ExpectHidden(const Program& p, const std::wstring& why) {
    WaitUntil([&] { return LoupeOf(p) == nullptr; }, L"the loupe hidden: " + why);
}

// What differs between the loupe beside `at` and the screen around `at`:
// every cell (read clear of the crosshair) against its screen pixel, all of
// the marked cell, the crosshair and the frame. Empty when they agree.
std::wstring LoupeDiffers(const Program& p, POINT at) {
    HWND w = LoupeOf(p);
    if (w == nullptr) return L"no loupe shown";
    RECT r{};
    GetWindowRect(w, &r);
    if (r.left != at.x + Gap || r.top != at.y + Gap || r.right - r.left != Side || r.bottom - r.top != Side)
        return L"the loupe at " + Str({r.left, r.top}) + L", " + std::to_wstring(r.right - r.left) + L" wide";
    const Grab loupe({r.left + Side / 2, r.top + Side / 2}, Side / 2);
    const Grab screen(at, Span / 2);
    auto in = [&](int x, int y) { return loupe.At(r.left + x, r.top + y); };
    for (int j = 0; j < Span; ++j)
        for (int i = 0; i < Span; ++i) {
            const COLORREF want = screen.At(at.x - Span / 2 + i, at.y - Span / 2 + j);
            const COLORREF got = in(Frame + i * Zoom + 2, Frame + j * Zoom + 2);
            if (got != want) {
                std::wstring maps = L"cell " + Str({i - Span / 2, j - Span / 2}) + L" shows " + Hex(got) +
                                    L", the screen " + Hex(want) + L"; loupe | screen:";
                for (int y = 0; y < Span; ++y) {
                    maps += L"\n   ";
                    for (int x = 0; x < Span; ++x) maps += in(Frame + x * Zoom + 2, Frame + y * Zoom + 2) == Red ? L'R' : L'.';
                    maps += L" | ";
                    for (int x = 0; x < Span; ++x)
                        maps += screen.At(at.x - Span / 2 + x, at.y - Span / 2 + y) == Red ? L'R' : L'.';
                }
                wchar_t cls[64] = L"";
                GetClassNameW(WindowFromPoint({r.left + 40, r.top + 40}), cls, 64);
                return maps + L"\n   under the loupe's place: " + cls;
            }
        }
    const COLORREF marked = screen.At(at.x, at.y);
    for (int j = 0; j < Zoom; ++j)
        for (int i = 0; i < Zoom; ++i)
            if (in(Cell + i, Cell + j) != marked) return L"the marked cell not all " + Hex(marked);
    if (in(Cell - 1, Cell - 1) != Red || in(Cell + Zoom, Cell + Zoom) != Red) return L"no crosshair";
    if (in(0, 0) != 0 || in(1, 1) != OverlayBack) return L"no frame";
    return L"";
}

void ExpectLoupeAt(const Program& p, POINT at) {
    WaitUntil([&] { return LoupeDiffers(p, at).empty(); }, L"the loupe showing the pixels around " + Str(at),
              [&] { return LoupeDiffers(p, at); });
}

void Loupe(Program& p) {
    const Spots s(p);
    p.Type(L"200", L"200");
    MovePointer(s.s0);
    ExpectLoupeAt(p, s.s0);
    // Onto the panel, onto the prompt, and back.
    MovePointer(p.CentreOf(IdLabel2));
    ExpectHidden(p, L"the pointer on the panel");
    MovePointer(p.OnOverlay(300, 200));
    ExpectHidden(p, L"the prompt would take the click");
    MovePointer(s.s0);
    ExpectLoupeAt(p, s.s0);
    p.ClickPoint(s.s0);
    // The marker in the loupe, two pixels right of and one above its centre.
    MovePointer(Offset(s.s0, -2, 1));
    ExpectLoupeAt(p, Offset(s.s0, -2, 1));
    // The second end from the keyboard, the loupe following pixel by pixel.
    POINT here = Offset(s.s1, -2, 1);
    MovePointer(here);
    ExpectLoupeAt(p, here);
    for (auto [key, dx, dy] : {std::tuple{VK_RIGHT, 1, 0}, {VK_UP, 0, -1}, {VK_RIGHT, 1, 0}}) {
        here = Offset(here, dx, dy);
        PressUntil(p, WORD(key), false, [&] { const POINT now = Pointer(); return now.x == here.x && now.y == here.y; },
                   L"the pointer at " + Str(here));
        ExpectLoupeAt(p, here);
    }
    ToOverlay(p);
    Key(VK_SPACE);
    p.ExpectText(IdLabel5, PointPrompt);
    ExpectHidden(p, L"the second scale end taken");
    // The route: off; on with F2; off again. 100 pixels of a 200-pixel bar
    // of 200 m: both ends were the pixels the loupe marked.
    const POINT r0 = p.OnOverlay(200, 320), r1 = Offset(r0, 100, 0);
    MovePointer(r0);
    ToOverlay(p);
    Key(VK_F2);
    ExpectLoupeAt(p, r0);
    p.ClickPoint(r0);
    MovePointer(r1);
    ExpectLoupeAt(p, r1);
    ClickRoute(p, r1, L"100");
    ToOverlay(p);
    Key(VK_F2);
    ExpectHidden(p, L"F2 again");
    Key(VK_F2);
    MovePointer(Offset(r1, 0, 40));
    ExpectLoupeAt(p, Offset(r1, 0, 40));
    // Off every window of the program, below the overlay, moved as a mouse
    // moves it: only the pointer's hook sees that, in a later showing as in
    // the first.
    RECT overlay{};
    GetWindowRect(p.Overlay(), &overlay);
    const POINT below{r1.x, overlay.bottom + 2};
    SendMouseAt(0, below);
    WaitUntil([&] { const POINT now = Pointer(); return now.x == below.x && now.y == below.y; },
              L"the pointer at " + Str(below), [] { return Str(Pointer()); });
    ExpectHidden(p, L"the pointer below the overlay");
    MovePointer(Offset(r1, 0, 40));
    ExpectLoupeAt(p, Offset(r1, 0, 40));
    p.Minimise();
    ExpectHidden(p, L"the panel minimised");
}

const Registration registered{{L"loupe", Loupe}};

}  // namespace
}  // namespace e2e
