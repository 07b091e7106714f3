// Held keys, and the copy menu from the keyboard alone.
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "registry.h"
#include "steps.h"

namespace e2e {
namespace {

void HeldKeys(Program& p) {
    SetScale(p, L"7");
    const POINT r0 = p.OnOverlay(200, 320), end = Offset(r0, 30, 0);
    WalkTo(p, r0);
    ToOverlay(p);
    Hold(VK_SPACE, 29);
    p.ExpectMarker(r0);
    // The arrows keep repeating, after the held Space's repeats.
    ToOverlay(p);
    Hold(VK_RIGHT, 29);
    WaitUntil([&] { return Pointer().x == end.x && Pointer().y == end.y; }, L"the pointer at " + Str(end),
              [&] { return Str(Pointer()); });
    p.ExpectText(IdLabel2, L"0");
    p.ExpectEnabled(IdCommand4, false);
    ToOverlay(p);
    Hold(VK_RETURN, 29);
    // 30 px of a 200 px bar standing for 7 m: 1.05 m, cut to 1.0.
    p.ExpectText(IdLabel2, L"1.0");
    p.ExpectMarker(end);
    p.ExpectEnabled(IdCommand4, true);
    // One press of Back per point taken.
    p.Press(IdCommand1);
    p.ExpectText(IdLabel2, L"0");
    p.ExpectNoMark(end);
    p.ExpectMarker(r0);
    p.ExpectEnabled(IdCommand4, false);
}

// The copy menu's window on the screen, or none.
HWND ShownMenu(const Program& p) {
    for (HWND w : TopLevels(L"#32768", p.Pid()))
        if (IsWindowVisible(w)) return w;
    return nullptr;
}

void PutOnClipboard(const std::wstring& text) {
    WaitUntil([] { return OpenClipboard(nullptr) != FALSE; }, L"the clipboard free");
    EmptyClipboard();
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    memcpy(GlobalLock(h), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
    GlobalUnlock(h);
    SetClipboardData(CF_UNICODETEXT, h);
    CloseClipboard();
}

// Opens the copy menu with the keys `open`, sees it under the readout, and
// picks with `pick`, until the clipboard holds `want` (a key sent as the menu
// appears can be lost to it under Wine, as CopyUntil says).
void MenuByKeys(Program& p, std::initializer_list<WORD> open, std::initializer_list<WORD> pick,
                const std::wstring& want) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        Chord(open);
        WaitUntil([&] { return ShownMenu(p) != nullptr; }, L"the copy menu open");
        RECT menu{}, readout{};
        GetWindowRect(ShownMenu(p), &menu);
        GetWindowRect(p.Control(IdLabel2), &readout);
        Check(std::labs(menu.left - readout.left) <= 8 && std::labs(menu.top - readout.bottom) <= 8,
              L"the menu at " + Str({menu.left, menu.top}) + L", under the readout at " +
                  Str({readout.left, readout.bottom}));
        for (WORD k : pick) Key(k);
        WaitUntil([&] { return ShownMenu(p) == nullptr; }, L"the copy menu closed");
        const ULONGLONG end = GetTickCount64() + 3000;
        while (GetTickCount64() < end) {
            if (ClipboardText() == want) return;
            Sleep(10);
        }
    }
    ExpectClipboard(want);
}

void CopyByKeyboard(Program& p) {
    SetScale(p, L"7");
    const POINT r0 = p.OnOverlay(200, 320), r1 = Offset(r0, 60, 80);
    ClickRoute(p, r0, L"0");
    ClickRoute(p, r1, L"3.5");
    // On the overlay, active after the clicks; the menu leaves it so.
    ToOverlay(p);
    Chord({VK_CONTROL, 'C'});
    ExpectClipboard(L"3.5");
    ToOverlay(p);
    MenuByKeys(p, {VK_APPS}, {VK_DOWN, VK_DOWN, VK_RETURN}, L"3.5 m");
    ToOverlay(p);
    MenuByKeys(p, {VK_SHIFT, VK_F10}, {VK_DOWN, VK_RETURN}, L"3.5");

    // To the panel, as the desktop's window switching takes the user there,
    // then through every tab stop: each but the entry box copies the readout
    // by each key in turn; the entry box keeps its own keys.
    auto toPanel = [&] {
        if (GetForegroundWindow() != p.Panel()) SetForegroundWindow(p.Panel());
        WaitUntil([&] { return GetForegroundWindow() == p.Panel() && IsChild(p.Panel(), p.Focus()); },
                  L"the panel active with the focus on a control");
    };
    toPanel();
    const std::function<void()> ways[] = {
        [&] { MenuByKeys(p, {VK_APPS}, {VK_DOWN, VK_DOWN, VK_RETURN}, L"3.5 m"); },
        [&] { Chord({VK_CONTROL, 'C'}); ExpectClipboard(L"3.5"); },
        [&] { MenuByKeys(p, {VK_SHIFT, VK_F10}, {VK_DOWN, VK_DOWN, VK_RETURN}, L"3.5 m"); },
        [&] { Chord({VK_CONTROL, 'C'}); ExpectClipboard(L"3.5"); },
    };
    std::vector<int> seen;
    for (int step = 0; step < 12; ++step) {
        toPanel();
        const HWND focus = p.Focus();
        const int id = GetDlgCtrlID(focus);
        if (!seen.empty() && id == seen.front()) break;
        seen.push_back(id);
        if (id == IdText1) {
            PutOnClipboard(L"other");
            Chord({VK_CONTROL, 'C'});
        } else {
            ways[step % 4]();
        }
        Key(VK_TAB);
        WaitUntil([&] { return p.Focus() != focus; }, L"the focus to move on from control " + std::to_wstring(id));
        if (id == IdText1) Check(ClipboardText() == L"other", L"the clipboard kept by Ctrl+C in the entry box: " +
                                                                  Quote(ClipboardText()));
    }
    std::sort(seen.begin(), seen.end());
    Check(seen == std::vector<int>{IdText1, IdCombo1, IdCommand1, IdCommand2, IdCommand3, IdCommand4, IdCommand5},
          L"every tab stop visited");
    p.ExpectText(IdLabel2, L"3.5");
}

const Registration registered{
    {L"held_keys", HeldKeys},
    {L"copy_by_keyboard", CopyByKeyboard},
};

}  // namespace
}  // namespace e2e
