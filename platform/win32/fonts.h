// The fonts of both windows, made once. The design asks for MS PGothic with
// the Shift_JIS character set; where that face is absent (Wine, a Windows
// without the Japanese fonts) the first Japanese Gothic that is present
// takes its place, so the texts never fall to a font without Japanese.
#pragma once

#include "design.h"
#include "platform/win32/win.h"

namespace varnholt::win32 {

// The face to request: MS PGothic when present, otherwise a present
// Japanese Gothic, otherwise MS PGothic anyway (the font mapper decides).
std::wstring JapaneseGothicFace();

HFONT CreateJapaneseFont(float points, bool bold, bool antialiased = true);

class Fonts {
public:
    Fonts();
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    HFONT panel = nullptr;          // the panel's own font, 9 pt
    HFONT bold12 = nullptr;         // Label1, Label2
    HFONT bold1575 = nullptr;       // Label3
    HFONT overlayPrompt = nullptr;  // the overlay's prompt, 36 pt bold

    HFONT Of(design::Font font) const;

private:
    static HFONT Create(design::Font font, bool antialiased = true);
};

}  // namespace varnholt::win32
