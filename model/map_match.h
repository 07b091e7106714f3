// Where the map went: a patch of the screen read before the map was moved,
// found again in the screen read after it, by normalised cross-correlation
// of luma over a pyramid, with a sub-pixel peak and a zoom. The overlay's
// tint lies over both images alike; luma is affine in the map under it, and
// the correlation does not see an affine change. The marks stay where they
// were on the screen while the map moves, so the patch's mark pixels are
// left out of it.
#pragma once

#include "platform/screen_image.h"
#include "platform/types.h"

namespace varnholt {

// A place on the screen to a fraction of a pixel.
struct SubPixel {
    double x = 0;
    double y = 0;
};

enum class MatchRefusal {
    None,
    Blank,      // the patch has nothing to follow (open sea, an empty page)
    Weak,       // nothing in the later image is like it
    Ambiguous,  // two places are alike (a repeated pattern, a grid)
    Vague,      // the peak is too flat to place (a straight line)
};

struct MapMatch {
    MatchRefusal refusal = MatchRefusal::Weak;
    bool Found() const { return refusal == MatchRefusal::None; }
    SubPixel to;                  // where the followed point lies now
    double scale = 1;             // the map shows this much larger now
    double uncertainty = 0;       // pixels, bounding the error of `to`
    double scaleUncertainty = 0;  // relative, of `scale`
    double score = 0;             // the correlation at the match, at most 1
    double runnerUp = 0;          // the best correlation at any other place
};

// The patch of `screen` within `radius` pixels of p, cut at its edges. A
// radius of 48 (97 x 97 pixels) is what the tests and the benchmark follow:
// larger holds more of the map to match and costs more.
ScreenImage PatchAround(const ScreenImage& screen, ScreenPoint p, int radius);

// Finds `patch` (read earlier; its origin says where it was) in `after`, the
// whole of which is searched, and says where the screen pixel `point` of
// the earlier image lies in it. Zooms between 1/2 and 2 are found.
MapMatch FindPatch(const ScreenImage& patch, ScreenPoint point, const ScreenImage& after);

// A match is refused below this correlation...
inline constexpr double MinMatchScore = 0.8;
// ...when another place correlates within this much of it...
inline constexpr double MinMatchMargin = 0.1;
// ...when the patch's luma varies by less than this (standard deviation,
// of 255)...
inline constexpr double MinPatchContrast = 2.0;
// ...and when the peak cannot be placed to this many pixels.
inline constexpr double MaxMatchUncertainty = 3.0;

}  // namespace varnholt
