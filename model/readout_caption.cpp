#include "model/readout_caption.h"

namespace varnholt {

void SetReadout(Panel& panel, std::string_view text) {
    const bool changed = panel.Label2.Caption() != text;
    panel.Label2.SetCaption(text);
    if (changed) panel.Label2.AnnounceCaption();
}

}  // namespace varnholt
