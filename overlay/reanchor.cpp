#include "overlay/reanchor.h"

#include "model/distance.h"
#include "overlay/marks.h"

namespace varnholt {

void Reanchor(Core& core, const Reanchoring& r) {
    if (!IsUsable(r)) return;
    // A minimised panel's overlay holds no marks; its restore draws them.
    const bool shown = core.ui.overlay.Form2.Visible();
    if (shown) EraseAllMarks(core);
    MoveStoredPoints(core.state, r);
    if (shown) RedrawAllMarks(core);
    if (core.state.RouteCount > 0) ShowDistance(core);
    else ShowPrecision(core);
}

}  // namespace varnholt
