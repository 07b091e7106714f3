#include "input.h"

#include <vector>

#include "basics.h"
#include "screen.h"

namespace e2e {

void SendMouse(DWORD flags) {
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = flags;
    SendInput(1, &in, sizeof in);
}

// The program reads the cursor where the click lands. Wine answers
// GetCursorPos from its own record for 100 ms after a SetCursorPos, and from
// the X server's pointer after that; and it leaves the X pointer where it
// was when another client holds a pointer grab at that moment (the window
// manager, busy on a loaded machine). A program that takes longer than
// that to handle the click reads the X pointer, so the pointer must be
// there: set, and once Wine's record is old enough to be read back from the
// X server, check, and set again if the warp did not take.
void ClickAt(POINT p) {
    constexpr ULONGLONG RecordMs = 150;
    POINT now{};
    const ULONGLONG end = GetTickCount64() + TimeoutMs;
    for (;;) {
        SetCursorPos(p.x, p.y);
        const ULONGLONG set = GetTickCount64();
        while (GetTickCount64() - set <= RecordMs) Sleep(10);
        GetCursorPos(&now);
        if (now.x == p.x && now.y == p.y) break;
        if (GetTickCount64() > end)
            throw Failure(L"timed out waiting for the X pointer at " + Str(p) + L": it is at " + Str(now));
    }
    SendMouse(MOUSEEVENTF_LEFTDOWN);
    SendMouse(MOUSEEVENTF_LEFTUP);
}

void Key(WORD vk) {
    INPUT in[2]{};
    in[0].type = in[1].type = INPUT_KEYBOARD;
    in[0].ki.wVk = in[1].ki.wVk = vk;
    in[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, in, sizeof(INPUT));
}

void TypeUnicode(std::wstring_view text) {
    for (wchar_t c : text) {
        INPUT in[2]{};
        in[0].type = in[1].type = INPUT_KEYBOARD;
        in[0].ki.wScan = in[1].ki.wScan = c;
        in[0].ki.dwFlags = KEYEVENTF_UNICODE;
        in[1].ki.dwFlags = KEYEVENTF_UNICODE | KEYEVENTF_KEYUP;
        SendInput(2, in, sizeof(INPUT));
    }
}

void KeyWith(WORD vk, bool shift) {
    std::vector<INPUT> in;
    auto push = [&](WORD k, DWORD flags) {
        INPUT i{};
        i.type = INPUT_KEYBOARD;
        i.ki.wVk = k;
        i.ki.dwFlags = flags;
        in.push_back(i);
    };
    // The arrows of the cursor block, not the number pad's.
    const DWORD ext = vk >= VK_PRIOR && vk <= VK_DOWN ? KEYEVENTF_EXTENDEDKEY : 0;
    if (shift) push(VK_SHIFT, 0);
    push(vk, ext);
    push(vk, ext | KEYEVENTF_KEYUP);
    if (shift) push(VK_SHIFT, KEYEVENTF_KEYUP);
    SendInput(UINT(in.size()), in.data(), sizeof(INPUT));
}

namespace {

void PushKey(std::vector<INPUT>& in, WORD vk, DWORD flags) {
    INPUT i{};
    i.type = INPUT_KEYBOARD;
    i.ki.wVk = vk;
    // The arrows of the cursor block, not the number pad's.
    i.ki.dwFlags = flags | (vk >= VK_PRIOR && vk <= VK_DOWN ? KEYEVENTF_EXTENDEDKEY : 0);
    in.push_back(i);
}

}  // namespace

void Hold(WORD vk, int repeats) {
    std::vector<INPUT> in;
    for (int i = 0; i <= repeats; ++i) PushKey(in, vk, 0);
    PushKey(in, vk, KEYEVENTF_KEYUP);
    SendInput(UINT(in.size()), in.data(), sizeof(INPUT));
}

void Chord(std::initializer_list<WORD> keys) {
    std::vector<INPUT> in;
    for (WORD k : keys) PushKey(in, k, 0);
    for (auto k = std::rbegin(keys); k != std::rend(keys); ++k) PushKey(in, *k, KEYEVENTF_KEYUP);
    SendInput(UINT(in.size()), in.data(), sizeof(INPUT));
}

}  // namespace e2e
