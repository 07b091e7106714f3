#include "input.h"

#include <vector>

#include "basics.h"
#include "screen.h"

namespace e2e {

// A device's button event carries its place. One sent alone takes the
// cursor's place at the moment Wine queues it, and an X event read in
// between (a window mapped or moved under a pointer that had not followed
// the last warp) can set that place back to where the X pointer was.
void SendMouseAt(DWORD flags, POINT at) {
    const LONG left = GetSystemMetrics(SM_XVIRTUALSCREEN), top = GetSystemMetrics(SM_YVIRTUALSCREEN);
    const LONG width = GetSystemMetrics(SM_CXVIRTUALSCREEN), height = GetSystemMetrics(SM_CYVIRTUALSCREEN);
    INPUT in{};
    in.type = INPUT_MOUSE;
    // Wine has answered 0 for the desktop's size (once, with a compositor
    // running); the event then takes the cursor's place.
    if (width <= 0 || height <= 0) {
        in.mi.dwFlags = flags;
        SendInput(1, &in, sizeof in);
        return;
    }
    // The smallest normalised value that maps back onto this pixel:
    // both Windows and Wine take left + value * width / 65536, rounded down.
    auto normal = [](LONG offset, LONG size) { return LONG((LONGLONG(offset) * 65536 + size - 1) / size); };
    in.mi.dx = normal(at.x - left, width);
    in.mi.dy = normal(at.y - top, height);
    in.mi.dwFlags = flags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_VIRTUALDESK;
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
    SendMouseAt(MOUSEEVENTF_LEFTDOWN, p);
    SendMouseAt(MOUSEEVENTF_LEFTUP, p);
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

// Wine keeps a key down only while the X server's keymap agrees: each
// KeymapNotify, which X sends after every pointer crossing (Wine's own warps
// make two), sets the keys X does not hold back to up. Keys sent through
// SendInput are never down in X, so a crossing read during a held key's
// repeats would turn the next repeat into a new press. The program reads
// the crossings of its own last pointer moves once it waits for input
// again; so, as a person leaves a moment between letting go of one key and
// holding the next, the key is held only once the foreground window's
// thread has answered and had that moment to read them.
namespace {

void LetCrossingsBeRead() {
    constexpr DWORD ReadMs = 150;
    if (HWND front = GetForegroundWindow())
        SendMessageTimeoutW(front, WM_NULL, 0, 0, SMTO_NORMAL, TimeoutMs, nullptr);
    Sleep(ReadMs);
}

}  // namespace

void Hold(WORD vk, int repeats) {
    LetCrossingsBeRead();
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
