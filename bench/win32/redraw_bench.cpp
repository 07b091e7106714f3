// RedrawAllMarks with 10^4 route points on the program's real surface, a GDI
// DIB section, alone and with the paint of what it changed in a shown
// window; then the overlay's part of a restore (shown again, every mark
// redrawn, painted), a press of Back (one point off, every mark redrawn,
// the readout, the paint) and a pointer move with the loupe shown. A timed
// loop, since Google Benchmark is not cross-built; prints the fastest, the
// median and the slowest of the runs.
#include "double/fake_platform.h"
#include "overlay/loupe.h"
#include "overlay/marks.h"
#include "panel/step_back.h"
#include "platform/win32/loupe_window.h"
#include "platform/win32/surface.h"

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

using namespace varnholt;

namespace {

constexpr int Width = 1887, Height = 913;  // the overlay's client on a 1920 x 1080 screen
constexpr int Points = 10000, Runs = 50;

double Ms(LARGE_INTEGER a, LARGE_INTEGER b) {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return double(b.QuadPart - a.QuadPart) * 1000.0 / double(f.QuadPart);
}

win32::DibSurface* painted = nullptr;

// As the overlay paints: what the system asks for, from the surface.
LRESULT CALLBACK Paint(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_ERASEBKGND) return 1;
    if (msg != WM_PAINT || !painted) return DefWindowProcW(hwnd, msg, wp, lp);
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(hwnd, &ps);
    painted->CopyTo(dc, ps.rcPaint);
    EndPaint(hwnd, &ps);
    painted->Painted();
    return 0;
}

template <typename Setup, typename Timed>
std::vector<double> Time(Setup setup, Timed timed) {
    std::vector<double> ms;
    for (int i = 0; i < Runs; ++i) {
        setup();
        LARGE_INTEGER a, b;
        QueryPerformanceCounter(&a);
        timed();
        GdiFlush();
        QueryPerformanceCounter(&b);
        ms.push_back(Ms(a, b));
    }
    return ms;
}

void Report(const char* what, const char* route, std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    printf("%-44s %-9s min %7.2f ms, median %7.2f ms, max %7.2f ms (%d runs)\n", what, route, ms.front(),
           ms[ms.size() / 2], ms.back(), Runs);
}

