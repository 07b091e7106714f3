// Moving the map under the overlay and going on measuring: a route whose
// points lie on three screens of a GMT map, shown in feh and panned twice.
// Under Wine the overlay lets no input through to another X client's window,
// and a hotkey is not heard while such a window has the keyboard; so the
// map moves as a user can move it there. The first time by the mouse: the
// overlay's middle button, feh brought forward by its title bar and panned
// with its keys, the panel brought back as from the task bar and its prompt
// line clicked. The second by the keys: F9 on the overlay, feh's keys sent
// to its window while the panel keeps the keyboard, F9 again, which the
// panel hears only as the key the program holds. The X side's actions go
// through xdotool.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <vector>
#include <cwctype>

#include "registry.h"
#include "steps.h"

namespace e2e {
namespace {

constexpr wchar_t MovePrompt[] = L"地図を動かしたら、ここかF9キーを押してください";
constexpr wchar_t ConfirmPrompt[] = L"合っていればEnterキー、違えば最後の点をクリックしてください";
constexpr wchar_t PlacePrompt[] = L"最後の点の新しい位置をクリックしてください";
constexpr wchar_t ZoomPrompt[] = L"一つ前の点をクリックするかEnterキーを押してください";
// feh's scroll step is 20 pixels a press.
constexpr int Presses = 45, Step = 20;
// Rows of the screen below the marks, where the map's own move is measured.
constexpr int RowTop = 700, RowBottom = 1000, RowStep = 50;

std::string MapDir() {
    const char* dir = std::getenv("VARNHOLT_MAP_DIR");
    if (dir == nullptr) throw Failure(L"no VARNHOLT_MAP_DIR: run_scenario.sh starts the map viewer");
    return dir;
}

std::wstring WinPath(const std::string& unix) {
    std::wstring w = L"Z:" + Wide(unix);
    for (wchar_t& c : w)
        if (c == L'/') c = L'\\';
    return w;
}

std::string ReadAll(const std::string& unix) {
    std::string text;
    if (FILE* f = _wfopen(WinPath(unix).c_str(), L"rb")) {
        char buffer[4096];
        for (size_t n; (n = fread(buffer, 1, sizeof buffer, f)) > 0;) text.append(buffer, n);
        fclose(f);
    }
    return text;
}

// A command of the X side, run by the shell, and its output once it ended.
// Wine starts a Unix program but gives no handle to wait on: the command
// marks its end in a file.
std::string RunUnix(const std::string& command) {
    static int runs = 0;
    const std::string base = MapDir() + "/run" + std::to_string(++runs);
    const std::string line = "/bin/sh -c \"(" + command + ") >" + base + ".out 2>&1; echo $? >" + base +
                             ".tmp; mv " + base + ".tmp " + base + ".done\"";
    std::wstring wide = Wide(line);
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!CreateProcessW(nullptr, wide.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        throw Failure(L"cannot run " + Wide(command) + L", error " + std::to_wstring(GetLastError()));
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    const std::wstring done = WinPath(base + ".done");
    WaitUntil([&] { return GetFileAttributesW(done.c_str()) != INVALID_FILE_ATTRIBUTES; },
              L"the end of " + Wide(command), {}, 60000);
    const std::string out = ReadAll(base + ".out");
    if (std::atoi(ReadAll(base + ".done").c_str()) != 0)
        throw Failure(L"failed: " + Wide(command) + L": " + Wide(out));
    return out;
}

// With VARNHOLT_MAP_SHOTS (a Unix directory), the screen at a step, for the guide.
void Shot(const char* name) {
    if (const char* dir = std::getenv("VARNHOLT_MAP_SHOTS"))
        RunUnix("import -window root " + std::string(dir) + "/" + name + ".png");
}

double Geodesic(const std::vector<POINT>& points) {
    const std::string dir = MapDir();  // run_scenario.sh sets both
    std::string command = "/usr/bin/python3 " + std::string(std::getenv("VARNHOLT_MAP_TOOLS")) + " geodesic " + dir;
    for (POINT q : points) command += " " + std::to_string(q.x) + " " + std::to_string(q.y);
    return std::atof(RunUnix(command).c_str());
}

double Dist(POINT a, POINT b) { return std::hypot(double(a.x - b.x), double(a.y - b.y)); }

// The coast's pixel nearest target, under the overlay's tint: a place the
// map's pixels can follow.
POINT DarkNear(POINT target) {
    for (int radius : {100, 250}) {
        const Grab g(target, radius);
        bool found = false;
        POINT best{};
        for (int y = target.y - radius; y <= target.y + radius; ++y)
            for (int x = target.x - radius; x <= target.x + radius; ++x) {
                const COLORREF c = g.At(x, y);
                const int r = GetRValue(c), gr = GetGValue(c), b = GetBValue(c);
                if ((r + gr + b) / 3 < 130 && r - gr < 30 && (!found || Dist({x, y}, target) < Dist(best, target))) {
                    best = {x, y};
                    found = true;
                }
            }
        if (found) return best;
    }
    throw Failure(L"no coast near " + Str(target));
}

// Red at 100/255 over a map bluer or greyer than it: a mark; the overlay's
// light cyan over the same: bluer still.
bool Reddish(COLORREF c) { return int(GetRValue(c)) > std::max(int(GetGValue(c)), int(GetBValue(c))) + 30; }

bool MarkAt(POINT p) {
        const Grab g(p, 4);
        double sx = 0, sy = 0;
        int n = 0;
        for (int y = p.y - 4; y <= p.y + 4; ++y)
            for (int x = p.x - 4; x <= p.x + 4; ++x)
                if (Reddish(g.At(x, y))) sx += x, sy += y, ++n;
    return n >= 9 && std::fabs(sx / n - p.x) <= 1.0 && std::fabs(sy / n - p.y) <= 1.0;
}

void ExpectMark(POINT p) {
    WaitUntil([&] { return MarkAt(p); }, L"a mark centred on " + Str(p));
}

std::vector<std::vector<int>> GreyRows() {
    std::vector<std::vector<int>> rows;
    for (int y = RowTop; y <= RowBottom; y += RowStep) {
        std::vector<int> row;
        for (int cx = 80; cx < 1920; cx += 160) {
            const Grab g({cx, y}, 80);
            for (int x = cx - 80; x < cx + 80; ++x) {
                const COLORREF c = g.At(x, y);
                row.push_back(GetRValue(c) + GetGValue(c) + GetBValue(c));
            }
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// How far the viewer moved the map sideways: the shift near `dx` that makes
// the rows read before and after the same, once they are.
int MeasuredMove(const std::vector<std::vector<int>>& before, int dx) {
    int found = 0;
    std::wstring seen;
    WaitUntil(
        [&] {
            const auto after = GreyRows();
            long best = -1;
            for (int s = dx - 10; s <= dx + 10; ++s) {
                long cost = 0;
                for (size_t r = 0; r < before.size(); ++r)
                    for (int x = 1000; x < 1800; x += 2) cost += std::labs(before[r][x] - after[r][x + s]);
                if (best < 0 || cost < best) best = cost, found = s;
            }
            seen = L"best shift " + std::to_wstring(found) + L" differs by " + std::to_wstring(best);
            return best == 0;
        },
        L"the map moved about " + std::to_wstring(dx) + L" pixels", [&] { return seen; });
    return found;
}

// Brings feh forward by its title bar, which shows above the panel, and
// scrolls the map to the right with its keys.
void PanInViewer() {
    RunUnix("xdotool mousemove --sync 960 8 click 1 && xdotool search --onlyvisible --name '^map$' | head -1 > " +
            MapDir() + "/feh.wid");
    const std::string wid = ReadAll(MapDir() + "/feh.wid");
    RunUnix("until [ $(xdotool getactivewindow) = " + wid.substr(0, wid.find('\n')) +
            " ]; do sleep 0.05; done; xdotool key --delay 30 --repeat " + std::to_string(Presses) + " ctrl+Right");
}

// Scrolls the map with feh's keys sent to its window, the keyboard left with
// the program: as a user's other keyboard or remote would.
void PanByKeysToViewer() {
    RunUnix("xdotool search --onlyvisible --name '^map$' key --window %1 --delay 30 --repeat " +
            std::to_string(Presses) + " ctrl+Right");
}

// The user brings the panel back, as from the task bar.
void PanelForward(const Program& p) {
    RunUnix("xdotool search --name '^Varnholt$' windowactivate --sync");
    WaitUntil([&] { return GetForegroundWindow() == p.Panel(); }, L"the panel active");
}

std::wstring ReadoutTip(Program& p) {
    return HoverReadout(
        p, [](const std::wstring& tip) { return tip.find(L"（±") != std::wstring::npos; }, L"the readout's tooltip");
}

// The error the tooltip gives, in metres: "（±1,234.5 m）" or "（±1.2 km）".
double BandOf(const std::wstring& tip) {
    const size_t at = tip.find(L"（±");
    std::wstring number;
    size_t i = at + 2;
    for (; i < tip.size() && (iswdigit(tip[i]) || tip[i] == L'.' || tip[i] == L','); ++i)
        if (tip[i] != L',') number += tip[i];
    const bool km = tip.compare(i, 3, L" km") == 0;
    return std::wcstod(number.c_str(), nullptr) * (km ? 1000 : 1);
}

// What the readout shows for a value: 15 significant digits, then cut after
// the first decimal, never rounded.
std::wstring ReadoutText(double value) {
    wchar_t b[64];
    swprintf(b, 64, L"%.15g", value);
    std::wstring t = b;
    const size_t dot = t.find(L'.');
    if (dot != std::wstring::npos) t = t.substr(0, dot + 2);
    return t;
}

// Lets the map move (by the middle button, or F9 on the overlay), pans it,
// returns (by the prompt line, or F9 held by the program) and takes where the program found the last
// point when that is where it went, or clicks it there. Returns how far the
// map moved and what the program made of it.
int MoveMap(Program& p, POINT last, bool byKey, std::wstring& outcome) {
    if (byKey) {
        ToOverlay(p);
        Key(VK_F9);
    } else {
        const POINT at{1000, 950};
        SetCursorPos(at.x, at.y);
        WaitUntil([&] { const POINT now = Pointer(); return now.x == at.x && now.y == at.y; },
                  L"the pointer at " + Str(at));
        SendMouseAt(MOUSEEVENTF_MIDDLEDOWN, at);
        SendMouseAt(MOUSEEVENTF_MIDDLEUP, at);
    }
    p.ExpectText(IdLabel5, MovePrompt);
    if (byKey) {
        // The user's click on a bare part of the panel: the keyboard is the
        // panel's, which hears F9 only as the key the program holds.
        RECT r{};
        GetWindowRect(p.Control(IdPicture1), &r);
        p.Click({r.left + 20, (r.top + r.bottom) / 2});
        WaitUntil([&] { return GetForegroundWindow() == p.Panel(); }, L"the panel active");
    }
    const auto before = GreyRows();
    if (byKey)
        PanByKeysToViewer();
    else
        PanInViewer();
    const int dx = MeasuredMove(before, -Presses * Step);
    Shot(byKey ? "win32-map-moved-2" : "win32-map-moved");
    if (byKey) {
        Key(VK_F9);
    } else {
        PanelForward(p);
        p.Click(p.CentreOf(IdLabel5));
    }
    WaitUntil([&] { return p.Text(IdLabel5) == ConfirmPrompt || p.Text(IdLabel5) == PlacePrompt; },
              L"the program asking where the map went", [&] { return Quote(p.Text(IdLabel5)); });
    const POINT now{last.x + dx, last.y};
    // The marks are redrawn with the prompt; a moment's grace for the screen.
    const ULONGLONG shown = GetTickCount64() + 2000;
    while (p.Text(IdLabel5) == ConfirmPrompt && !MarkAt(now) && GetTickCount64() < shown) Sleep(20);
    if (p.Text(IdLabel5) == ConfirmPrompt && MarkAt(now)) {
        outcome += L" matched";
        Shot(byKey ? "win32-map-found-2" : "win32-map-found");
        ToOverlay(p);
        Key(VK_RETURN);
    } else {
        outcome += p.Text(IdLabel5) == PlacePrompt ? L" refused" : L" corrected";
        p.Click(now);
        p.ExpectText(IdLabel5, ZoomPrompt);
        ToOverlay(p);
        Key(VK_RETURN);
    }
    p.ExpectText(IdLabel5, PointPrompt);
    ExpectMark(now);
    return dx;
}

void RouteAcrossThreeScreens(Program& p) {
    // The pointer off the overlay, so that no loupe covers the map.
    SetCursorPos(p.CentreOf(IdLabel1).x, p.CentreOf(IdLabel1).y);
    WaitUntil([&] { return TopLevels(L"VarnholtLoupe", p.Pid()).empty() ||
                           !IsWindowVisible(TopLevels(L"VarnholtLoupe", p.Pid())[0]); },
              L"no loupe shown");
    const POINT a = DarkNear({560, 560}), b = DarkNear({1300, 300});
    // The bar's true length, as a map's printed scale bar would tell it.
    const long scaleM = std::lround(Geodesic({a, b}));
    p.Type(Wide(std::to_string(scaleM)), Wide(std::to_string(scaleM)));
    for (POINT q : {a, b}) {
        p.Click(q);
        ExpectMark(q);
    }
    p.ExpectText(IdLabel5, PointPrompt);

    // Each point on the map's own pixels as feh first showed it: the
    // screen's less how far the map moved.
    int moved = 0;
    std::vector<POINT> image;
    auto take = [&](POINT q) {
        p.Click(q);
        ExpectMark(q);
        image.push_back({q.x - moved, q.y});
    };
    take(DarkNear({860, 330}));
    take(DarkNear({1700, 400}));
    std::wstring outcome;
    for (bool byKey : {false, true}) {
        const POINT last{image.back().x + moved, image.back().y};
        moved += MoveMap(p, last, byKey, outcome);
        take(DarkNear({1400, 400}));
    }

    double length = 0;
    for (size_t i = 1; i < image.size(); ++i) length += Dist(image[i - 1], image[i]);
    const double shown = double(scaleM) * length / Dist(a, b);
    p.ExpectText(IdLabel2, ReadoutText(shown));
    Shot("win32-map-route");
    const double truth = Geodesic(image);
    const std::wstring tip = ReadoutTip(p);
    const double band = BandOf(tip);
    wchar_t line[200];
    swprintf(line, 200, L"; readout %ls m; true %.1f m; band ±%.1f m", ReadoutText(shown).c_str(), truth, band);
    Log(L"on return:" + outcome + line + L"; tooltip " + Quote(tip));
    Check(band > 0 && std::fabs(truth - shown) <= band, L"the true length inside the readout's band");
}

const Registration registered{
    {L"route_across_three_screens", RouteAcrossThreeScreens},
};

}  // namespace
}  // namespace e2e
