// The fonts of both windows, made once. The design asks for MS PGothic with
// the Shift_JIS character set; where that face is absent (Wine, a Windows
// without the Japanese fonts) the first of the design's Japanese Gothics
// that draws every text of the program takes its place, else any face of
// the system's that does. Where no face draws them all, a text is drawn in
// the first face that draws it, so no text shows as boxes.
#pragma once

#include "platform/win32/win.h"

#include <map>
#include <string_view>
#include <utility>

namespace varnholt::win32 {

// The face to request: the first that draws design::FaceSample (else its
// Japanese), the design's faces first; otherwise MS PGothic anyway (the
// font mapper decides).
std::wstring JapaneseGothicFace();

// Sized for 96 dpi whatever the display reports: the layout's 15 twips a
// pixel is 96 dpi, and the program declares no DPI awareness, so Windows
// scales the whole window where the display has more.
HFONT CreateJapaneseFont(float points, bool bold, bool antialiased = true);

class Fonts {
public:
    Fonts();
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    HFONT Of(design::Font font) const;
    // The font for this text: Of(font) where its face draws the whole text,
    // else the same size and weight in the first face that does.
    HFONT For(design::Font font, std::wstring_view text) const;
    // True when the font's face has a glyph for every character of the text.
    bool Draws(HFONT font, std::wstring_view text) const;

private:
    HFONT panel_ = nullptr;          // the panel's own font, 9 pt
    HFONT bold12_ = nullptr;         // Label1, Label2
    HFONT bold1575_ = nullptr;       // Label3
    HFONT overlayPrompt_ = nullptr;  // the overlay's prompt, 36 pt bold, aliased like the marks under it
    // Made for the texts the main face lacks: by design font and face.
    mutable std::map<std::pair<int, std::size_t>, HFONT> others_;
};

}  // namespace varnholt::win32
