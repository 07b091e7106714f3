// One match of a patch around the last point over a whole 1920 x 1080
// screen, as a return from moving the map makes: a pan, a zoom, and a
// refusal on an empty page.
#include <benchmark/benchmark.h>

#include "map_views.h"
#include "model/map_match.h"

namespace varnholt::test {
namespace {

constexpr int PatchRadius = 48;

// The committed map enlarged four times: several screens of it.
const GreyMap& BigMap() {
    static const GreyMap map = Enlarged(CommittedMap(), 4);
    return map;
}

View FullScreen() {
    View v;
    v.width = 1920, v.height = 1080;
    v.noise = 2;
    return v;
}

void Run(benchmark::State& state, const GreyMap& map, ScreenPoint point, double dx, double dy, double zoom) {
    View before = FullScreen();
    before.left = 200, before.top = 150;
    View after = before;
    after.seed = 2;
    after.zoom = zoom;
    after.left = before.left + point.x - (point.x + dx) / zoom;
    after.top = before.top + point.y - (point.y + dy) / zoom;
    const ScreenImage patch = PatchAround(Screen(map, before), point, PatchRadius);
    const ScreenImage screen = Screen(map, after);
    MapMatch m;
    for (auto _ : state) {
        m = FindPatch(patch, point, screen);
        benchmark::DoNotOptimize(m);
    }
    state.counters["found"] = m.Found();
    state.counters["uncertainty_px"] = m.uncertainty;
}

void BM_MatchPan(benchmark::State& state) { Run(state, BigMap(), {700, 560}, -613.4, 287.6, 1); }
void BM_MatchZoom(benchmark::State& state) { Run(state, BigMap(), {700, 560}, 120.5, -80.25, 1.25); }
void BM_MatchBlankPage(benchmark::State& state) {
    static const GreyMap blank{2400, 1500, std::vector<std::uint8_t>(2400 * 1500, 255)};
    Run(state, blank, {700, 560}, 100, 50, 1);
}

BENCHMARK(BM_MatchPan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MatchZoom)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MatchBlankPage)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace varnholt::test

BENCHMARK_MAIN();
