// How a caption fits into a label that cannot grow: smaller type first, and
// only then a cut, at the left, marked, so that a long readout is never shown
// as a shorter number.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace varnholt {

struct FittedCaption {
    int pixelSize;
    std::string shown;  // UTF-8
};

inline constexpr int SmallestCaptionPixels = 7;

// widthAt(text, pixelSize) is the text's width in pixels in the label's font
// at that size. The design size when the text fits at it; else the largest
// size from SmallestCaptionPixels up at which it fits; else, at that
// smallest size, the text cut at the left behind a leading "…" so that the
// shown text fits.
FittedCaption FitCaption(std::string_view text, int boxWidthPx, int designPixelSize,
                         const std::function<int(std::string_view, int)>& widthAt);

// What the label's tooltip shows: the one the program gave it; else, for a
// caption shown cut, the whole caption, so that it can still be read.
std::string LabelToolTip(std::string_view caption, const FittedCaption& fitted, std::string_view given);

}  // namespace varnholt