// `across`: every point anywhere on the overlay, so that each segment runs
// across it; else each point within 40 px of the last, as a long trace.
void Bench(bool across) {
    const char* route = across ? "across" : "traced";
    fake::FakeWindow Form1, Form2;
    fake::FakeContainer Picture1;
    fake::FakeLabel Label1, Label2, Label3, Label4, Label5, Label6, OverlayLabel1;
    fake::FakeEntryBox Text1;
    fake::FakeDropDown Combo1;
    fake::FakeButton Command1, Command2, Command3, Command4, Command5;
    fake::FakeDesktop desktop;
    win32::DibSurface surface(Width, Height);
    Platform ui{{Form1, Picture1, Label1, Label2, Label3, Label4, Label5, Label6, Text1, Combo1, Command1, Command2,
                 Command3, Command4, Command5},
                {Form2, OverlayLabel1, surface},
                desktop};
    // Where start-up puts the overlay on that screen.
    Form2.left = 255;
    Form2.top = 1965;

    Measurement m;
    Append(m.ScalePoints, m.ScaleCount, {100, 200});
    Append(m.ScalePoints, m.ScaleCount, {300, 200});
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> step(-40, 40), x(20, Width), y(140, Height + 130);
    ScreenPoint p{900, 600};
    for (int i = 0; i < Points; ++i) {
        if (across) {
            p = {x(rng), y(rng)};
        } else {
            p.x = std::clamp(p.x + step(rng), 20, Width);
            p.y = std::clamp(p.y + step(rng), 140, Height + 130);
        }
        Append(m.RoutePoints, m.RouteCount, p);
    }
    Core core{m, ui};

    Report("RedrawAllMarks, 10^4 route points", route, Time([] {}, [&] { RedrawAllMarks(core); }));

    WNDCLASSW wc{};
    wc.lpfnWndProc = Paint;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"RedrawBench";
    RegisterClassW(&wc);  // for the second route it is there already
    HWND window = CreateWindowExW(0, L"RedrawBench", L"", WS_POPUP | WS_BORDER | WS_VISIBLE, 16, 131, Width + 2,
                                  Height + 2, nullptr, nullptr, wc.hInstance, nullptr);
    painted = &surface;
    surface.ShowIn(window);
    UpdateWindow(window);
    const auto pump = [] {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    };
    pump();
    // Each from a surface without marks, so that every mark changes pixels
    // that the paint then brings to the window.
    const auto erased = [&] {
        EraseAllMarks(core);
        UpdateWindow(window);
    };
    Report("RedrawAllMarks and the paint of it", route, Time(erased, [&] {
               RedrawAllMarks(core);
               UpdateWindow(window);
           }));

    // What a minimise leaves, then what a restore does for the overlay; and
    // where its time goes: the window shown again (Wine makes its screen
    // buffer anew), with the marks redrawn, with the paint alone.
    const auto hidden = [&] {
        erased();
        ShowWindow(window, SW_HIDE);
        pump();
    };
    Report("restore: shown, RedrawAllMarks, painted", route, Time(hidden, [&] {
               ShowWindow(window, SW_SHOWNA);
               RedrawAllMarks(core);
               UpdateWindow(window);
           }));
    Report("  of it: shown", route, Time(hidden, [&] { ShowWindow(window, SW_SHOWNA); }));
    Report("  of it: shown, RedrawAllMarks", route, Time(hidden, [&] {
               ShowWindow(window, SW_SHOWNA);
               RedrawAllMarks(core);
           }));
    Report("  of it: shown, painted without marks", route, Time(hidden, [&] {
               ShowWindow(window, SW_SHOWNA);
               UpdateWindow(window);
           }));

    // Back with a scale entered, once and ten times in a row, each press
    // painted; the points put back between the runs.
    Text1.text = "100";
    RedrawAllMarks(core);
    UpdateWindow(window);
    constexpr int MostPresses = 10;
    std::vector<ScreenPoint> tail;
    for (int i = Points - MostPresses; i < Points; ++i) tail.push_back(At(m.RoutePoints, i));
    for (const int presses : {1, MostPresses}) {
        Report(presses == 1 ? "Back, painted" : "ten presses of Back, each painted", route, Time(
                   [&] {
                       if (m.RouteCount == Points) return;
                       while (m.RouteCount < Points) {
                           const ScreenPoint q = tail[static_cast<std::size_t>(m.RouteCount - (Points - MostPresses))];
                           Append(m.RoutePoints, m.RouteCount, q);
                           DrawSegment(core, At(m.RoutePoints, m.RouteCount - 2), q, MarkColor);
                           DrawMarker(core, q, MarkColor);
                       }
                       UpdateWindow(window);
                   },
                   [&] {
                       for (int i = 0; i < presses; ++i) {
                           Back(core);
                           UpdateWindow(window);
                       }
                   }));
    }
    if (Label2.caption.empty()) printf("Back showed no readout\n");

    // A pointer move with the loupe shown over this route: the rule, the
    // capture of its square from the screen, the paint of its window.
    win32::LoupeWindow loupe(wc.hInstance, window, surface);
    ui.loupe = &loupe;
    Form2.width = float(Width + 2) * TwipsPerPixel;
    Form2.height = float(Height + 2) * TwipsPerPixel;
    m.PointerOverOverlay = true;
    m.LoupeForRoute = true;
    int moves = 0;
    Report("a pointer move with the loupe shown", route, Time([] {}, [&] {
        desktop.cursor = {600 + (moves++ & 63), 700};
        LoupePointerMoved(core);
        UpdateWindow(loupe.Handle());
    }));
    if (!m.LoupeShown) printf("the loupe never showed\n");
    loupe.Hide();
    ui.loupe = nullptr;
    surface.ShowIn(nullptr);
    painted = nullptr;
    DestroyWindow(window);
}

}  // namespace

int wmain() {
    Bench(false);
    Bench(true);
    return 0;
}
