/*
 * Tries the whole caption at falling sizes, then ever shorter tails at one small size;
 * LabelToolTip recognises a cut by comparing the result with the caption.
 */
#include "model/readout_fit.h"

#include <algorithm>

namespace varnholt {

namespace {

constexpr std::string_view Ellipsis = "…";

// UTF-8 continuation bytes have the form 10xxxxxx; cutting before one would split a character.
bool StartsCharacter(char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }

}  // namespace

FittedCaption FitCaption(std::string_view text, int boxWidthPx, int designPixelSize,
                         const std::function<int(std::string_view, int)>& widthAt) {
    if (widthAt(text, designPixelSize) <= boxWidthPx) return {designPixelSize, std::string(text)};
    for (int size = designPixelSize - 1; size >= SmallestCaptionPixels; --size)
        if (widthAt(text, size) <= boxWidthPx) return {size, std::string(text)};

    // Drop whole characters from the left until the rest, behind the mark, fits.
    const int size = std::min(designPixelSize, SmallestCaptionPixels);
    std::string shown;
    // At cut == text.size() only the mark remains, and it is returned even if wider than the box.
    for (std::size_t cut = 1; cut <= text.size(); ++cut) {
        if (cut < text.size() && !StartsCharacter(text[cut])) continue;
        shown = std::string(Ellipsis) + std::string(text.substr(cut));
        if (widthAt(shown, size) <= boxWidthPx) break;
    }
    return {size, shown};
}

std::string LabelToolTip(std::string_view caption, const FittedCaption& fitted, std::string_view given) {
    if (!given.empty()) return std::string(given);
    if (fitted.shown != caption) return std::string(caption);
    return "";
}

}  // namespace varnholt
