/*
 * The old caption is compared before the write replaces it; any announcement follows the write.
 */
#include "model/readout_caption.h"

namespace varnholt {

void SetReadout(Label& readout, std::string_view text) {
    const bool changed = readout.Caption() != text;
    readout.SetCaption(text);
    if (changed) readout.AnnounceCaption();
}

}  // namespace varnholt
