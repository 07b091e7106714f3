#include "overlay/map_move.h"

#include <cmath>

#include "design.h"
#include "model/map_match.h"
#include "model/scale_entry.h"
#include "overlay/keyboard_placement.h"
#include "overlay/reanchor.h"
#include "platform/events.h"

namespace varnholt {

namespace {

// The matcher's patch: what its tests and benchmark follow.
constexpr int PatchRadius = 48;

// Scale ends first, then the route: the last is the one followed, the one
// before it gives a zoom.
std::optional<ScreenPoint> FromEnd(const Measurement& m, std::int32_t back) {
    const std::int32_t n = m.ScaleCount + m.RouteCount;
    const std::int32_t i = n - 1 - back;
    if (i < 0) return std::nullopt;
    return i < m.ScaleCount ? At(m.ScalePoints, i) : At(m.RoutePoints, i - m.ScaleCount);
}

// The prompt the measurement asks for when no move is under way.
const char* MeasuringPrompt(const Core& core) {
    if (core.state.ScaleCount < 2) return ScalePrompt;
    return IsScaleEntered(core.panel.scaleEntry.Text()) ? PointPrompt : EntryPrompt;
}

void LetInputThrough(Core& core, bool through) {
    core.ui.desktop.SetWindowLongW(core.overlay.window, GwlExStyle,
                                   through ? (WsExLayered | WsExTransparent) : WsExLayered);
}

void Finish(Core& core) {
    MapMove& mv = *core.move;
    mv = MapMove{};
    core.panel.prompt.SetCaption(MeasuringPrompt(core));
}

bool Near(ScreenPoint a, ScreenPoint b) {
    return std::hypot(static_cast<double>(a.x) - b.x, static_cast<double>(a.y) - b.y) <= AcceptRadius;
}

}  // namespace

bool MapMoving(const Core& core) { return core.move && core.move->phase == MapMove::Phase::Moving; }
bool Placing(const Core& core) { return core.move && core.move->phase == MapMove::Phase::Placing; }

void StartMapMove(Core& core) {
    // Without a hotkey the desktop may give the user no way back while the
    // map program has the input.
    if (!core.move || !core.ui.hotkey || core.move->phase != MapMove::Phase::Off) return;
    MapMove& mv = *core.move;
    const std::optional<ScreenPoint> last = FromEnd(core.state, 0);
    if (last) {
        mv.followed = *last;
        ScreenImage screen;
        // Read while the overlay still shows the marks: the matcher leaves
        // their pixels out, and they stay put while the map moves.
        if (core.ui.screen && core.ui.screen->ReadScreen(screen))
            mv.patch = PatchAround(screen, *last, PatchRadius);
    }
    mv.phase = MapMove::Phase::Moving;
    LetInputThrough(core, true);
    if (core.ui.hotkey) core.ui.hotkey->Grab(KeyF9, [&core] { ReturnFromMapMove(core); });
    core.panel.prompt.SetCaption(MovePrompt);
}

void ReturnFromMapMove(Core& core) {
    if (!MapMoving(core)) return;
    MapMove& mv = *core.move;
    if (core.ui.hotkey) core.ui.hotkey->Release();
    LetInputThrough(core, false);
    // Back, Clear or Reset while the map moved may have left nothing to follow.
    if (!FromEnd(core.state, 0)) {
        Finish(core);
        return;
    }
    mv.phase = MapMove::Phase::Placing;
    mv.before = core.state;
    mv.second = FromEnd(core.state, 1);
    if (mv.second && *mv.second == mv.followed) mv.second.reset();
    ScreenImage after;
    if (mv.patch.width > 0 && core.ui.screen && core.ui.screen->ReadScreen(after)) {
        const MapMatch match = FindPatch(mv.patch, mv.followed, after);
        if (match.Found()) {
            Reanchor(core, FromMatch(mv.followed, match));
            mv.proposed = true;
        }
    }
    core.panel.prompt.SetCaption(mv.proposed ? ConfirmPrompt : PlacePrompt);
    // The answer is the overlay's: its keys accept, its clicks place.
    core.overlay.window.SetFocus();
}

void RunCommand(Core& core, void (*command)(Core&)) {
    if (Placing(core)) Finish(core);
    command(core);
    if (MapMoving(core)) core.panel.prompt.SetCaption(MovePrompt);
}

bool MapMoveKey(Core& core, std::int16_t& KeyCode, std::int16_t Shift, bool Repeat) {
    if (!core.move || (Shift & (CtrlMask | AltMask | ShiftMask)) != 0) return false;
    if (KeyCode == KeyF9 && !Repeat) {
        if (core.move->phase == MapMove::Phase::Off) {
            if (!core.ui.hotkey) return false;
            StartMapMove(core);
        } else if (MapMoving(core)) ReturnFromMapMove(core);
        else return false;
    } else if ((KeyCode == KeyReturn || KeyCode == KeySpace) && Placing(core)) {
        // Held, it accepts once; its repeats must not place a point after.
        if (!Repeat) Finish(core);
    } else {
        return false;
    }
    KeyCode = 0;
    return true;
}

bool MapMoveClick(Core& core) {
    if (MapMoving(core)) return true;  // the overlay takes no point while it lets input through
    if (!Placing(core)) return false;
    MapMove& mv = *core.move;
    ScreenPoint at;
    core.ui.desktop.GetCursorPos(at);
    if (!mv.firstClick) {
        const std::optional<ScreenPoint> shown = FromEnd(core.state, 0);
        if (mv.proposed && shown && Near(at, *shown)) {
            Finish(core);
            return true;
        }
        ReanchorFrom(core, mv.before, FromClick(mv.followed, at));
        mv.firstClick = at;
        if (!mv.second) {
            Finish(core);
            return true;
        }
        core.panel.prompt.SetCaption(ZoomPrompt);
        return true;
    }
    ReanchorFrom(core, mv.before, FromClicks(mv.followed, *mv.firstClick, *mv.second, at));
    Finish(core);
    return true;
}

bool MapMoveButton(Core& core, std::int16_t Button, std::int16_t) {
    if (!core.move || !core.ui.hotkey || Button != MiddleButton || core.move->phase != MapMove::Phase::Off)
        return false;
    StartMapMove(core);
    return true;
}

}  // namespace varnholt
