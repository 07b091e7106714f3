// RedrawAllMarks on the Qt overlay's real surface: every marker and every
// segment of a long route drawn into the retained image, then the same with
// the repaint that brings it to the window. Runs offscreen unless a platform
// is set.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <random>

#include "overlay/marks.h"
#include "panel/program.h"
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
BENCHMARK(BM_RedrawAllMarksAndRepaint)->Args({10000, 20})->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
