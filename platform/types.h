// Value types that cross the platform interface.
#pragma once

#include <cstdint>

namespace varnholt {

// Screen pixels, origin at the screen's top-left, y downwards: what the
// cursor-position call returns, and the only form in which points are stored.
struct ScreenPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};

// A point on the overlay's drawing surface, in its pixels.
struct OverlayPoint {
    float x = 0.0f;
    float y = 0.0f;
    friend bool operator==(const OverlayPoint&, const OverlayPoint&) = default;
};

// 24-bit colors written 0x00BBGGRR; 0x80000005 names the system window color.
using Color = std::uint32_t;

inline constexpr Color MarkColor = 0x000000FF;
inline constexpr Color OverlayBackColor = 0x00FFFFC0;
inline constexpr Color PanelBlue = 0x00FF0000;
inline constexpr Color White = 0x00FFFFFF;
inline constexpr Color SystemWindowColor = 0x80000005;

// Window-style constants of the two Windows calls the overlay makes, named
// unlike <windows.h>'s macros so that include order does not matter.
inline constexpr std::int32_t GwlExStyle = -20;
inline constexpr std::int32_t WsExLayered = 0x80000;
// Clicks, drags and the wheel go to the window beneath.
inline constexpr std::int32_t WsExTransparent = 0x20;
inline constexpr std::uint32_t LwaAlpha = 2;

// Window geometry is in twips, 15 to the pixel; design.h converts.
inline constexpr float TwipsPerPixel = 15.0f;

enum class WindowState : int { Normal = 0, Minimised = 1, Maximised = 2 };

}  // namespace varnholt
