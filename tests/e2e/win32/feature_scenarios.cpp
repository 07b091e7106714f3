// Beyond the design: keyboard placement, copying, the tooltip, the live
// region.
#include <windows.h>
#include <commctrl.h>
#include <psapi.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "registry.h"
#include "steps.h"

namespace e2e {
namespace {

// The mouse scenario "measure", placed from the keyboard: the same readouts.
void KeyboardPlacement(Program& p) {
    p.Type(L"7", L"7");
    // A click inside the visible prompt activates the overlay and takes no point.
    const POINT inPrompt = p.OnOverlay(400, 200);
    p.Click(inPrompt);
    ToOverlay(p);
    // Nor does Space there.
    ToOverlay(p);
    Key(VK_SPACE);
    const Spots s(p);
    TakeByKey(p, s.s0, VK_SPACE);
    p.ExpectNoMark(inPrompt);
    p.ExpectText(IdLabel5, ScalePrompt);
    TakeByKey(p, s.s1, VK_RETURN);
    p.ExpectText(IdLabel5, PointPrompt);
    p.ExpectOverlayPrompt(L"", false);
    const POINT r0 = p.OnOverlay(200, 320), r1 = Offset(r0, 60, 80), r2 = Offset(r1, 0, 33);
    TakeByKey(p, r0, VK_SPACE);
    p.ExpectText(IdLabel2, L"0");
    TakeByKey(p, r1, VK_RETURN);
    p.ExpectText(IdLabel2, L"3.5");
    p.ExpectEnabled(IdCommand4, true);
    TakeByKey(p, r2, VK_SPACE);
    p.ExpectText(IdLabel2, L"4.6");
    p.ExpectSegmentThrough(Mid(r1, r2));
    // Shift+Up stops on the client area's top row.
    WalkTo(p, {r2.x, p.OnOverlay(0, 2).y});
    PressUntil(p, VK_UP, true, [&] { return Pointer().y == p.OnOverlay(0, 0).y; }, L"the pointer on the top row");
    KeyWith(VK_UP, true);
    KeyWith(VK_UP, false);
    p.ExpectText(IdLabel2, L"4.6");
    Check(Pointer().y == p.OnOverlay(0, 0).y && Pointer().x == r2.x, L"the pointer kept on the top row");
}

bool MenuOpen(const Program& p) {
    for (HWND w : TopLevels(L"#32768", p.Pid()))
        if (IsWindowVisible(w)) return true;
    return false;
}

// Right-clicks a label, then works the menu with the keys.
void CopyWith(Program& p, int label, std::initializer_list<WORD> keys) {
    WaitUntil([&] { return p.Capture() == nullptr; }, L"the mouse capture released");
    const POINT at = p.CentreOf(label);
    SetCursorPos(at.x, at.y);
    POINT now{};
    WaitUntil([&] { GetCursorPos(&now); return now.x == at.x && now.y == at.y; }, L"the cursor at " + Str(at));
    SendMouseAt(MOUSEEVENTF_RIGHTDOWN, at);
    SendMouseAt(MOUSEEVENTF_RIGHTUP, at);
    WaitUntil([&] { return MenuOpen(p); }, L"the copy menu open");
    for (WORD k : keys) Key(k);
    WaitUntil([&] { return !MenuOpen(p); }, L"the copy menu closed");
}

// Copies through the menu until the clipboard holds `want`. Under Wine a key
// sent as the menu appears can reach it before its loop reads the keyboard;
// a lost arrow closes the menu with another choice or none, so the copy is
// made again from the start, which puts the same text on the clipboard.
void CopyUntil(Program& p, int label, std::initializer_list<WORD> keys, const std::wstring& want) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        CopyWith(p, label, keys);
        const ULONGLONG end = GetTickCount64() + 3000;
        while (GetTickCount64() < end) {
            if (ClipboardText() == want) return;
            Sleep(10);
        }
    }
    ExpectClipboard(want);
}

void CopyReadout(Program& p) {
    SetScale(p, L"7");
    const POINT r0 = p.OnOverlay(200, 320), r1 = Offset(r0, 60, 80);
    ClickRoute(p, r0, L"0");
    ClickRoute(p, r1, L"3.5");
    CopyUntil(p, IdLabel2, {VK_DOWN, VK_RETURN}, L"3.5");
    CopyUntil(p, IdLabel2, {VK_DOWN, VK_DOWN, VK_RETURN}, L"3.5 m");
    // Escape closes the menu and copies nothing.
    CopyWith(p, IdLabel3, {VK_DOWN, VK_ESCAPE});
    Check(ClipboardText() == L"3.5 m", L"the clipboard unchanged by Escape");
    SelectUnit(p, 1);
    p.ExpectText(IdLabel3, L"km");
    CopyUntil(p, IdLabel3, {VK_DOWN, VK_DOWN, VK_RETURN}, L"3.5 km");
    p.ExpectText(IdLabel2, L"3.5");
    p.ExpectMarker(r0);
    p.ExpectMarker(r1);
}

