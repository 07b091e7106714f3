// Steps that more than one scenario takes: a scale and a route by the mouse,
// a unit from the keyboard, a second start, the pointer walked by the arrow
// keys, the clipboard.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "program.h"

namespace e2e {

// Where the scenarios click, in the overlay's client pixels: the scale above
// the overlay's prompt (which takes the clicks in its box while shown), the
// route below it.
struct Spots {
    POINT s0, s1;  // 200 pixels apart
    explicit Spots(const Program& p) : s0(p.OnOverlay(100, 60)), s1(p.OnOverlay(300, 60)) {}
};


// Types the scale text and clicks both ends of a 200-pixel scale bar.
Spots SetScale(Program& p, const std::wstring& text);
void ClickRoute(Program& p, POINT at, const std::wstring& readout);

// Picks a unit from the keyboard, as the selector's arrow keys do.
void SelectUnit(Program& p, int index);

// Starts the program again; it must end by itself without ever showing a
// window of its own, and leave one panel and one overlay.
void StartAgain(Program& p);

// Keys go where the user's last click left the activation: the overlay.
void ToOverlay(const Program& p);
// Presses a key on the overlay until `done` holds, each time bounded.
void PressUntil(const Program& p, WORD vk, bool shift, const std::function<bool()>& done, const std::wstring& what);
POINT Pointer();
// Moves the pointer with the arrow keys only.
void WalkTo(const Program& p, POINT to);
// Walks the pointer to `at` and takes a point there with `key`.
void TakeByKey(Program& p, POINT at, WORD key);

// The text of the program's tooltip on the screen, or "<none>": each label
// has a tooltip control of its own, a top-level of the program's process.
std::wstring ShownTip(const Program& p);
// Rests the pointer on the readout until its tooltip shows what `shown`
// accepts, and returns that text.
std::wstring HoverReadout(Program& p, const std::function<bool(const std::wstring&)>& shown, const std::wstring& what);

std::wstring ClipboardText();
void ExpectClipboard(const std::wstring& want);

}  // namespace e2e
