#include "overlay/reanchor.h"

#include "model/distance.h"
#include "overlay/marks.h"

#include <utility>

namespace varnholt {

void Reanchor(Core& core, const Reanchoring& r) { ReanchorFrom(core, core.state, r); }

void ReanchorFrom(Core& core, const Measurement& from, const Reanchoring& r) {
    if (!IsUsable(r)) return;
    // A minimised panel's overlay holds no marks; its restore draws them.
    const bool shown = core.overlay.window.Visible();
    if (shown) EraseAllMarks(core);
    Measurement moved = from;
    MoveStoredPoints(moved, r);
    core.state = std::move(moved);
    if (shown) RedrawAllMarks(core);
    if (core.state.RouteCount > 0) ShowDistance(core);
    else ShowPrecision(core);
}

}  // namespace varnholt
