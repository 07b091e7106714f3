// The fonts of both windows, made once. The design asks for MS PGothic with
// the Shift_JIS character set; where that face is absent (Wine, a Windows
// without the Japanese fonts) the first of the design's Japanese Gothics
// that is present takes its place, so the texts never fall to a font
// without Japanese.
#pragma once

#include "platform/win32/win.h"

namespace varnholt::win32 {

// The face to request: the first of design::FontFaces that is present,
// otherwise MS PGothic anyway (the font mapper decides).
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

private:
    HFONT panel_ = nullptr;          // the panel's own font, 9 pt
    HFONT bold12_ = nullptr;         // Label1, Label2
    HFONT bold1575_ = nullptr;       // Label3
    HFONT overlayPrompt_ = nullptr;  // the overlay's prompt, 36 pt bold, aliased like the marks under it
};

}  // namespace varnholt::win32
