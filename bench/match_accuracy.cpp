// The matcher's accuracy over some 300 moves of the test map for each kind
// of move: how many it found, its errors against the true place, and the
// uncertainty it reported (the table in docs/performance-core.md).
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "map_views.h"
#include "model/map_match.h"

using namespace varnholt;
using namespace varnholt::test;

int main() {
    const GreyMap map = CommittedMap();
    if (map.v.empty()) return 1;
    struct Kind {
        const char* name;
        double zoom, noise;
        bool fractions;
    };
    const Kind kinds[] = {{"whole pixels", 1, 0, false},    {"fractions", 1, 0, true},
                          {"fractions, noise 4", 1, 4, true}, {"fractions, noise 8", 1, 8, true},
                          {"zoomed 1.3", 1.3, 2, true},       {"zoomed 0.8", 0.8, 2, true}};
    std::printf("%-20s %5s %5s %9s %9s %9s %9s %8s\n", "move", "tried", "found", "mean err", "max err", "max unc",
                "outside", "max zoom");
    for (const Kind& k : kinds) {
        int tried = 0, found = 0, outside = 0;
        double sum = 0, worst = 0, widest = 0, zoomWorst = 0;
        for (int i = 0; i < 300; ++i) {
            // 53 and 37 share no factor with 300 and 180, so the points spread over x 50 to 349
            // and y 50 to 229, the same ones for each kind.
            const ScreenPoint p{50 + (i * 53) % 300, 50 + (i * 37) % 180};
            // For i = 1 with fractions, p is (103, 87), dx is 29 - 60 + 0.7 = -30.3 and dy is 17 -
            // 30 + 0.3 = -12.7, so the true place is (72.7, 74.3).
            const double dx = (i * 29) % 121 - 60 + (k.fractions ? (i * 7) % 10 / 10.0 : 0);
            const double dy = (i * 17) % 61 - 30 + (k.fractions ? (i * 3) % 10 / 10.0 : 0);
            const double toX = p.x + dx, toY = p.y + dy;
            // Skipped before tried is counted, so such a move is no miss: i = 0 would put x at 50
            // - 60 = -10.
            if (toX < 10 || toY < 10 || toX > 390 || toY > 270) continue;
            View before;
            before.left = 120, before.top = 60, before.noise = k.noise, before.seed = static_cast<unsigned>(i + 1);
            const ScreenPoint previous{p.x - 30, p.y + 12}, beforeThat{p.x - 35, p.y - 60};
            before.marks = {p, previous};
            before.segments = {{previous, p}, {previous, beforeThat}};
            View after = before;
            // i + 100 against i + 1: the two views of one move never share a seed.
            after.seed = static_cast<unsigned>(i + 100);
            after.zoom = k.zoom;
            // Keeps the same map point under toX after zooming. For i = 1 at zoom 1.3, map x 120 +
            // 103 = 223 gives left = 223 - 72.7 / 1.3, about 167.08, and (223 - 167.08) * 1.3 is
            // 72.7 again.
            after.left = before.left + p.x - toX / k.zoom;
            after.top = before.top + p.y - toY / k.zoom;
            ++tried;
            const MapMatch m = FindPatch(PatchAround(Screen(map, before), p, 48), p, Screen(map, after));
            // A refusal only lowers found; the errors cover found moves alone.
            if (!m.Found()) continue;
            ++found;
            const double e = std::hypot(m.to.x - toX, m.to.y - toY);
            const double ze = std::abs(m.scale / k.zoom - 1);
            sum += e;
            worst = std::max(worst, e);
            widest = std::max(widest, m.uncertainty);
            zoomWorst = std::max(zoomWorst, ze);
            // Counted once per move, even if place and scale both miss their bounds; the scale's
            // bound is tested only where the zoom changed.
            if (e > m.uncertainty || (k.zoom != 1 && ze > m.scaleUncertainty)) ++outside;
        }
        std::printf("%-20s %5d %5d %9.3f %9.3f %9.3f %9d %7.2f%%\n", k.name, tried, found, found ? sum / found : 0.0,
                    worst, widest, outside, zoomWorst * 100);
    }
    return 0;
}
