// A second start while the panel is minimised, and clicks made while the
// program is held up.
#include <windows.h>

#include <vector>

#include "registry.h"
#include "steps.h"

namespace e2e {
namespace {

// A second start while the panel is minimised: the running panel comes
// back in front with its overlay and its measurement.
void SecondStartShowsTheRunning(Program& p) {
    const Spots s = SetScale(p, L"1");
    const POINT r0 = p.OnOverlay(200, 320), r1 = Offset(r0, 100, 0);
    ClickRoute(p, r0, L"0");
    ClickRoute(p, r1, L"0.5");
    p.Minimise();
    WaitUntil([&] { return !IsWindowVisible(p.Overlay()); }, L"the overlay hidden");

    StartAgain(p);

    WaitUntil([&] { return !IsIconic(p.Panel()) && p.PanelColor() == PanelBlue; },
              L"the running panel restored and on the screen", [&] { return Hex(p.PanelColor()); });
    WaitUntil([&] { return IsWindowVisible(p.Overlay()) && !IsIconic(p.Overlay()); }, L"its overlay shown");
    // The panel or its overlay, which the restore shows after it.
    WaitUntil([&] { return GetForegroundWindow() == p.Panel() || GetForegroundWindow() == p.Overlay(); },
              L"the running program in front", [&] {
        wchar_t cls[64]{};
        GetClassNameW(GetForegroundWindow(), cls, 64);
        return std::wstring(L"foreground: ") + cls;
    });
    p.ExpectText(IdLabel2, L"0.5");
    for (POINT m : {s.s0, s.s1, r0, r1}) p.ExpectMarker(m);
    p.ExpectSegmentThrough(Mid(r0, r1));
    ClickRoute(p, Offset(r1, 0, 100), L"1");
}

// Clicks on distinct points made while the program is held up, as a loaded
// machine holds it: each is taken where it was made, not where the pointer
// is once the program gets to it.
void ClickBurst(Program& p) {
    SetScale(p, L"1");  // 200 pixels are 1 m
    std::vector<POINT> points;
    for (int i = 0; i < 21; ++i) points.push_back(p.OnOverlay(60 + 20 * i, 340));
    WaitUntil([&] { return p.Capture() == nullptr; }, L"the mouse capture released");
    {
        // Resumed at the end of the block, also when a check fails.
        struct Held {
            HANDLE thread;
            ~Held() {
                if (!thread) return;
                ResumeThread(thread);
                CloseHandle(thread);
            }
        } held{OpenThread(THREAD_SUSPEND_RESUME, FALSE, p.MainThread())};
        Check(held.thread != nullptr, L"the program's thread opened");
        Check(SuspendThread(held.thread) != static_cast<DWORD>(-1), L"the program held up");
        // Each press and release where the pointer is when it is sent.
        for (POINT at : points) {
            SetCursorPos(at.x, at.y);
            SendMouse(MOUSEEVENTF_LEFTDOWN);
            SendMouse(MOUSEEVENTF_LEFTUP);
        }
    }
    // 20 legs of 20 pixels: 400 pixels, 2 m.
    p.ExpectText(IdLabel2, L"2");
    for (POINT at : points) p.ExpectMarker(at);
}

const Registration registered{
    {L"second_start_restores_minimised", SecondStartShowsTheRunning},
    {L"clicks_while_busy", ClickBurst},
};

}  // namespace
}  // namespace e2e
