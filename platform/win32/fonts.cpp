/*
 * Chooses typefaces by the characters they hold and builds the program's GDI fonts from that
 * choice. One process-wide list of candidate faces grows on demand, and each face's character
 * ranges are read once and kept. The main face is picked from that list once; a Fonts object makes
 * its four design fonts in it, then adds substitutes, keyed by design font and face index, for
 * texts the main face can't draw. Those indices stay good because faces are only ever appended.
 */
#include "platform/win32/fonts.h"

#include <cmath>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "platform/win32/units.h"

namespace varnholt::win32 {

namespace {

int CALLBACK Found(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    // Zero ends the enumeration: one match is enough.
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

// `seen` drops repeats, since the enumeration may report a family once for each script it
// supports.
struct Listed {
    std::vector<std::wstring> sans, others;
    std::set<std::wstring> seen;
};

int CALLBACK Collect(const LOGFONTW* lf, const TEXTMETRICW* tm, DWORD type, LPARAM list) {
    auto& l = *reinterpret_cast<Listed*>(list);
    // "@" faces are the vertical forms of another.
    if (lf->lfFaceName[0] == L'@' || (type & RASTER_FONTTYPE) || !l.seen.insert(lf->lfFaceName).second) return 1;
    // The high four bits hold the family, the low four the pitch flags: 0x27 & 0xF0 gives 0x20,
    // which is FF_SWISS.
    const bool sans = (tm->tmPitchAndFamily & 0xF0) == FF_SWISS;
    (sans ? l.sans : l.others).emplace_back(lf->lfFaceName);
    return 1;
}

// The system's scalable faces of a character set, the sans-serif ones first:
// the list's own order may put an odd face (a mathematical one) first.
std::vector<std::wstring> FamiliesOf(HDC dc, BYTE charset) {
    // The face name stays empty, which asks for every family that has the character set.
    LOGFONTW lf{};
    lf.lfCharSet = charset;
    Listed list;
    EnumFontFamiliesExW(dc, &lf, Collect, reinterpret_cast<LPARAM>(&list), 0);
    list.sans.insert(list.sans.end(), list.others.begin(), list.others.end());
    return list.sans;
}

LOGFONTW LogFontOf(const std::wstring& face, BYTE charset, float points, bool bold, bool antialiased) {
    LOGFONTW lf{};
    // A negative height asks for the character height; a positive one would include the internal
    // leading and give smaller letters.
    lf.lfHeight = -static_cast<LONG>(DeviceFontPixels(points));
    lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    lf.lfCharSet = charset;
    lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
    lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    lf.lfQuality = antialiased ? DEFAULT_QUALITY : NONANTIALIASED_QUALITY;
    lf.lfPitchAndFamily = VARIABLE_PITCH | FF_MODERN;
    lstrcpynW(lf.lfFaceName, face.c_str(), LF_FACESIZE);
    return lf;
}

// A face the program may draw with, and what it draws, read once when first asked.
struct Face {
    std::wstring name;
    BYTE charset;
    // Unset until first asked. Set but empty means GDI reported no ranges, and such a face covers
    // only blanks.
    std::optional<std::vector<WCRANGE>> ranges;
};

// The end of a range is exclusive and summed in 32 bits: 16 glyphs from 0xFFF0 end at 0x10000,
// where 16 bits would wrap to 0.
bool InRanges(const std::vector<WCRANGE>& ranges, wchar_t c) {
    for (const WCRANGE& r : ranges)
        if (c >= r.wcLow && static_cast<unsigned>(c) < static_cast<unsigned>(r.wcLow) + r.cGlyphs) return true;
    return false;
}

// The faces to try, in order: the design's Japanese Gothics that are present,
// then the system's other Japanese faces, then every other face.
class Faces {
public:
    static Faces& Get() {
        static Faces faces;
        return faces;
    }

    const Face& At(std::size_t i) const { return faces_[i]; }

    // Spaces and line breaks need no glyph here, so an empty or blank text is covered by whatever
    // face is asked. The test goes by UTF-16 unit, so the halves of a surrogate pair are looked up
    // separately.
    bool Covers(std::size_t i, std::wstring_view text) {
        Face& f = faces_[i];
        if (!f.ranges) f.ranges = RangesOf(f);
        for (wchar_t c : text)
            if (c != L'\n' && c != L' ' && !InRanges(*f.ranges, c)) return false;
        return true;
    }

    // A face by its name, listed now if it was not.
    std::size_t Named(const std::wstring& name, BYTE charset) {
        for (std::size_t i = 0; i < faces_.size(); ++i)
            if (lstrcmpiW(faces_[i].name.c_str(), name.c_str()) == 0) return i;
        // Appending may move the vector's storage, so a reference from At() must not be held
        // across this call or FirstCovering.
        faces_.push_back({name, charset, std::nullopt});
        return faces_.size() - 1;
    }

    // The first face that draws all of `text`, if any.
    std::optional<std::size_t> FirstCovering(std::wstring_view text) {
        for (std::size_t i = 0;; ++i) {
            // At the end of the list the system's faces are read, once. With three faces that all
            // fail, i is 3 when the list grows, and the search goes on from the first new face.
            // The second size test ends it when the reading added nothing.
            if (i == faces_.size() && (!ListTheSystems() || i == faces_.size())) return std::nullopt;
            if (Covers(i, text)) return i;
        }
    }

private:
    // The design's faces only: the system's whole list is read when none of
    // them will do, as it takes start-up time where there are many fonts.
    Faces() {
        HDC dc = GetDC(nullptr);
        for (const char* f : design::FontFaces)
            if (Present(dc, Widen(f))) Add(Widen(f), SHIFTJIS_CHARSET);
        ReleaseDC(nullptr, dc);
    }

    // A name already listed, in whatever letter case, keeps its place and character set.
    void Add(std::wstring name, BYTE charset) {
        for (const Face& f : faces_)
            if (lstrcmpiW(f.name.c_str(), name.c_str()) == 0) return;
        faces_.push_back({std::move(name), charset, std::nullopt});
    }

    // False when it was read already.
    bool ListTheSystems() {
        if (systemsListed_) return false;
        systemsListed_ = true;
        HDC dc = GetDC(nullptr);
        // Shift_JIS goes first: a face found in both passes keeps its earlier place and that
        // character set.
        for (std::wstring& f : FamiliesOf(dc, SHIFTJIS_CHARSET)) Add(std::move(f), SHIFTJIS_CHARSET);
        for (std::wstring& f : FamiliesOf(dc, DEFAULT_CHARSET)) Add(std::move(f), DEFAULT_CHARSET);
        ReleaseDC(nullptr, dc);
        return true;
    }

    // GDI is asked twice, for the size in bytes and then for the data. The point size is
    // arbitrary, as only the ranges are read.
    static std::vector<WCRANGE> RangesOf(const Face& f) {
        std::vector<WCRANGE> ranges;
        const LOGFONTW lf = LogFontOf(f.name, f.charset, design::PanelFontPoints, false, true);
        HFONT font = CreateFontIndirectW(&lf);
        HDC dc = GetDC(nullptr);
        HGDIOBJ old = SelectObject(dc, font);
        if (const DWORD size = GetFontUnicodeRanges(dc, nullptr)) {
            std::vector<unsigned char> buffer(size);
            auto* set = reinterpret_cast<GLYPHSET*>(buffer.data());
            set->cbThis = size;
            if (GetFontUnicodeRanges(dc, set)) ranges.assign(set->ranges, set->ranges + set->cRanges);
        }
        // The font must be out of the DC before it is deleted.
        SelectObject(dc, old);
        ReleaseDC(nullptr, dc);
        DeleteObject(font);
        return ranges;
    }

    std::vector<Face> faces_;
    bool systemsListed_ = false;
};

// Settled on the first call for the life of the process; empty when no face qualifies. The search
// may read the system's whole list.
std::optional<std::size_t> MainFace() {
    static const std::optional<std::size_t> face =
        design::MainFace([](const std::string& text) { return Faces::Get().FirstCovering(Widen(text)); });
    return face;
}

}  // namespace

std::wstring JapaneseGothicFace() {
    const auto face = MainFace();
    return face ? Faces::Get().At(*face).name : Widen(design::FontFace);
}

// The caller owns the font. The character set is the chosen face's own, as that face may come from
// outside the Japanese ones.
HFONT CreateJapaneseFont(float points, bool bold, bool antialiased) {
    const auto face = MainFace();
    const BYTE charset = face ? Faces::Get().At(*face).charset : static_cast<BYTE>(SHIFTJIS_CHARSET);
    const LOGFONTW lf = LogFontOf(JapaneseGothicFace(), charset, points, bold, antialiased);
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

// The handle stays the property of Fonts, so callers must not delete it.
HFONT Fonts::Of(design::Font font) const {
    switch (font) {
    case design::Font::Bold12: return bold12_;
    case design::Font::Bold15_75: return bold1575_;
    case design::Font::Bold36: return overlayPrompt_;
    case design::Font::Panel: break;
    }
    return panel_;
}

HFONT Fonts::For(design::Font font, std::wstring_view text) const {
    Faces& faces = Faces::Get();
    const auto main = MainFace();
    if (!main || faces.Covers(*main, text)) return Of(font);
    const auto other = faces.FirstCovering(text);
    if (!other) return Of(font);
    // A new key starts as null, so each pair of design font and face is created once and reused.
    // If creation fails the entry stays null, and the next call tries again.
    HFONT& made = others_[{static_cast<int>(font), *other}];
    if (!made) {
        // Taken only after FirstCovering, which may have moved the list.
        const Face& f = faces.At(*other);
        LOGFONTW lf{};
        // Starting from the design font's own description keeps its height, weight and smoothing;
        // only the face and character set change.
        GetObjectW(Of(font), sizeof lf, &lf);
        lf.lfCharSet = f.charset;
        lstrcpynW(lf.lfFaceName, f.name.c_str(), LF_FACESIZE);
        made = CreateFontIndirectW(&lf);
    }
    return made;
}

// Judged by the face name the font was requested with. A null handle, or one GDI can't describe,
// gives false.
bool Fonts::Draws(HFONT font, std::wstring_view text) const {
    LOGFONTW lf{};
    if (!font || !GetObjectW(font, sizeof lf, &lf)) return false;
    Faces& faces = Faces::Get();
    return faces.Covers(faces.Named(lf.lfFaceName, lf.lfCharSet), text);
}

// WM_SETFONT doesn't pass ownership to a control, so this object must outlive the windows that
// draw with its fonts.
Fonts::~Fonts() {
    for (HFONT f : {panel_, bold12_, bold1575_, overlayPrompt_})
        if (f) DeleteObject(f);
    for (auto& [key, f] : others_) DeleteObject(f);
}

}  // namespace varnholt::win32
