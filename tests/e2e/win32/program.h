// The program under test, seen from outside: its windows and controls by
// their ids, their texts and states, and the waits for what it shows.
#pragma once

#include <windows.h>

#include <cmath>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "basics.h"
#include "input.h"
#include "platform/win32/control_ids.h"
#include "screen.h"

namespace e2e {

using namespace varnholt::win32;

// A window's text, read with WM_GETTEXT (GetWindowTextW reads nothing of
// another process's EDIT).
std::wstring TextOf(HWND w);
DWORD ProcessOf(HWND w);
// The top-level windows of a class, of one process or (pid 0) of any.
std::vector<HWND> TopLevels(const wchar_t* cls, DWORD pid);

class Program {
public:
    explicit Program(const std::wstring& exe) : exe_(exe) {
        pi_ = Launch(exe_);
        // A start that shows nothing says whether the program still runs,
        // and which of its windows exist.
        WaitUntil([&] { return FindWindows(); }, L"the panel, its controls and the overlay",
                  [&] { return StartState(); }, StartTimeoutMs);
        WaitUntil([&] { return Text(IdLabel3) == L"m"; }, L"Label3 to read \"m\" (ready)",
                  [&] { return Quote(Text(IdLabel3)); }, StartTimeoutMs);
        RECT r;
        GetClientRect(overlay_, &r);
        origin_ = {0, 0};
        ClientToScreen(overlay_, &origin_);
        GetWindowRect(Control(IdPicture1), &picture1Shown_);
    }
    ~Program() {
        if (WaitForSingleObject(pi_.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(pi_.hProcess, 1);
        WaitForSingleObject(pi_.hProcess, TimeoutMs);
        CloseHandle(pi_.hThread);
        CloseHandle(pi_.hProcess);
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    static PROCESS_INFORMATION Launch(const std::wstring& exe) {
        std::wstring cmd = L"\"" + exe + L"\"";
        STARTUPINFOW si{};
        si.cb = sizeof si;
        PROCESS_INFORMATION pi{};
        if (!CreateProcessW(exe.c_str(), cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
            throw Failure(L"cannot start " + exe + L", error " + std::to_wstring(GetLastError()));
        return pi;
    }

    GUITHREADINFO ThreadInfo() const {
        GUITHREADINFO gti{};
        gti.cbSize = sizeof gti;
        GetGUIThreadInfo(pi_.dwThreadId, &gti);
        return gti;
    }

    HWND Panel() const { return panel_; }
    HWND Overlay() const { return overlay_; }
    HWND Control(int id) const { return controls_.at(id); }
    HANDLE Process() const { return pi_.hProcess; }
    DWORD Pid() const { return pi_.dwProcessId; }
    DWORD MainThread() const { return pi_.dwThreadId; }
    const std::wstring& Exe() const { return exe_; }

    std::wstring Text(int id) const { return TextOf(Control(id)); }
    bool Visible(int id) const { return IsWindowVisible(Control(id)) != FALSE; }
    bool Enabled(int id) const { return IsWindowEnabled(Control(id)) != FALSE; }

    HWND Focus() const { return ThreadInfo().hwndFocus; }
    HWND Capture() const { return ThreadInfo().hwndCapture; }

    // A click goes to the window that holds the mouse capture when it is sent.
    // A button keeps the capture a moment after its click has run, so a click
    // sent at once could land on the button rather than where it is aimed.
    void Click(POINT p) {
        WaitUntil([&] { return Capture() == nullptr; }, L"the mouse capture released");
        ClickAt(p);
    }

    // A point on the overlay, given in its client pixels, on the screen.
    POINT OnOverlay(int x, int y) const { return {origin_.x + x, origin_.y + y}; }

    POINT CentreOf(int id) const {
        RECT r;
        GetWindowRect(Control(id), &r);
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }

    // Minimised, as far as Wine and the window manager are concerned: the
    // window manager iconifies the panel on its own time, and a restore
    // asked for before it has done so is undone by it (the screen then
    // shows neither window).
    void Minimise() {
        ShowWindow(panel_, SW_MINIMIZE);
        WaitUntil([&] { return IsIconic(panel_) && PanelColor() != PanelBlue; },
                  L"the panel minimised and gone from the screen", [&] { return Hex(PanelColor()); });
    }
    void Restore() {
        ShowWindow(panel_, SW_RESTORE);
        WaitUntil([&] { return !IsIconic(panel_) && PanelColor() == PanelBlue; },
                  L"the panel restored and on the screen", [&] { return Hex(PanelColor()); });
    }
    // The screen's pixel inside Picture1's top-left corner.
    COLORREF PanelColor() const {
        RECT pic;
        GetWindowRect(Control(IdPicture1), &pic);
        if (IsIconic(panel_)) pic = picture1Shown_;
        return Grab({pic.left + 3, pic.top + 3}, 0).At(pic.left + 3, pic.top + 3);
    }

    // A real click on a button, at its centre.
    void Press(int id) {
        Check(Visible(id), L"control " + std::to_wstring(id) + L" visible for a click");
        Click(CentreOf(id));
    }

    void FocusEntryBox() {
        // Keys go to the focus of the foreground window's thread.
        const HWND front = GetForegroundWindow();
        if (Focus() != Control(IdText1) || (front != panel_ && front != overlay_)) {
            RECT r;
            GetWindowRect(Control(IdText1), &r);
            // Right of any text, so the caret lands at the end.
            Click({r.right - 4, (r.top + r.bottom) / 2});
        }
        WaitUntil([&] { return Focus() == Control(IdText1); }, L"the focus in Text1");
        Key(VK_END);
    }

    // Types into Text1 and waits for the text it should then hold.
    void Type(std::wstring_view keys, const std::wstring& expected) {
        FocusEntryBox();
        TypeUnicode(keys);
        WaitUntil([&] { return Text(IdText1) == expected; }, L"Text1 to read " + Quote(expected),
                  [&] { return Quote(Text(IdText1)); });
    }

    void Backspaces(int n, const std::wstring& expected) {
        FocusEntryBox();
        for (int i = 0; i < n; ++i) Key(VK_BACK);
        WaitUntil([&] { return Text(IdText1) == expected; }, L"Text1 to read " + Quote(expected),
                  [&] { return Quote(Text(IdText1)); });
    }

    void ExpectText(int id, const std::wstring& expected) const {
        WaitUntil([&] { return Text(id) == expected; },
                  L"control " + std::to_wstring(id) + L" to read " + Quote(expected),
                  [&] { return Quote(Text(id)); });
    }
    void ExpectOverlayPrompt(const std::wstring& text, bool visible) const {
        ExpectText(IdOverlayLabel1, text);
        WaitUntil([&] { return Visible(IdOverlayLabel1) == visible; },
                  std::wstring(L"the overlay's prompt ") + (visible ? L"shown" : L"hidden"));
    }
    void ExpectEnabled(int id, bool enabled) const {
        WaitUntil([&] { return Enabled(id) == enabled; },
                  L"control " + std::to_wstring(id) + (enabled ? L" enabled" : L" disabled"));
    }
    void ExpectVisible(int id, bool visible) const {
        WaitUntil([&] { return Visible(id) == visible; },
                  L"control " + std::to_wstring(id) + (visible ? L" shown" : L" hidden"));
    }

    // The color inside Text1, right of its text.
    COLORREF EntryBoxColor() const {
        RECT r;
        GetWindowRect(Control(IdText1), &r);
        return Grab({r.right - 5, (r.top + r.bottom) / 2}, 0).At(r.right - 5, (r.top + r.bottom) / 2);
    }
    void ExpectEntryBoxColor(COLORREF c) const {
        WaitUntil([&] { return EntryBoxColor() == c; }, L"Text1 in color " + Hex(c),
                  [&] { return Hex(EntryBoxColor()); });
    }

    // A marker: a filled red circle of radius 2 whose centre lies within one
    // pixel of the clicked screen pixel.
    void ExpectMarker(POINT p) const {
        WaitUntil(
            [&] {
                Grab g(p, 4);
                double x, y;
                return g.Count(Red) >= 9 && g.Centre(Red, x, y) && std::fabs(x - p.x) <= 1.0 &&
                       std::fabs(y - p.y) <= 1.0;
            },
            L"a marker centred on " + Str(p), [&] { return Grab(p, 4).Dump(); });
    }
    // No red at all around p.
    void ExpectNoMark(POINT p, int radius = 3) const {
        WaitUntil([&] { return Grab(p, radius).Count(Red) == 0; }, L"no mark at " + Str(p),
                  [&] { return Grab(p, radius).Dump(); });
    }
    void ExpectPixel(POINT p, COLORREF c) const {
        WaitUntil([&] { return Grab(p, 0).At(p.x, p.y) == c; }, L"color " + Hex(c) + L" at " + Str(p),
                  [&] { return Hex(Grab(p, 0).At(p.x, p.y)); });
    }
    // A segment passes through the pixel halfway between its ends.
    void ExpectSegmentThrough(POINT p) const {
        WaitUntil([&] { return Grab(p, 1).Count(Red) > 0; }, L"a segment through " + Str(p),
                  [&] { return Grab(p, 3).Dump(); });
    }

    // Where the marker of a click at p is drawn on the screen, measured, next
    // to where the overlay's mapping (screen pixels less its frame's edges in
    // twips over 14, plus 8 down) puts it: for the record, not a check.
    std::wstring MarkerReport(POINT p) const {
        RECT r;
        GetWindowRect(overlay_, &r);
        const double mx = origin_.x + (p.x - r.left * 15.0 / 14);
        const double my = origin_.y + (p.y - r.top * 15.0 / 14 + 8);
        double cx = 0, cy = 0;
        Grab(p, 4).Centre(Red, cx, cy);
        wchar_t b[200];
        swprintf(b, 200, L"click (%ld,%ld): marker centre (%.2f,%.2f), mapped (%.2f,%.2f); overlay frame at (%ld,%ld), client at (%ld,%ld)",
                 p.x, p.y, cx, cy, mx, my, r.left, r.top, origin_.x, origin_.y);
        return b;
    }

    // Clicks the overlay and waits for the marker.
    void ClickPoint(POINT p) {
        Click(p);
        ExpectMarker(p);
    }

    void ExpectEnds() const {
        WaitUntil([&] { return WaitForSingleObject(pi_.hProcess, 0) == WAIT_OBJECT_0; }, L"the program to end");
        Check(!IsWindow(panel_), L"the panel gone");
        Check(!IsWindow(overlay_), L"the overlay gone");
    }

    std::wstring Describe() const {
        std::wstring s;
        for (auto [id, w] : controls_)
            s += L"\n  " + std::to_wstring(id) + L": " + Quote(TextOf(w)) + (IsWindowVisible(w) ? L"" : L" hidden") +
                 (IsWindowEnabled(w) ? L"" : L" disabled") + (Focus() == w ? L" focus" : L"");
        return s;
    }

private:
    std::wstring StartState() const {
        DWORD code = 0;
        GetExitCodeProcess(pi_.hProcess, &code);
        std::wstring s = code == STILL_ACTIVE ? L"running" : L"ended with status " + std::to_wstring(code);
        s += L"; its windows:";
        auto add = [](HWND w, LPARAM l) -> BOOL {
            DWORD pid = 0;
            GetWindowThreadProcessId(w, &pid);
            auto* out = reinterpret_cast<std::pair<DWORD, std::wstring>*>(l);
            if (pid != out->first) return TRUE;
            wchar_t cls[64]{};
            GetClassNameW(w, cls, 64);
            out->second += L" " + std::wstring(cls) + (IsWindowVisible(w) ? L"" : L"(hidden)");
            return TRUE;
        };
        std::pair<DWORD, std::wstring> found{pi_.dwProcessId, {}};
        EnumWindows(add, reinterpret_cast<LPARAM>(&found));
        return s + (found.second.empty() ? L" none" : found.second);
    }

    bool FindWindows() {
        panel_ = FindWindowW(PanelClass, L"Varnholt");
        if (!panel_ || ProcessOf(panel_) != pi_.dwProcessId) return false;
        auto overlays = TopLevels(OverlayClass, pi_.dwProcessId);
        if (overlays.size() != 1) return false;
        overlay_ = overlays[0];
        controls_.clear();
        auto collect = [](HWND w, LPARAM l) -> BOOL {
            (*reinterpret_cast<std::map<int, HWND>*>(l))[GetDlgCtrlID(w)] = w;
            return TRUE;
        };
        EnumChildWindows(panel_, collect, LPARAM(&controls_));
        EnumChildWindows(overlay_, collect, LPARAM(&controls_));
        for (int id : {IdPicture1, IdLabel1, IdLabel2, IdLabel3, IdLabel4, IdLabel5, IdLabel6, IdText1, IdCombo1,
                       IdCommand1, IdCommand2, IdCommand3, IdCommand4, IdCommand5, IdOverlayLabel1})
            if (!controls_.count(id)) return false;
        return true;
    }

    std::wstring exe_;
    PROCESS_INFORMATION pi_{};
    HWND panel_ = nullptr;
    HWND overlay_ = nullptr;
    std::map<int, HWND> controls_;
    POINT origin_{};
    RECT picture1Shown_{};
};

}  // namespace e2e
