// Drives the real Win32 program from outside, as a user does: the cursor and
// the clicks through SetCursorPos and SendInput, typing through SendInput,
// texts read back with WM_GETTEXT (GetWindowTextW reads nothing of another
// process's EDIT), marks read from the screen's pixels.
//
//   varnholt_e2e_driver <scenario> <path to varnholt.exe>
//
// Every scenario starts its own copy of the program and ends it. Every wait
// is for a state the program shows, bounded by a timeout.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <cstdio>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win32/control_ids.h"

using namespace varnholt::win32;

namespace {

constexpr wchar_t ScalePrompt[] = L"地図上のスケールの両端をクリックしてください";
constexpr wchar_t PointPrompt[] = L"地図上のポイントをクリックしてください";
constexpr wchar_t EntryPrompt[] = L"スケールの基準距離を入力してください";

// Screen pixels as GetPixel reports them, 0x00BBGGRR.
constexpr COLORREF Red = 0x000000FF;
constexpr COLORREF OverlayBack = 0x00FFFFC0;
constexpr COLORREF PanelBlue = 0x00FF0000;

// The first start in a fresh Wine session also starts Wine's own services.
constexpr DWORD StartTimeoutMs = 60000;
constexpr DWORD TimeoutMs = 10000;

std::string Utf8(std::wstring_view w) {
    if (w.empty()) return {};
    int n = WideCharToMultiByte(CP_UTF8, 0, w.data(), int(w.size()), nullptr, 0, nullptr, nullptr);
    std::string s(size_t(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, w.data(), int(w.size()), s.data(), n, nullptr, nullptr);
    return s;
}

struct Failure : std::runtime_error {
    explicit Failure(const std::wstring& what) : std::runtime_error(Utf8(what)) {}
};

void Log(const std::wstring& line) {
    std::string s = Utf8(line) + "\n";
    fputs(s.c_str(), stdout);
    fflush(stdout);
}

std::wstring Quote(const std::wstring& s) { return L"\"" + s + L"\""; }

std::wstring Hex(COLORREF c) {
    wchar_t b[16];
    swprintf(b, 16, L"%06lx", static_cast<unsigned long>(c));
    return b;
}

// Polls until `ok` holds; on timeout fails with `what` and the last `why`.
void WaitUntil(const std::function<bool()>& ok, const std::wstring& what,
               const std::function<std::wstring()>& why = {}, DWORD timeoutMs = TimeoutMs) {
    const ULONGLONG end = GetTickCount64() + timeoutMs;
    for (;;) {
        if (ok()) return;
        if (GetTickCount64() > end) throw Failure(L"timed out waiting for " + what + (why ? L": " + why() : L""));
        Sleep(10);
    }
}

void Check(bool ok, const std::wstring& what) {
    if (!ok) throw Failure(L"check failed: " + what);
}

// --- The screen ------------------------------------------------------------

// A block of the screen, grabbed at once.
class Grab {
public:
    Grab(POINT centre, int radius) : left_(centre.x - radius), top_(centre.y - radius), side_(2 * radius + 1) {
        pixels_.resize(size_t(side_) * size_t(side_));
        HDC screen = GetDC(nullptr);
        HDC mem = CreateCompatibleDC(screen);
        BITMAPINFO bi{};
        bi.bmiHeader.biSize = sizeof bi.bmiHeader;
        bi.bmiHeader.biWidth = side_;
        bi.bmiHeader.biHeight = -side_;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        HBITMAP dib = CreateDIBSection(mem, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
        HGDIOBJ old = SelectObject(mem, dib);
        BitBlt(mem, 0, 0, side_, side_, screen, left_, top_, SRCCOPY);
        GdiFlush();
        const auto* p = static_cast<const DWORD*>(bits);
        for (size_t i = 0; i < pixels_.size(); ++i) {
            DWORD v = p[i];  // 0x00RRGGBB in a DIB
            pixels_[i] = RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
        }
        SelectObject(mem, old);
        DeleteObject(dib);
        DeleteDC(mem);
        ReleaseDC(nullptr, screen);
    }
    COLORREF At(int x, int y) const { return pixels_[size_t(y - top_) * size_t(side_) + size_t(x - left_)]; }
    int Count(COLORREF c) const {
        int n = 0;
        for (COLORREF p : pixels_) n += p == c;
        return n;
    }
    // Mean position of the pixels of color c.
    bool Centre(COLORREF c, double& x, double& y) const {
        double sx = 0, sy = 0;
        int n = 0;
        for (int j = 0; j < side_; ++j)
            for (int i = 0; i < side_; ++i)
                if (pixels_[size_t(j) * size_t(side_) + size_t(i)] == c) sx += left_ + i, sy += top_ + j, ++n;
        if (n == 0) return false;
        x = sx / n;
        y = sy / n;
        return true;
    }
    std::wstring Dump() const {
        std::wstring s;
        for (int j = 0; j < side_; ++j) {
            s += L"\n   ";
            for (int i = 0; i < side_; ++i) {
                COLORREF p = pixels_[size_t(j) * size_t(side_) + size_t(i)];
                s += p == Red ? L'R' : p == OverlayBack ? L'.' : L'?';
            }
        }
        return s;
    }

private:
    int left_, top_, side_;
    std::vector<COLORREF> pixels_;
};

POINT Offset(POINT p, int dx, int dy) { return {p.x + dx, p.y + dy}; }
POINT Mid(POINT a, POINT b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }
std::wstring Str(POINT p) { return L"(" + std::to_wstring(p.x) + L"," + std::to_wstring(p.y) + L")"; }

// --- Input -----------------------------------------------------------------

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

// --- The program -----------------------------------------------------------

std::wstring TextOf(HWND w) {
    if (!w) return L"<no window>";
    DWORD_PTR len = 0;
    if (!SendMessageTimeoutW(w, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 2000, &len)) return L"<no answer>";
    std::wstring s(size_t(len) + 1, L'\0');
    DWORD_PTR got = 0;
    SendMessageTimeoutW(w, WM_GETTEXT, WPARAM(s.size()), LPARAM(s.data()), SMTO_ABORTIFHUNG, 2000, &got);
    s.resize(size_t(got));
    return s;
}

DWORD ProcessOf(HWND w) {
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    return pid;
}

struct TopLevelSearch {
    const wchar_t* cls;
    DWORD pid;  // 0: any process
    std::vector<HWND> found;
};

std::vector<HWND> TopLevels(const wchar_t* cls, DWORD pid) {
    TopLevelSearch s{cls, pid, {}};
    EnumWindows(
        [](HWND w, LPARAM l) -> BOOL {
            auto& s = *reinterpret_cast<TopLevelSearch*>(l);
            wchar_t name[64];
            if (GetClassNameW(w, name, 64) && wcscmp(name, s.cls) == 0 && (s.pid == 0 || ProcessOf(w) == s.pid))
                s.found.push_back(w);
            return TRUE;
        },
        LPARAM(&s));
    return s.found;
}

class Program {
public:
    explicit Program(const std::wstring& exe) : exe_(exe) {
        pi_ = Launch(exe_);
        WaitUntil([&] { return FindWindows(); }, L"the panel, its controls and the overlay", {}, StartTimeoutMs);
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

// --- Shared steps ------------------------------------------------------------

// Where the scenarios click, in the overlay's client pixels: the scale above
// the overlay's prompt (which takes the clicks in its box while shown), the
// route below it.
struct Spots {
    POINT s0, s1;  // 200 pixels apart
    explicit Spots(const Program& p) : s0(p.OnOverlay(100, 60)), s1(p.OnOverlay(300, 60)) {}
};

// Types the scale text and clicks both ends of a 200-pixel scale bar.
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

// --- Scenarios -----------------------------------------------------------------

void Startup(Program& p) {
    p.ExpectText(IdLabel2, L"0");
    p.ExpectText(IdLabel5, ScalePrompt);
    p.ExpectOverlayPrompt(ScalePrompt, true);
    WaitUntil([&] { return p.Focus() == p.Control(IdText1); }, L"the focus in Text1");
    const std::map<int, std::wstring> captions = {
        {IdLabel1, L"距離"}, {IdLabel4, L"スケール"}, {IdLabel6, L"積算"}, {IdCombo1, L"ｍ"},
        {IdCommand1, L"戻る"}, {IdCommand2, L"クリア"}, {IdCommand3, L"終了"}, {IdCommand4, L"積算"},
        {IdCommand5, L"リセット"}, {IdText1, L""}};
    for (auto& [id, text] : captions) p.ExpectText(id, text);
    Check(SendMessageW(p.Control(IdCombo1), CB_GETCOUNT, 0, 0) == 2, L"Combo1 holds two units");
    p.ExpectVisible(IdLabel6, false);
    p.ExpectEnabled(IdCommand4, false);
    for (int id : {IdCommand1, IdCommand2, IdCommand3, IdCommand5, IdText1, IdCombo1}) p.ExpectEnabled(id, true);

    const LONG style = GetWindowLongW(p.Panel(), GWL_STYLE);
    Check((style & WS_MINIMIZEBOX) && !(style & WS_MAXIMIZEBOX) && !(style & WS_THICKFRAME),
          L"the panel minimises, neither maximises nor resizes");
    Check(GetWindowLongW(p.Overlay(), GWL_EXSTYLE) & WS_EX_LAYERED, L"the overlay layered");
    COLORREF key = 0;
    BYTE alpha = 0;
    DWORD flags = 0;
    Check(GetLayeredWindowAttributes(p.Overlay(), &key, &alpha, &flags) && alpha == 100 && flags == LWA_ALPHA,
          L"the overlay at alpha 100 (alpha " + std::to_wstring(alpha) + L", flags " + std::to_wstring(flags) + L")");

    // Without a compositor the screen shows the windows' own colors.
    RECT pic;
    GetWindowRect(p.Control(IdPicture1), &pic);
    p.ExpectPixel({pic.left + 3, pic.top + 3}, PanelBlue);
    p.ExpectPixel(p.OnOverlay(5, 5), OverlayBack);
    p.ExpectEntryBoxColor(GetSysColor(COLOR_WINDOW));

    // The panel above the overlay, both with the same left edge.
    RECT panel, overlay;
    GetWindowRect(p.Panel(), &panel);
    GetWindowRect(p.Overlay(), &overlay);
    Log(L"panel frame " + Str({panel.left, panel.top}) + L"-" + Str({panel.right, panel.bottom}) + L", overlay frame " +
        Str({overlay.left, overlay.top}) + L"-" + Str({overlay.right, overlay.bottom}));
    // Both as wide as the screen less 500 twips, centred; the panel 500 twips
    // from the top, the overlay 1970 twips, as high as the screen less 2500.
    const double sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
    auto about = [](double pixels, double twips) { return std::fabs(pixels - twips / 15) <= 1.0; };
    for (const RECT& r : {panel, overlay}) {
        Check(about(r.right - r.left, sw * 15 - 500), L"a window as wide as the screen less 500 twips");
        Check(about(r.left, 250), L"a window centred on the screen");
    }
    Check(about(panel.top, 500) && about(overlay.top, 1970), L"the panel and the overlay at their heights");
    Check(about(overlay.bottom - overlay.top, sh * 15 - 2500), L"the overlay as high as the screen less 2500 twips");
    Check(panel.bottom <= overlay.top, L"the panel above the overlay");
}

// Scale text 7 on a 200-pixel bar: 100 pixels read 3.5, 133 pixels 4.655, cut to 4.6.
void Measure(Program& p) {
    SetScale(p, L"7");
    const POINT r0 = p.OnOverlay(200, 320), r1 = Offset(r0, 60, 80), r2 = Offset(r1, 0, 33);
    ClickRoute(p, r0, L"0");
    p.ExpectEnabled(IdCommand4, false);
    ClickRoute(p, r1, L"3.5");
    p.ExpectEnabled(IdCommand4, true);
    p.ExpectSegmentThrough(Mid(r0, r1));
    ClickRoute(p, r2, L"4.6");
    p.ExpectSegmentThrough(Mid(r1, r2));
    Log(p.MarkerReport(r2));
    p.ExpectText(IdLabel5, PointPrompt);
}

void RefusedRoute(Program& p) {
    const Spots s = SetScale(p, L"5");
    p.Backspaces(1, L"");
    const POINT r0 = p.OnOverlay(200, 320);
    p.Click(r0);
    p.ExpectText(IdLabel5, EntryPrompt);
    p.ExpectEntryBoxColor(Red);
    WaitUntil([&] { return p.Focus() == p.Control(IdText1); }, L"the focus in Text1");
    p.ExpectOverlayPrompt(EntryPrompt, false);
    p.ExpectNoMark(r0);
    p.ExpectText(IdLabel2, L"0");
    // The next keystroke clears the error color and asks for the points again.
    p.Type(L"2", L"2");
    p.ExpectEntryBoxColor(GetSysColor(COLOR_WINDOW));
    p.ExpectText(IdLabel5, PointPrompt);
    // Away from the refused click, which would make this one a double click.
    ClickRoute(p, Offset(r0, 40, 0), L"0");
    p.ExpectMarker(s.s0);
    p.ExpectMarker(s.s1);
}

// The removed segment runs back through an earlier marker and over the kept
// segment; Back repaints both.
void Back(Program& p) {
    const Spots s = SetScale(p, L"1");
    const POINT a = p.OnOverlay(300, 400), b = Offset(a, 100, 0), c = Offset(a, -100, 0);
    ClickRoute(p, a, L"0");
    ClickRoute(p, b, L"0.5");
    ClickRoute(p, c, L"1.5");

    p.Press(IdCommand1);
    p.ExpectText(IdLabel2, L"0.5");
    p.ExpectNoMark(c);
    p.ExpectPixel(Mid(a, c), OverlayBack);
    p.ExpectSegmentThrough(Mid(a, b));
    p.ExpectMarker(a);
    p.ExpectPixel(Offset(a, -2, 0), Red);  // the marker's left edge, which the erased segment crossed
    p.ExpectPixel(Offset(a, -4, 0), OverlayBack);
    p.ExpectEnabled(IdCommand4, true);

    // With nothing usable in the box a segment is not taken back.
    p.Backspaces(1, L"");
    p.Press(IdCommand1);
    p.ExpectText(IdLabel5, EntryPrompt);
    p.ExpectEntryBoxColor(Red);
    p.ExpectMarker(b);
    p.ExpectText(IdLabel2, L"0.5");

    p.Type(L"1", L"1");
    p.Press(IdCommand1);
    p.ExpectNoMark(b);
    p.ExpectText(IdLabel2, L"0");
    p.ExpectEnabled(IdCommand4, false);
    p.ExpectMarker(a);

    p.Press(IdCommand1);  // the last route point
    p.ExpectNoMark(a);
    p.Press(IdCommand1);  // the second end of the scale
    p.ExpectNoMark(s.s1);
    p.ExpectText(IdLabel5, ScalePrompt);
    p.ExpectOverlayPrompt(ScalePrompt, true);
    p.ExpectMarker(s.s0);
}

void Clear(Program& p) {
    const Spots s = SetScale(p, L"1");
    const POINT r0 = p.OnOverlay(200, 320), r1 = Offset(r0, 100, 0), r2 = Offset(r1, 0, 100);
    ClickRoute(p, r0, L"0");
    ClickRoute(p, r1, L"0.5");
    ClickRoute(p, r2, L"1");
    p.Press(IdCommand2);
    p.ExpectText(IdLabel2, L"0");
    p.ExpectEnabled(IdCommand4, false);
    for (POINT gone : {r0, r1, r2, Mid(r0, r1), Mid(r1, r2)}) p.ExpectNoMark(gone);
    p.ExpectMarker(s.s0);
    p.ExpectMarker(s.s1);
    p.ExpectVisible(IdLabel6, false);
    // The scale stays: the next click starts a new route.
    ClickRoute(p, r2, L"0");
}

// Scale text 1000 on a 200-pixel bar: 100 pixels read 500, then 50 more 250.
void Bank(Program& p) {
    SetScale(p, L"1000");
    const POINT r0 = p.OnOverlay(200, 320), r1 = Offset(r0, 100, 0);
    ClickRoute(p, r0, L"0");
    ClickRoute(p, r1, L"500");
    p.Press(IdCommand4);
    p.ExpectVisible(IdLabel6, true);
}

void Accumulate(Program& p) {
    const POINT r0 = p.OnOverlay(200, 320), r1 = Offset(r0, 100, 0);
    Bank(p);
    p.ExpectText(IdLabel6, L"積算");
    p.ExpectText(IdLabel2, L"500");
    p.ExpectEnabled(IdCommand4, false);
    p.ExpectNoMark(r0);
    p.ExpectNoMark(r1);
    p.ExpectNoMark(Mid(r0, r1));
    // Every later readout includes the total.
    const POINT r2 = p.OnOverlay(200, 450), r3 = Offset(r2, 0, 50);
    ClickRoute(p, r2, L"500");
    ClickRoute(p, r3, L"750");
    p.Press(IdCommand2);
    p.ExpectText(IdLabel2, L"500");
    p.ExpectVisible(IdLabel6, true);
}

// Picks a unit from the keyboard, as the selector's arrow keys do: the focus
// goes back from the entry box to the selector (the tab order puts it first),
// and an arrow key moves the selection, which raises the selection event at
// once. The mouse on the open list is left out: whether that list takes a
// click depends on timing inside the toolkit's drop-down, not on the program.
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

// The banked total is in metres; the route is read anew in the unit picked:
// 500 m banked and 50 pixels of a 1000-unit, 200-pixel scale.
void Unit(Program& p) {
    Bank(p);
    const POINT r2 = p.OnOverlay(200, 450), r3 = Offset(r2, 0, 50);
    ClickRoute(p, r2, L"500");
    ClickRoute(p, r3, L"750");
    SelectUnit(p, 1);
    p.ExpectText(IdLabel3, L"km");
    p.ExpectText(IdCombo1, L"ｋｍ");
    p.ExpectText(IdLabel2, L"250.5");
    WaitUntil([&] { return p.Focus() == p.Control(IdText1); }, L"the focus in Text1");
    SelectUnit(p, 0);
    p.ExpectText(IdLabel3, L"m");
    p.ExpectText(IdLabel2, L"750");
    WaitUntil([&] { return p.Focus() == p.Control(IdText1); }, L"the focus in Text1");
}

void Reset(Program& p) {
    Bank(p);
    const Spots s(p);
    const POINT r2 = p.OnOverlay(200, 450), r3 = Offset(r2, 0, 50);
    ClickRoute(p, r2, L"500");
    ClickRoute(p, r3, L"750");
    p.Press(IdCommand5);
    p.ExpectText(IdLabel2, L"0");
    p.ExpectText(IdText1, L"");
    p.ExpectVisible(IdLabel6, false);
    p.ExpectEnabled(IdCommand4, false);
    p.ExpectText(IdLabel5, ScalePrompt);
    p.ExpectOverlayPrompt(ScalePrompt, true);
    WaitUntil([&] { return p.Focus() == p.Control(IdText1); }, L"the focus in Text1");
    for (POINT gone : {s.s0, s.s1, r2, r3, Mid(r2, r3)}) p.ExpectNoMark(gone);
    // Nothing is left over: a new scale of 2 reads the route without the old total.
    SetScale(p, L"2");
    ClickRoute(p, r2, L"0");
    ClickRoute(p, r3, L"0.5");
}

void MinimiseRestore(Program& p) {
    const Spots s = SetScale(p, L"1");
    const POINT r0 = p.OnOverlay(200, 320), r1 = Offset(r0, 100, 0);
    ClickRoute(p, r0, L"0");
    ClickRoute(p, r1, L"0.5");
    p.Minimise();
    WaitUntil([&] { return !IsWindowVisible(p.Overlay()); }, L"the overlay hidden");
    p.Restore();
    WaitUntil([&] { return IsWindowVisible(p.Overlay()); }, L"the overlay shown");
    for (POINT m : {s.s0, s.s1, r0, r1}) p.ExpectMarker(m);
    p.ExpectSegmentThrough(Mid(r0, r1));
    p.ExpectText(IdLabel2, L"0.5");
    // The marks are the program's own again: the next point joins them.
    ClickRoute(p, Offset(r1, 0, 100), L"1");
}

// The overlay belongs to the panel (no window-list entry of its own, not
// kept above other windows); minimised on its own, it comes back in the
// normal state, marks and all, when the panel's restore shows it.
void OverlayMinimised(Program& p) {
    Check(GetWindow(p.Overlay(), GW_OWNER) == p.Panel(), L"the overlay owned by the panel");
    const LONG ex = GetWindowLongW(p.Overlay(), GWL_EXSTYLE);
    Check(!(ex & WS_EX_TOPMOST) && !(ex & WS_EX_APPWINDOW), L"the overlay neither topmost nor an app window");
    const Spots s = SetScale(p, L"1");
    const POINT r0 = p.OnOverlay(200, 320), r1 = Offset(r0, 100, 0);
    ClickRoute(p, r0, L"0");
    ClickRoute(p, r1, L"0.5");
    auto where = [&](const wchar_t* when) {
        RECT r;
        GetWindowRect(p.Overlay(), &r);
        Log(std::wstring(when) + L": overlay at " + Str({r.left, r.top}) + (IsIconic(p.Overlay()) ? L" iconic" : L"") +
            (IsWindowVisible(p.Overlay()) ? L" visible" : L" hidden"));
    };
    where(L"before");
    ShowWindow(p.Overlay(), SW_MINIMIZE);
    WaitUntil([&] { return IsIconic(p.Overlay()) != FALSE; }, L"the overlay minimised on its own");
    where(L"minimised");
    p.Minimise();
    WaitUntil([&] { return !IsWindowVisible(p.Overlay()); }, L"the overlay hidden");
    where(L"panel minimised");
    p.Restore();
    WaitUntil([&] { return IsWindowVisible(p.Overlay()) && !IsIconic(p.Overlay()); },
              L"the overlay shown in the normal state");
    where(L"restored");
    for (POINT m : {s.s0, s.s1, r0, r1}) p.ExpectMarker(m);
    p.ExpectSegmentThrough(Mid(r0, r1));
    ClickRoute(p, Offset(r1, 0, 100), L"1");
}

// Starts the program again; it must end by itself without ever showing a
// window of its own, and leave one panel and one overlay.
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

void SecondInstance(Program& p) {
    const Spots s = SetScale(p, L"1");
    const POINT r0 = p.OnOverlay(200, 320), r1 = Offset(r0, 100, 0);
    ClickRoute(p, r0, L"0");
    ClickRoute(p, r1, L"0.5");

    StartAgain(p);

    p.ExpectText(IdLabel2, L"0.5");
    p.ExpectText(IdText1, L"1");
    for (POINT m : {s.s0, s.s1, r0, r1}) p.ExpectMarker(m);
    p.ExpectSegmentThrough(Mid(r0, r1));
    ClickRoute(p, Offset(r1, 0, 100), L"1");
}

void Exit(Program& p) {
    SetScale(p, L"1");
    p.Press(IdCommand3);
    p.ExpectEnds();
}

void Close(Program& p) {
    SetScale(p, L"1");
    PostMessageW(p.Panel(), WM_CLOSE, 0, 0);
    p.ExpectEnds();
}

// Leaves the program running with a measurement on screen, for a screenshot.
void Pose(Program& p) {
    SetScale(p, L"250");
    const POINT r0 = p.OnOverlay(200, 320), r1 = Offset(r0, 120, 90), r2 = Offset(r1, 150, -40);
    ClickRoute(p, r0, L"0");
    ClickRoute(p, r1, L"187.5");
    ClickRoute(p, r2, L"381.5");
}

// --- Beyond the design: keyboard placement, copying, the live region -------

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

// Keys go where the user's last click left the activation: the overlay.
void ToOverlay(const Program& p) {
    WaitUntil([&] { return GetForegroundWindow() == p.Overlay() && p.Focus() == p.Overlay(); },
              L"the overlay active with the keyboard focus");
}

// Presses a key on the overlay until `done` holds, each time bounded. A
// press is repeated only after long enough that a slow machine has handled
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

// Moves the pointer with the arrow keys only: ten at a time with Shift,
// then one at a time, each press seen to move it.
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
    SendMouse(MOUSEEVENTF_RIGHTDOWN);
    SendMouse(MOUSEEVENTF_RIGHTUP);
    WaitUntil([&] { return MenuOpen(p); }, L"the copy menu open");
    for (WORD k : keys) Key(k);
    WaitUntil([&] { return !MenuOpen(p); }, L"the copy menu closed");
}

void ExpectClipboard(const std::wstring& want) {
    WaitUntil([&] { return ClipboardText() == want; }, L"the clipboard to hold " + Quote(want),
              [&] { return Quote(ClipboardText()); });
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

// The text of the program's tooltip on the screen, or none: each label
// has a tooltip control of its own, a top-level of the program's process.
std::wstring ShownTip(const Program& p) {
    for (HWND w : TopLevels(TOOLTIPS_CLASSW, p.Pid()))
        if (IsWindowVisible(w)) return TextOf(w);
    return L"<none>";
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

    // The tooltip learns of the pointer from the label's own mouse moves.
    WaitUntil([&] { return p.Capture() == nullptr; }, L"the mouse capture released");
    const POINT at = p.CentreOf(IdLabel2);
    SetCursorPos(at.x, at.y);
    POINT now{};
    WaitUntil([&] { GetCursorPos(&now); return now.x == at.x && now.y == at.y; }, L"the cursor at " + Str(at));
    // A move lost on its way is made again, a second later; moves within the
    // label do not restart the tooltip's delay.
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
            return ShownTip(p) == want;
        },
        L"the readout's tooltip " + Quote(want), [&] { return Quote(ShownTip(p)); });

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
}

// Leaves the program running after start-up, and names the overlay's X
// window, for the caller to read the X server's record of its mapping.
void FirstMap(Program& p) {
    Startup(p);
    const auto x = reinterpret_cast<UINT_PTR>(GetPropW(p.Overlay(), L"__wine_x11_whole_window"));
    Check(x != 0, L"the overlay's X window known");
    RECT r;
    GetWindowRect(p.Overlay(), &r);
    wchar_t b[160];
    swprintf(b, 160, L"overlay: X window 0x%llx at %ld %ld %ld %ld", static_cast<unsigned long long>(x), r.left,
             r.top, r.right - r.left, r.bottom - r.top);
    Log(b);
}

// --- Held keys, and the copy menu from the keyboard alone ------------------

void PushKey(std::vector<INPUT>& in, WORD vk, DWORD flags) {
    INPUT i{};
    i.type = INPUT_KEYBOARD;
    i.ki.wVk = vk;
    // The arrows of the cursor block, not the number pad's.
    i.ki.dwFlags = flags | (vk >= VK_PRIOR && vk <= VK_DOWN ? KEYEVENTF_EXTENDEDKEY : 0);
    in.push_back(i);
}

// A key held down as a keyboard sends it: the press, then `repeats` more
// presses of the key that is down already, then the release.
void Hold(WORD vk, int repeats) {
    std::vector<INPUT> in;
    for (int i = 0; i <= repeats; ++i) PushKey(in, vk, 0);
    PushKey(in, vk, KEYEVENTF_KEYUP);
    SendInput(UINT(in.size()), in.data(), sizeof(INPUT));
}

// Keys pressed together: down in order, up in the reverse order.
void Chord(std::initializer_list<WORD> keys) {
    std::vector<INPUT> in;
    for (WORD k : keys) PushKey(in, k, 0);
    for (auto k = std::rbegin(keys); k != std::rend(keys); ++k) PushKey(in, *k, KEYEVENTF_KEYUP);
    SendInput(UINT(in.size()), in.data(), sizeof(INPUT));
}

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

// The controls that lie, even in part, outside the panel's client area, the
// screen, or where the overlay begins.
std::wstring ControlsOutside(const Program& p) {
    RECT client{}, overlay{};
    GetClientRect(p.Panel(), &client);
    MapWindowPoints(p.Panel(), HWND_DESKTOP, reinterpret_cast<POINT*>(&client), 2);
    GetWindowRect(p.Overlay(), &overlay);
    const LONG right = std::min<LONG>(client.right, GetSystemMetrics(SM_CXSCREEN));
    const LONG bottom = std::min(client.bottom, overlay.top);
    std::wstring out;
    for (int id : {IdLabel1, IdLabel2, IdLabel3, IdLabel4, IdLabel5, IdText1, IdCombo1, IdCommand1, IdCommand2,
                   IdCommand3, IdCommand4, IdCommand5}) {
        RECT r{};
        GetWindowRect(p.Control(id), &r);
        if (r.left < std::max<LONG>(client.left, 0) || r.top < client.top || r.right > right || r.bottom > bottom)
            out += L" " + Quote(TextOf(p.Control(id))) + L" at " + Str({r.left, r.top}) + L"-" +
                   Str({r.right, r.bottom});
    }
    return out;
}

// On a screen narrower than the designed row of controls (or at a DPI whose
// title bar is taller than designed) every control lies inside the panel,
// on the screen and above the overlay, and a readout of every digit shows.
void NarrowScreen(Program& p) {
    Log(L"screen " + std::to_wstring(GetSystemMetrics(SM_CXSCREEN)) + L" x " +
        std::to_wstring(GetSystemMetrics(SM_CYSCREEN)));
    WaitUntil([&] { return ControlsOutside(p).empty(); }, L"every control inside the panel",
              [&] { return ControlsOutside(p); });
    // Both 200 pixels long: the readout is the scale's length.
    SetScale(p, L"617283.5");
    ClickRoute(p, p.OnOverlay(100, 120), L"0");
    ClickRoute(p, p.OnOverlay(300, 120), L"617283.5");
    Check(ControlsOutside(p).empty(), L"every control inside the panel with the readout:" + ControlsOutside(p));
}

const std::map<std::wstring, std::function<void(Program&)>> Scenarios = {
    {L"startup", Startup},
    {L"first_map", FirstMap},
    {L"measure", Measure},
    {L"refused_route", RefusedRoute},
    {L"back", Back},
    {L"clear", Clear},
    {L"accumulate", Accumulate},
    {L"unit", Unit},
    {L"reset", Reset},
    {L"minimise_restore", MinimiseRestore},
    {L"overlay_minimised", OverlayMinimised},
    {L"second_instance", SecondInstance},
    {L"exit", Exit},
    {L"close", Close},
    {L"pose", Pose},
    {L"keyboard_placement", KeyboardPlacement},
    {L"copy_readout", CopyReadout},
    {L"hover_tooltip", HoverTooltip},
    {L"live_region", LiveRegion},
    {L"held_keys", HeldKeys},
    {L"copy_by_keyboard", CopyByKeyboard},
    {L"second_start", SecondStartShowsTheRunning},
    {L"click_burst", ClickBurst},
    {L"narrow_screen", NarrowScreen},
};

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 3 || !Scenarios.count(argv[1])) {
        std::wstring names;
        for (auto& [name, f] : Scenarios) names += L" " + name;
        Log(L"usage: varnholt_e2e_driver <scenario> <varnholt.exe>; scenarios:" + names);
        return 2;
    }
    const std::wstring name = argv[1];
    // The users' Windows is a Japanese one: Wine takes its code page from LANG.
    if (GetACP() != 932) {
        Log(L"FAIL " + name + L": the code page is " + std::to_wstring(GetACP()) + L", not Japanese (932)");
        return 1;
    }
    try {
        Program p(argv[2]);
        try {
            Scenarios.at(name)(p);
        } catch (const std::exception& e) {
            Log(L"FAIL " + name);
            fputs(e.what(), stdout);
            Log(L"");
            if (IsWindow(p.Panel())) Log(L"controls:" + p.Describe());
            // Left running for the caller's screenshot; the caller ends it.
            ExitProcess(1);
        }
        if (name == L"pose" || name == L"first_map") {
            Log(L"pose: pid " + std::to_wstring(p.Pid()));
            ExitProcess(0);
        }
    } catch (const std::exception& e) {
        Log(L"FAIL " + name);
        fputs(e.what(), stdout);
        Log(L"");
        return 1;
    }
    Log(L"PASS " + name);
    return 0;
}
