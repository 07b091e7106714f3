// What every handler of the core reaches: the measurement and the desktop.
#pragma once

#include "model/measurement.h"
#include "platform/platform.h"

namespace varnholt {

struct MapMove;

struct Core {
    Measurement& state;
    Platform& ui;
    // Letting the map move beneath the overlay (overlay/map_move.h); null
    // where the program is run without it.
    MapMove* move = nullptr;
};

// The texts the prompts show, character for character.
inline constexpr const char* ScalePrompt = "地図上のスケールの両端をクリックしてください";
inline constexpr const char* PointPrompt = "地図上のポイントをクリックしてください";
inline constexpr const char* EntryPrompt = "スケールの基準距離を入力してください";
inline constexpr const char* MovePrompt = "地図を動かしたら、ここかF9キーを押してください";
inline constexpr const char* ConfirmPrompt = "合っていればEnterキー、違えば最後の点をクリックしてください";
inline constexpr const char* PlacePrompt = "最後の点の新しい位置をクリックしてください";
inline constexpr const char* ZoomPrompt = "一つ前の点をクリックするかEnterキーを押してください";

}  // namespace varnholt
