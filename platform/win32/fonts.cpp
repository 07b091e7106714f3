#include "platform/win32/fonts.h"

namespace varnholt::win32 {

namespace {

// "ＭＳ Ｐゴシック" as the design stores it, then its English name, then the
// Japanese Gothics of later Windows versions, then those of Linux desktops.
constexpr const wchar_t* Candidates[] = {
    L"\xFF2D\xFF33 \xFF30\x30B4\x30B7\x30C3\x30AF",
    L"MS PGothic",
    L"Meiryo UI",
    L"Yu Gothic UI",
    L"MS UI Gothic",
    L"IPAPGothic",
    L"IPAGothic",
    L"VL PGothic",
    L"Noto Sans CJK JP",
    L"TakaoPGothic",
};

int CALLBACK Found(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    return 0;
}

// Present with Japanese glyphs: the face must offer the Shift_JIS character set.
bool Present(HDC dc, const wchar_t* face) {
    LOGFONTW lf{};
    lf.lfCharSet = SHIFTJIS_CHARSET;
    lstrcpynW(lf.lfFaceName, face, LF_FACESIZE);
    bool found = false;
    EnumFontFamiliesExW(dc, &lf, Found, reinterpret_cast<LPARAM>(&found), 0);
    return found;
}

}  // namespace

std::wstring JapaneseGothicFace() {
    static const std::wstring face = [] {
        HDC dc = GetDC(nullptr);
        std::wstring chosen = Candidates[0];
        for (const wchar_t* c : Candidates) {
            if (Present(dc, c)) {
                chosen = c;
                break;
            }
        }
        ReleaseDC(nullptr, dc);
        return chosen;
    }();
    return face;
}

HFONT CreateJapaneseFont(float points, bool bold, bool antialiased) {
    HDC dc = GetDC(nullptr);
    const int dpi = GetDeviceCaps(dc, LOGPIXELSY);
    ReleaseDC(nullptr, dc);
    LOGFONTW lf{};
    lf.lfHeight = -static_cast<LONG>(std::lround(points * static_cast<float>(dpi) / 72.0f));
    lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    lf.lfCharSet = SHIFTJIS_CHARSET;
    lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
    lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    lf.lfQuality = antialiased ? DEFAULT_QUALITY : NONANTIALIASED_QUALITY;
    lf.lfPitchAndFamily = VARIABLE_PITCH | FF_MODERN;
    lstrcpynW(lf.lfFaceName, JapaneseGothicFace().c_str(), LF_FACESIZE);
    return CreateFontIndirectW(&lf);
}

Fonts::Fonts()
    : panel(Create(design::Font::Panel)),
      bold12(Create(design::Font::Bold12)),
      bold1575(Create(design::Font::Bold15_75)),
      // Aliased like every mark under it.
      overlayPrompt(Create(design::Font::Bold36, false)) {}

HFONT Fonts::Create(design::Font font, bool antialiased) {
    return CreateJapaneseFont(design::PointsOf(font), design::BoldOf(font), antialiased);
}

HFONT Fonts::Of(design::Font font) const {
    switch (font) {
    case design::Font::Bold12: return bold12;
    case design::Font::Bold15_75: return bold1575;
    case design::Font::Bold36: return overlayPrompt;
    case design::Font::Panel: break;
    }
    return panel;
}

Fonts::~Fonts() {
    for (HFONT f : {panel, bold12, bold1575, overlayPrompt})
        if (f) DeleteObject(f);
}

}  // namespace varnholt::win32