void HoverTooltip(Program& p) {
    SetScale(p, L"7");
    const POINT r0 = p.OnOverlay(200, 320), r1 = Offset(r0, 120, 0);
    ClickRoute(p, r0, L"0");
    ClickRoute(p, r1, L"4.2");
    // The bar and the route's one leg each good to a pixel: 1/200 + 1/120 =
    // 1.3%, of 4.2 m is 0.056 m.
    const std::wstring want = L"4.2 m\nスケール 200 px ・ 誤差 ±1.3% （±0.056 m）";
    Check(ShownTip(p) == L"<none>", L"no tooltip before the hover: " + Quote(ShownTip(p)));

    HoverReadout(p, [&](const std::wstring& tip) { return tip == want; }, L"the readout's tooltip " + Quote(want));

    // Off the label the tooltip goes.
    const POINT away = p.OnOverlay(500, 320);
    SetCursorPos(away.x, away.y);
    WaitUntil([&] { return ShownTip(p) == L"<none>"; }, L"the tooltip hidden", [&] { return Quote(ShownTip(p)); });
    p.ExpectText(IdLabel2, L"4.2");
}

// The live region's changed events, as a screen reader would receive them.
std::vector<HWND> liveEvents;

void CALLBACK OnWinEvent(HWINEVENTHOOK, DWORD, HWND hwnd, LONG object, LONG child, DWORD, DWORD) {
    if (object == OBJID_CLIENT && child == CHILDID_SELF) liveEvents.push_back(hwnd);
}

// Out-of-context events come through this thread's message queue.
void PumpUntil(const std::function<bool()>& ok, const std::wstring& what, const std::function<std::wstring()>& why) {
    WaitUntil(
        [&] {
            MSG msg;
            while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
            return ok();
        },
        what, why);
}

bool ProgramHasLoaded(const Program& p, const wchar_t* dll) {
    HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, p.Pid());
    Check(process != nullptr, L"the program's process opened");
    HMODULE modules[512];
    DWORD bytes = 0;
    bool found = false;
    if (EnumProcessModules(process, modules, sizeof modules, &bytes))
        for (DWORD i = 0; i < bytes / sizeof(HMODULE) && !found; ++i) {
            wchar_t name[MAX_PATH];
            found = GetModuleBaseNameW(process, modules[i], name, MAX_PATH) && _wcsicmp(name, dll) == 0;
        }
    CloseHandle(process);
    return found;
}

void LiveRegion(Program& p) {
    constexpr DWORD LiveRegionChanged = 0x8019;  // EVENT_OBJECT_LIVEREGIONCHANGED
    HWINEVENTHOOK hook = SetWinEventHook(LiveRegionChanged, LiveRegionChanged, nullptr, OnWinEvent, p.Pid(), 0,
                                         WINEVENT_OUTOFCONTEXT);
    Check(hook != nullptr, L"a WinEvent hook");
    const HWND label2 = p.Control(IdLabel2);
    auto count = [&] { return std::count(liveEvents.begin(), liveEvents.end(), label2); };
    auto seen = [&] { return std::to_wstring(liveEvents.size()) + L" events, " + std::to_wstring(count()) + L" of Label2"; };
    // Each real change is one event; a rewrite of the same text is none.
    const std::vector<std::pair<std::function<void()>, long>> steps = {
        {[&] { SetScale(p, L"1"); }, 0},
        {[&] { ClickRoute(p, p.OnOverlay(200, 320), L"0"); }, 0},
        {[&] { ClickRoute(p, p.OnOverlay(300, 320), L"0.5"); }, 1},
        {[&] { p.FocusEntryBox(); Key(VK_RETURN); }, 1},
        {[&] { ClickRoute(p, p.OnOverlay(300, 420), L"1"); }, 2},
        {[&] { p.Press(IdCommand1); p.ExpectText(IdLabel2, L"0.5"); }, 3},
        {[&] { p.Press(IdCommand5); p.ExpectText(IdLabel2, L"0"); }, 4},
    };
    for (const auto& [step, want] : steps) {
        step();
        PumpUntil([&] { return count() >= want; }, L"Label2's event " + std::to_wstring(want), seen);
        Check(count() == want, L"exactly " + std::to_wstring(want) + L" of Label2's events: " + seen());
    }
    // One more, so every event raised before it has arrived.
    SetScale(p, L"1");
    ClickRoute(p, p.OnOverlay(200, 320), L"0");
    ClickRoute(p, p.OnOverlay(300, 320), L"0.5");
    PumpUntil([&] { return count() >= 5; }, L"the last event", seen);
    Check(count() == 5 && liveEvents.size() == 5, L"only Label2's events, one per change: " + seen());
    UnhookWinEvent(hook);
    // The live setting waits on the label until something asks for its
    // accessible object, as a screen reader does on such an event; only then
    // does the program start the annotation service.
    Check(!ProgramHasLoaded(p, L"oleacc.dll"), L"no annotation service while nothing asked");
    DWORD_PTR answer = 0;
    SendMessageTimeoutW(label2, WM_GETOBJECT, 0, static_cast<LPARAM>(OBJID_CLIENT), SMTO_NORMAL, 5000, &answer);
    Check(ProgramHasLoaded(p, L"oleacc.dll"), L"the annotation service started when asked");
}

const Registration registered{
    {L"keyboard_placement", KeyboardPlacement},
    {L"copy_readout", CopyReadout},
    {L"hover_tooltip", HoverTooltip},
    {L"live_region", LiveRegion},
};

}  // namespace
}  // namespace e2e
