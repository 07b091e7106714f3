// Input as a user's devices send it, through SendInput.
#pragma once

#include <windows.h>

#include <initializer_list>
#include <string_view>

namespace e2e {

void SendMouse(DWORD flags);
// A left click where p is, once the X server has the pointer there.
void ClickAt(POINT p);
void Key(WORD vk);
void TypeUnicode(std::wstring_view text);
// A key pressed and released, with Shift held around it or not.
void KeyWith(WORD vk, bool shift);
// A key held down as a keyboard sends it: the press, then `repeats` more
// presses of the key that is down already, then the release.
void Hold(WORD vk, int repeats);
// Keys pressed together: down in order, up in the reverse order.
void Chord(std::initializer_list<WORD> keys);

}  // namespace e2e
