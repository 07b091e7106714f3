#include "steps.h"

#include <commctrl.h>

#include <cstdlib>

namespace e2e {

Spots SetScale(Program& p, const std::wstring& text) {
    Spots s(p);
    p.Type(text, text);
    p.ClickPoint(s.s0);
    p.ExpectText(IdLabel5, ScalePrompt);
    p.ClickPoint(s.s1);
    p.ExpectText(IdLabel5, PointPrompt);
    p.ExpectOverlayPrompt(L"", false);
    return s;
}

void ClickRoute(Program& p, POINT at, const std::wstring& readout) {
    p.ClickPoint(at);
    p.ExpectText(IdLabel2, readout);
}

// The focus goes back from the entry box to the selector (the tab order
// puts it first), and an arrow key moves the selection, which raises the
// selection event at once. The mouse on the open list is left out: whether
// that list takes a click depends on timing inside the toolkit's drop-down,
// not on the program.
void SelectUnit(Program& p, int index) {
    p.FocusEntryBox();
    INPUT in[4]{};  // Shift+Tab
    for (INPUT& i : in) i.type = INPUT_KEYBOARD;
    in[0].ki.wVk = in[3].ki.wVk = VK_SHIFT;
    in[1].ki.wVk = in[2].ki.wVk = VK_TAB;
    in[2].ki.dwFlags = in[3].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(4, in, sizeof(INPUT));
    WaitUntil([&] { return p.Focus() == p.Control(IdCombo1); }, L"the focus in Combo1");
    const int now = int(SendMessageW(p.Control(IdCombo1), CB_GETCURSEL, 0, 0));
    Key(index > now ? VK_DOWN : VK_UP);
    WaitUntil([&] { return SendMessageW(p.Control(IdCombo1), CB_GETCURSEL, 0, 0) == index; },
              L"unit " + std::to_wstring(index) + L" selected");
}

void StartAgain(Program& p) {
    PROCESS_INFORMATION second = Program::Launch(p.Exe());
    bool showed = false;
    const ULONGLONG end = GetTickCount64() + TimeoutMs;
    DWORD waited = WAIT_TIMEOUT;
    while (waited == WAIT_TIMEOUT && GetTickCount64() < end) {
        for (const wchar_t* cls : {PanelClass, OverlayClass})
            for (HWND w : TopLevels(cls, second.dwProcessId)) showed |= IsWindowVisible(w) != FALSE;
        waited = WaitForSingleObject(second.hProcess, 5);
    }
    if (waited != WAIT_OBJECT_0) TerminateProcess(second.hProcess, 1);
    CloseHandle(second.hThread);
    CloseHandle(second.hProcess);
    Check(waited == WAIT_OBJECT_0, L"the second instance ends by itself");
    Check(!showed, L"the second instance shows no window");
    Check(TopLevels(PanelClass, 0).size() == 1 && TopLevels(OverlayClass, 0).size() == 1,
          L"one panel and one overlay");
}

void ToOverlay(const Program& p) {
    WaitUntil([&] { return GetForegroundWindow() == p.Overlay() && p.Focus() == p.Overlay(); },
              L"the overlay active with the keyboard focus");
}

// A press is repeated only after long enough that a slow machine has handled
// the first: a press handled twice would move or take twice.
void PressUntil(const Program& p, WORD vk, bool shift, const std::function<bool()>& done, const std::wstring& what) {
    for (int attempt = 0; attempt < 4; ++attempt) {
        ToOverlay(p);
        KeyWith(vk, shift);
        const ULONGLONG end = GetTickCount64() + 4000;
        while (GetTickCount64() < end) {
            if (done()) return;
            Sleep(5);
        }
    }
    throw Failure(L"timed out waiting for " + what);
}

POINT Pointer() {
    POINT now{};
    GetCursorPos(&now);
    return now;
}

// Ten at a time with Shift, then one at a time, each press seen to move it.
void WalkTo(const Program& p, POINT to) {
    for (;;) {
        const POINT now = Pointer();
        const LONG dx = to.x - now.x, dy = to.y - now.y;
        if (dx == 0 && dy == 0) return;
        const bool alongX = dx != 0;
        const LONG d = alongX ? dx : dy;
        const WORD key = WORD(alongX ? (d > 0 ? VK_RIGHT : VK_LEFT) : (d > 0 ? VK_DOWN : VK_UP));
        const bool shift = std::labs(d) >= 10;
        const LONG step = (d > 0 ? 1 : -1) * (shift ? 10 : 1);
        const POINT want = alongX ? POINT{now.x + step, now.y} : POINT{now.x, now.y + step};
        // Any move counts: the walk goes on from wherever the pointer is.
        PressUntil(p, key, shift, [&] { const POINT q = Pointer(); return q.x != now.x || q.y != now.y; },
                   L"the pointer to move towards " + Str(want) + L" on the way to " + Str(to));
    }
}

void TakeByKey(Program& p, POINT at, WORD key) {
    WalkTo(p, at);
    PressUntil(p, key, false, [&] {
        Grab g(at, 4);
        return g.Count(Red) >= 9;
    }, L"a marker at " + Str(at));
    p.ExpectMarker(at);
}

std::wstring ClipboardText() {
    std::wstring text = L"<no text>";
    if (!OpenClipboard(nullptr)) return L"<clipboard busy>";
    if (HANDLE h = GetClipboardData(CF_UNICODETEXT))
        if (const auto* w = static_cast<const wchar_t*>(GlobalLock(h))) {
            text = w;
            GlobalUnlock(h);
        }
    CloseClipboard();
    return text;
}

void ExpectClipboard(const std::wstring& want) {
    WaitUntil([&] { return ClipboardText() == want; }, L"the clipboard to hold " + Quote(want),
              [&] { return Quote(ClipboardText()); });
}

std::wstring ShownTip(const Program& p) {
    for (HWND w : TopLevels(TOOLTIPS_CLASSW, p.Pid()))
        if (IsWindowVisible(w)) return TextOf(w);
    return L"<none>";
}

// The tooltip learns of the pointer from the label's own mouse moves. A move
// lost on its way is made again, a second later; moves within the label do
// not restart the tooltip's delay.
std::wstring HoverReadout(Program& p, const std::function<bool(const std::wstring&)>& shown, const std::wstring& what) {
    WaitUntil([&] { return p.Capture() == nullptr; }, L"the mouse capture released");
    const POINT at = p.CentreOf(IdLabel2);
    SetCursorPos(at.x, at.y);
    POINT now{};
    WaitUntil([&] { GetCursorPos(&now); return now.x == at.x && now.y == at.y; }, L"the cursor at " + Str(at));
    ULONGLONG nextMove = 0;
    LONG step = 1;
    WaitUntil(
        [&] {
            if (GetTickCount64() >= nextMove) {
                INPUT in{};
                in.type = INPUT_MOUSE;
                in.mi.dx = step;
                in.mi.dwFlags = MOUSEEVENTF_MOVE;
                SendInput(1, &in, sizeof in);
                step = -step;
                nextMove = GetTickCount64() + 1000;
            }
            return shown(ShownTip(p));
        },
        what, [&] { return Quote(ShownTip(p)); });
    return ShownTip(p);
}

}  // namespace e2e
