// RedrawAllMarks with 10^4 route points on the program's real surface, a GDI
// DIB section, alone and with the blit of what it changed to a shown window.
// A timed loop, since Google Benchmark is not cross-built; prints the
// fastest, the median and the slowest of the runs.
#include "double/fake_platform.h"
#include "overlay/marks.h"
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

    std::vector<double> alone, shown;
    for (int i = 0; i < Runs; ++i) {
        LARGE_INTEGER a, b;
        QueryPerformanceCounter(&a);
        RedrawAllMarks(core);
        GdiFlush();
        QueryPerformanceCounter(&b);
        alone.push_back(Ms(a, b));
    }
    Report("RedrawAllMarks, 10^4 route points", route, alone);

    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"RedrawBench";
    RegisterClassW(&wc);  // for the second route it is there already
    HWND window = CreateWindowExW(0, L"RedrawBench", L"", WS_POPUP | WS_BORDER | WS_VISIBLE, 16, 131, Width + 2,
                                  Height + 2, nullptr, nullptr, wc.hInstance, nullptr);
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    ValidateRect(window, nullptr);
    // As the overlay does: the surface asks the window to repaint what it
    // changed, and the paint blits that.
    surface.ShowIn(window);
    for (int i = 0; i < Runs; ++i) {
        LARGE_INTEGER a, b;
        QueryPerformanceCounter(&a);
        RedrawAllMarks(core);
        RECT dirty{};
        GetUpdateRect(window, &dirty, FALSE);
        HDC dc = GetDC(window);
        surface.CopyTo(dc, dirty);
        ReleaseDC(window, dc);
        ValidateRect(window, nullptr);
        surface.Painted();
        GdiFlush();
        QueryPerformanceCounter(&b);
        shown.push_back(Ms(a, b));
    }
    Report("RedrawAllMarks and the blit to the window", route, shown);
    surface.ShowIn(nullptr);
    DestroyWindow(window);
}

}  // namespace

int wmain() {
    Bench(false);
    Bench(true);
    return 0;
}
