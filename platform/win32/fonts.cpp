#include "platform/win32/fonts.h"

#include <cmath>

namespace varnholt::win32 {

namespace {

// The dots a point at the layout's resolution.
constexpr float DesignDpi = 1440.0f / TwipsPerPixel;

int CALLBACK Found(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    return 0;
}

// Present with Japanese glyphs: the face must offer the Shift_JIS character set.
bool Present(HDC dc, const std::wstring& face) {
    LOGFONTW lf{};
    lf.lfCharSet = SHIFTJIS_CHARSET;
    lstrcpynW(lf.lfFaceName, face.c_str(), LF_FACESIZE);
    bool found = false;
    EnumFontFamiliesExW(dc, &lf, Found, reinterpret_cast<LPARAM>(&found), 0);
    return found;
}

}  // namespace

std::wstring JapaneseGothicFace() {
    static const std::wstring face = [] {
        HDC dc = GetDC(nullptr);
        std::wstring chosen = Widen(design::FontFace);
        for (const char* f : design::FontFaces) {
            std::wstring candidate = Widen(f);
            if (Present(dc, candidate)) {
                chosen = std::move(candidate);
                break;
            }
        }
        ReleaseDC(nullptr, dc);
        return chosen;
    }();
    return face;
}

HFONT CreateJapaneseFont(float points, bool bold, bool antialiased) {
    LOGFONTW lf{};
    lf.lfHeight = -static_cast<LONG>(std::lround(points * DesignDpi / 72.0f));
    lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    lf.lfCharSet = SHIFTJIS_CHARSET;
    lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
    lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    lf.lfQuality = antialiased ? DEFAULT_QUALITY : NONANTIALIASED_QUALITY;
    lf.lfPitchAndFamily = VARIABLE_PITCH | FF_MODERN;
    lstrcpynW(lf.lfFaceName, JapaneseGothicFace().c_str(), LF_FACESIZE);
    return CreateFontIndirectW(&lf);
}

namespace {
HFONT Create(design::Font font, bool antialiased = true) {
    return CreateJapaneseFont(design::PointsOf(font), design::BoldOf(font), antialiased);
}
}  // namespace

Fonts::Fonts()
    : panel_(Create(design::Font::Panel)),
      bold12_(Create(design::Font::Bold12)),
      bold1575_(Create(design::Font::Bold15_75)),
      overlayPrompt_(Create(design::Font::Bold36, false)) {}

HFONT Fonts::Of(design::Font font) const {
    switch (font) {
    case design::Font::Bold12: return bold12_;
    case design::Font::Bold15_75: return bold1575_;
    case design::Font::Bold36: return overlayPrompt_;
    case design::Font::Panel: break;
    }
    return panel_;
}

Fonts::~Fonts() {
    for (HFONT f : {panel_, bold12_, bold1575_, overlayPrompt_})
        if (f) DeleteObject(f);
}

}  // namespace varnholt::win32
