// The two windows as designed: every control's place, text and look. Both
// backends build their real controls from these values and nothing else.
#pragma once

#include <cmath>
#include <string>

#include "platform/types.h"

namespace varnholt {

// The texts the prompts show, character for character: the panel's prompt
// line and the overlay's caption say them.
inline constexpr const char* ScalePrompt = "地図上のスケールの両端をクリックしてください";
inline constexpr const char* PointPrompt = "地図上のポイントをクリックしてください";
inline constexpr const char* EntryPrompt = "スケールの基準距離を入力してください";
// While the map moves beneath the overlay, and on the way back to measuring.
inline constexpr const char* MovePrompt = "地図を動かしたら、ここかF9キーを押してください";
inline constexpr const char* ConfirmPrompt = "合っていればEnterキー、違えば最後の点をクリックしてください";
inline constexpr const char* PlacePrompt = "最後の点の新しい位置をクリックしてください";
inline constexpr const char* ZoomPrompt = "一つ前の点をクリックするかEnterキーを押してください";

}  // namespace varnholt

namespace varnholt::design {

// The requested face, stored with the Shift_JIS character set; a backend
// falls back to a Japanese Gothic present on the system when it is absent.
inline constexpr const char* FontFace = "ＭＳ Ｐゴシック";

// The faces a backend tries, in this order, taking the first the system has
// with Japanese glyphs: the requested face and its English name, the
// Japanese Gothics of later Windows versions, then those of Linux desktops.
inline constexpr const char* FontFaces[] = {
    FontFace,       "MS PGothic", "Meiryo UI",        "Yu Gothic UI", "MS UI Gothic",
    "IPAPGothic",   "IPAGothic",  "VL PGothic",       "Noto Sans CJK JP", "TakaoPGothic",
};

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
    // Transparent on the blue with this text color, or opaque in the
    // system's label colors (button face and button text).
    bool systemColors;
    Color textColor;
    bool visible;
};

struct ButtonDesign {
    const char* text;
    Box box;
    bool enabled;
};

// ---- Geometry: twips at the interface, whole pixels of the layout

// The whole pixels nearest to a twips value, halves away from zero.
inline int PixelsOf(float twips) { return static_cast<int>(std::lround(twips / TwipsPerPixel)); }
inline constexpr float TwipsOf(int pixels) { return static_cast<float>(pixels) * TwipsPerPixel; }

// The resolution the layout is drawn for: 15 twips a pixel is 96 dpi.
inline constexpr float LayoutDpi = 1440.0f / TwipsPerPixel;

// What a design value counts: twips on the panel, pixels on the overlay.
enum class Units { Twips, Pixels };

// A design value in the layout's whole pixels, and back.
inline int LayoutPixels(float value, Units units) {
    return units == Units::Twips ? PixelsOf(value) : static_cast<int>(std::lround(value));
}
inline float DesignValue(int pixels, Units units) {
    return units == Units::Twips ? TwipsOf(pixels) : static_cast<float>(pixels);
}
// A font's size in points as the layout's pixels.
inline int FontPixels(float points) { return static_cast<int>(std::lround(points * LayoutDpi / 72.0f)); }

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

// What a screen reader says for the controls that show no text of their own.
inline constexpr const char* Text1Name = "スケール";
inline constexpr const char* Combo1Name = "単位";
inline constexpr const char* UnitEntries[] = {"ｍ", "ｋｍ"};

inline constexpr ButtonDesign Command1{"戻る", {7920, 75, 975, 425}, true};
inline constexpr ButtonDesign Command2{"クリア", {9000, 75, 975, 425}, true};
inline constexpr ButtonDesign Command3{"終了", {10080, 240, 975, 495}, true};
inline constexpr ButtonDesign Command4{"積算", {7920, 540, 975, 425}, false};
inline constexpr ButtonDesign Command5{"リセット", {9000, 540, 975, 425}, true};

// ---- The overlay

// Where its frame starts, in twips from the screen's top: just below the panel.
inline constexpr float OverlayTop = 1970;
inline constexpr int OverlayClientWidth = 12915;  // twips, one pixel in from the frame
inline constexpr int OverlayClientHeight = 8955;
// What a screen reader says for the overlay window.
inline constexpr const char* OverlayName = "計測オーバーレイ";
// The prompt's box is in the overlay's pixels.
inline constexpr LabelDesign OverlayLabel1{ScalePrompt, {48, 160, 769, 113}, Align::Centre, Font::Bold36, false, MarkColor, true};

// ---- What the faces must draw

// The digits and point of the readout and the entry box, the Latin letters
// of the units and tooltips, and the Japanese of every caption and prompt.
// A face that lacks any of them draws boxes in their place (Droid Sans
// Fallback has no digits), so the backends choose faces by this sample.
inline constexpr const char* FaceSampleDigits = "0123456789.";
inline constexpr const char* FaceSampleLatin = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
inline std::string FaceSampleJapanese() {
    std::string s;
    for (const char* t : {Label1.text, Label3.text, Label4.text, Label6.text, Text1Name, Combo1Name, UnitEntries[0],
                          UnitEntries[1], Command1.text, Command2.text, Command3.text, Command4.text, Command5.text,
                          ScalePrompt, PointPrompt, EntryPrompt})
        s += t;
    return s;
}
inline std::string FaceSample() { return std::string(FaceSampleDigits) + FaceSampleLatin + FaceSampleJapanese(); }

// The face of every text that needs no other: the first that draws the whole
// sample; where none does (a system whose only Japanese face has no digits),
// the first that draws its Japanese, and a text it lacks takes the first face
// that draws that text. `firstCovering(utf8)` is the desktop's answer: the
// first of its faces, in the order it tries them, that has every character.
template <class FirstCovering>
auto MainFace(FirstCovering&& firstCovering) {
    if (auto all = firstCovering(FaceSample())) return all;
    return firstCovering(FaceSampleJapanese());
}

}  // namespace varnholt::design
