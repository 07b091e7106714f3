// What every handler of the core reaches: the measurement and the desktop.
#pragma once

#include "model/measurement.h"
#include "platform/platform.h"

namespace varnholt {

struct Core {
    Measurement& state;
    Platform& ui;
};

// The texts the prompts show, character for character.
inline constexpr const char* ScalePrompt = "地図上のスケールの両端をクリックしてください";
inline constexpr const char* PointPrompt = "地図上のポイントをクリックしてください";
inline constexpr const char* EntryPrompt = "スケールの基準距離を入力してください";

}  // namespace varnholt
