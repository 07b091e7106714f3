// The two windows as designed: every control's place, text and look. Both
// backends build their real controls from these values and nothing else.
#pragma once

#include "model/core.h"
#include "platform/types.h"

namespace varnholt::design {

// The requested face, stored with the Shift_JIS character set; a backend
// falls back to a Japanese Gothic present on the system when it is absent.
inline constexpr const char* FontFace = "ＭＳ Ｐゴシック";

// Point sizes; the panel font (the default user-interface font of the
// labels, buttons, entry box and selector that have none) is 9 pt.
enum class Font { Panel, Bold12, Bold15_75, Bold36 };
inline constexpr float PanelFontPoints = 9.0f;
inline constexpr float PointsOf(Font f) {
    return f == Font::Bold12 ? 12.0f : f == Font::Bold15_75 ? 15.75f : f == Font::Bold36 ? 36.0f : PanelFontPoints;
}
inline constexpr bool BoldOf(Font f) { return f != Font::Panel; }

enum class Align { Left, Centre, Right };

// Twips, within the container's client area; pixels for the overlay's prompt.
struct Box {
    int left, top, width, height;
};

struct LabelDesign {
    const char* text;
    Box box;
    Align align;
    Font font;
    // Transparent on the blue with this text colour, or opaque in the
    // system's label colours (button face and button text).
    bool systemColours;
    Colour textColour;
    bool visible;
};

struct ButtonDesign {
    const char* text;
    Box box;
    bool enabled;
};

// ---- The panel

inline constexpr const char* PanelCaption = "Varnholt";
inline constexpr int PanelClientWidth = 13875;   // twips; start-up changes the width only
inline constexpr int PanelClientHeight = 1005;
inline constexpr Box Picture1{240, 0, 11055, 960};

inline constexpr LabelDesign Label1{"距離", {0, 360, 735, 375}, Align::Left, Font::Bold12, false, White, true};
inline constexpr LabelDesign Label2{"0", {600, 360, 1095, 255}, Align::Right, Font::Bold12, true, 0, true};
inline constexpr LabelDesign Label3{"ｍ", {1800, 360, 390, 255}, Align::Left, Font::Bold15_75, false, White, true};
inline constexpr LabelDesign Label4{"スケール", {6240, 120, 1215, 255}, Align::Left, Font::Panel, false, White, true};
inline constexpr LabelDesign Label5{ScalePrompt, {2280, 420, 3855, 255}, Align::Centre, Font::Panel, false, MarkColor, true};
inline constexpr LabelDesign Label6{"積算", {720, 720, 855, 255}, Align::Centre, Font::Panel, false, MarkColor, false};

inline constexpr Box Text1{6240, 360, 735, 270};
inline constexpr Box Combo1{7080, 360, 735, 300};
inline constexpr const char* UnitEntries[] = {"ｍ", "ｋｍ"};

inline constexpr ButtonDesign Command1{"戻る", {7920, 75, 975, 425}, true};
inline constexpr ButtonDesign Command2{"クリア", {9000, 75, 975, 425}, true};
inline constexpr ButtonDesign Command3{"終了", {10080, 240, 975, 495}, true};
inline constexpr ButtonDesign Command4{"積算", {7920, 540, 975, 425}, false};
inline constexpr ButtonDesign Command5{"リセット", {9000, 540, 975, 425}, true};

// ---- The overlay

inline constexpr int OverlayClientWidth = 12915;  // twips, one pixel in from the frame
inline constexpr int OverlayClientHeight = 8955;
// The prompt's box is in the overlay's pixels.
inline constexpr LabelDesign OverlayLabel1{ScalePrompt, {48, 160, 769, 113}, Align::Centre, Font::Bold36, false, MarkColor, true};

}  // namespace varnholt::design
