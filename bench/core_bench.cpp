// The cost of the handlers that walk the whole route: an accepted route click
// (its readout sums every leg) and ShowDistance itself.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "double/fake_platform.h"
#include "model/distance.h"
#include "overlay/loupe.h"
#include "overlay/point_capture.h"

namespace varnholt {
namespace {

// Counts the calls and keeps the last, so a long run holds no growing log.
class CountingSurface final : public Surface {
public:
    Color fill = MarkColor;
    std::uint64_t calls = 0;
    OverlayPoint last{};

    Color FillColor() const override { return fill; }
    void SetFillColor(Color c) override { fill = c; ++calls; }
    void Circle(OverlayPoint centre, float, Color) override { last = centre; ++calls; }
    void Line(OverlayPoint, OverlayPoint b, Color) override { last = b; ++calls; }
};

// The fake desktop's controls with the counting surface, and a measurement
// that already holds `route` points: two scale ends 100 pixels apart and a
// zig-zag route.
struct Bench {
    CountingSurface surface;
    fake::FakePlatform fp{surface};
    Measurement state;
    Core core{state, fp.ui};

    explicit Bench(std::int32_t route) {
        fp.Form2.left = 250;
        fp.Form2.top = 1970;
        fp.Combo1.index = 0;
        fp.Text1.text = "1";
        Append(state.ScalePoints, state.ScaleCount, {100, 100});
        Append(state.ScalePoints, state.ScaleCount, {200, 100});
        state.RoutePoints.reserve(static_cast<std::size_t>(route) + 1);
        for (std::int32_t i = 0; i < route; ++i)
            Append(state.RoutePoints, state.RouteCount, {i % 1000, (i * 7) % 997});
    }
};

void RouteClick(benchmark::State& s) {
    const auto n = static_cast<std::int32_t>(s.range(0));
    Bench b(n);
    b.fp.desktop.cursor = {321, 654};
    for (auto _ : s) {
        OverlayClicked(b.core);
        benchmark::DoNotOptimize(b.surface.last);
        // Take the point back the way a removal does, so every click meets n.
        b.state.RouteCount = n;
    }
    if (b.fp.Label2.caption.empty()) s.SkipWithError("no readout");
    s.counters["points"] = n;
}
BENCHMARK(RouteClick)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void ShowDistanceAt(benchmark::State& s) {
    const auto n = static_cast<std::int32_t>(s.range(0));
    Bench b(n);
    for (auto _ : s) {
        ShowDistance(b.core);
        benchmark::DoNotOptimize(b.fp.Label2.caption.data());
    }
    s.counters["points"] = n;
}
BENCHMARK(ShowDistanceAt)->Arg(1000000)->Unit(benchmark::kMillisecond);

// A pointer move with the loupe shown at the end of a long route: the
// rule, the picture's composition, and the loupe's two calls (a capture of
// the square, a show), which here only count.
class CountingLoupe final : public Loupe {
public:
    std::uint64_t calls = 0;
    void Capture(ScreenImage& image) override { calls += image.pixels.size(); }
    void Show(ScreenPoint, const ScreenImage& picture) override { calls += picture.pixels[0]; }
    void Hide() override { ++calls; }
};

void LoupeMove(benchmark::State& s) {
    const auto n = static_cast<std::int32_t>(s.range(0));
    Bench b(n);
    CountingLoupe loupe;
    b.fp.ui.loupe = &loupe;
    b.state.PointerOverOverlay = true;
    b.state.LoupeForRoute = true;
    std::int32_t x = 0;
    for (auto _ : s) {
        b.fp.desktop.cursor = {600 + (x++ & 63), 700};
        LoupePointerMoved(b.core);
        benchmark::DoNotOptimize(loupe.calls);
    }
    if (!b.state.LoupeShown) s.SkipWithError("the loupe never showed");
    s.counters["points"] = n;
}
BENCHMARK(LoupeMove)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace varnholt

BENCHMARK_MAIN();
