// RedrawAllMarks on the Qt overlay's real surface: every marker and every
// segment of a long route drawn into the retained image, then the same with
// the repaint that brings it to the window. Runs offscreen unless a platform
// is set.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCursor>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

#include "overlay/loupe.h"
#include "overlay/marks.h"
#include "overlay/point_capture.h"
#include "model/distance.h"
#include "panel/program.h"
#include "panel/step_back.h"
#include "platform/qt/desktop.h"
#include "platform/qt/forms.h"

namespace {

using namespace varnholt;

struct Overlay {
    QTemporaryDir dir;
    qt::Desktop desktop{dir.filePath("varnholt.lock")};
    qt::Forms forms{desktop};
    Program program{forms.Platform()};
    Measurement state;
    Core core{state, forms.Platform()};

    // A route of `routePoints` points, each at most `step` pixels from the
    // last in x and in y, as a user traces a road; a step of 0 puts every
    // point anywhere on the overlay, so segments run across it.
    Overlay(int routePoints, int step) {
        forms.Connect(program);
        program.Form1_Load();
        QApplication::processEvents();
        std::mt19937 random(42);  // the same points every run
        const int left = int(forms.Form2->Left() / 15), top = int(forms.Form2->Top() / 15);
        const int right = left + int(forms.Form2->Width() / 15) - 1;
        const int bottom = top + int(forms.Form2->Height() / 15) - 1;
        std::uniform_int_distribution<int> x(left, right), y(top, bottom), d(-step, step);
        Append(state.ScalePoints, state.ScaleCount, {x(random), y(random)});
        Append(state.ScalePoints, state.ScaleCount, {x(random), y(random)});
        ScreenPoint p{(left + right) / 2, (top + bottom) / 2};
        for (int i = 0; i < routePoints; ++i) {
            if (step == 0) {
                p = {x(random), y(random)};
            } else {
                p.x = std::clamp(p.x + d(random), left, right);
                p.y = std::clamp(p.y + d(random), top, bottom);
            }
            Append(state.RoutePoints, state.RouteCount, p);
        }
    }
};

void BM_RedrawAllMarks(benchmark::State& s) {
    Overlay overlay(static_cast<int>(s.range(0)), static_cast<int>(s.range(1)));
    for (auto _ : s) {
        RedrawAllMarks(overlay.core);
        benchmark::DoNotOptimize(overlay.forms.Form2->View().Image().constBits());
    }
}
BENCHMARK(BM_RedrawAllMarks)->Args({10000, 20})->Args({10000, 0})->Unit(benchmark::kMillisecond);

void BM_RedrawAllMarksAndRepaint(benchmark::State& s) {
    Overlay overlay(static_cast<int>(s.range(0)), static_cast<int>(s.range(1)));
    for (auto _ : s) {
        RedrawAllMarks(overlay.core);
        overlay.forms.Form2->View().repaint();
    }
}
BENCHMARK(BM_RedrawAllMarksAndRepaint)->Args({10000, 20})->Args({10000, 0})->Unit(benchmark::kMillisecond);

// The overlay's part of a restore: shown again, every mark redrawn and
// painted, after what a minimise leaves (the marks erased, the overlay
// hidden).
void BM_Restore(benchmark::State& s) {
    Overlay overlay(static_cast<int>(s.range(0)), static_cast<int>(s.range(1)));
    for (auto _ : s) {
        s.PauseTiming();
        EraseAllMarks(overlay.core);
        overlay.forms.Form2->SetVisible(false);
        QApplication::processEvents();
        s.ResumeTiming();
        overlay.forms.Form2->SetVisible(true);
        RedrawAllMarks(overlay.core);
        overlay.forms.Form2->View().repaint();
    }
}
BENCHMARK(BM_Restore)->Args({10000, 20})->Args({10000, 0})->Unit(benchmark::kMillisecond);

// Presses of Back with a scale entered, each one point off, every mark
// redrawn, the readout, the paint; the points are put back between the runs.
void BM_Back(benchmark::State& s) {
    Overlay overlay(static_cast<int>(s.range(0)), static_cast<int>(s.range(1)));
    const auto presses = static_cast<std::int32_t>(s.range(2));
    overlay.forms.Text1->SetText("100");
    RedrawAllMarks(overlay.core);
    overlay.forms.Form2->View().repaint();
    Measurement& m = overlay.state;
    const std::int32_t n = m.RouteCount;
    std::vector<ScreenPoint> taken;
    for (std::int32_t i = n - presses; i < n; ++i) taken.push_back(At(m.RoutePoints, i));
    for (auto _ : s) {
        for (std::int32_t i = 0; i < presses; ++i) {
            Back(overlay.core);
            overlay.forms.Form2->View().repaint();
        }
        s.PauseTiming();
        for (const ScreenPoint p : taken) {
            Append(m.RoutePoints, m.RouteCount, p);
            DrawSegment(overlay.core, At(m.RoutePoints, m.RouteCount - 2), p, MarkColor);
            DrawMarker(overlay.core, p, MarkColor);
        }
        overlay.forms.Form2->View().repaint();
        s.ResumeTiming();
    }
    if (overlay.forms.Label2->Caption().empty()) s.SkipWithError("no readout");
}
BENCHMARK(BM_Back)->Args({10000, 20, 1})->Args({10000, 0, 1})->Args({10000, 20, 10})->Args({10000, 0, 10})->Unit(benchmark::kMillisecond);

// An accepted route click in the real program, its readout summing every
// leg of a route of n points, against the core benchmark's RouteClick: the
// difference between n = 10^5 and 10^3 is the cost of the sum itself.
void BM_RouteClick(benchmark::State& s) {
    Overlay overlay(static_cast<int>(s.range(0)), 20);
    overlay.forms.Text1->SetText("100");
    const int n = overlay.state.RouteCount;
    const QPoint at = overlay.forms.Form2->View().mapToGlobal(QPoint(300, 400));
    QCursor::setPos(at);
    for (auto _ : s) {
        OverlayClicked(overlay.core);
        overlay.state.RouteCount = n;
    }
    if (overlay.forms.Label2->Caption().empty()) s.SkipWithError("no readout");
    s.counters["points"] = n;
}
BENCHMARK(BM_RouteClick)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// Clears the upper halves of the vector registers, which would make SSE
// code after AVX code pay for a state transition.
__attribute__((target("avx"))) void ZeroUpper() { __builtin_ia32_vzeroupper(); }

// The route's sum alone, timed on its own: alone (0), straight after what
// the click does before it, reading the pointer's place from the desktop
// (1), and the same with the vector registers' upper halves cleared in
// between (2), which shows whether an SSE/AVX transition costs anything.
void BM_RouteSum(benchmark::State& s) {
    Overlay overlay(100000, 20);
    const bool afterCursor = s.range(0) != 0;
    for (auto _ : s) {
        if (afterCursor) benchmark::DoNotOptimize(QCursor::pos());
        if (s.range(0) == 2) ZeroUpper();
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(RouteLength(overlay.state));
        s.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    s.counters["ns_per_point"] = benchmark::Counter(100000, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RouteSum)->Arg(0)->Arg(1)->Arg(2)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A pointer move with the loupe shown at the end of a route of 10^4
// points: the rule, one capture of its square from the X server, and the
// repaint of its window. On an X server only (QT_QPA_PLATFORM=xcb).
void BM_LoupeMove(benchmark::State& s) {
    Overlay overlay(static_cast<int>(s.range(0)), 20);
    if (overlay.forms.Platform().loupe == nullptr) {
        s.SkipWithError("no loupe on this platform");
        return;
    }
    overlay.state.PointerOverOverlay = true;
    overlay.state.LoupeForRoute = true;
    const QPoint at = overlay.forms.Form2->View().mapToGlobal(QPoint(300, 400));
    int i = 0;
    for (auto _ : s) {
        QCursor::setPos(at + QPoint(i++ & 63, 0));
        LoupePointerMoved(overlay.core);
        overlay.forms.loupe->repaint();
    }
    if (!overlay.state.LoupeShown) s.SkipWithError("the loupe never showed");
    s.counters["points"] = static_cast<double>(s.range(0));
}
BENCHMARK(BM_LoupeMove)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
