// The readout as the user sees it after the program sets it, at every length
// a readout reaches and in every face the program may fall back to: no glyph
// cut at the label's left edge, none missing. Named Dpi* so that the suite
// runs it again at 120 and 144 dpi (dpi_run.sh); run also where the only
// Japanese face has no digits (faces_run.sh).
#include "platform/win32/win.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "design.h"
#include "model/readout_fit.h"
#include "panel_fixture.h"
#include "window_pixels.h"

namespace varnholt::win32 {
namespace {

int CALLBACK Found(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    return 0;
}

// The faces the readout may be drawn in here: the design's that this system
// has with Japanese glyphs, and the one the program chose.
std::vector<std::wstring> PresentFaces(const std::wstring& chosen) {
    std::vector<std::wstring> faces{chosen};
    HDC dc = GetDC(nullptr);
    for (const char* face : design::FontFaces) {
        LOGFONTW lf{};
        lf.lfCharSet = SHIFTJIS_CHARSET;
        lstrcpynW(lf.lfFaceName, Widen(face).c_str(), LF_FACESIZE);
        bool found = false;
        EnumFontFamiliesExW(dc, &lf, Found, reinterpret_cast<LPARAM>(&found), 0);
        if (found && Widen(face) != chosen) faces.push_back(Widen(face));
    }
    ReleaseDC(nullptr, dc);
    return faces;
}

// Readouts as the program writes them: whole metres or kilometres with one
// decimal, from "0" to twelve characters; each lead digit is one whose ink
// reaches its cell's left side.
std::vector<std::string> Readouts() {
    std::vector<std::string> out;
    for (char lead : {'1', '2', '4'}) {
        std::string digits(1, lead);
        out.push_back(digits);
        while (digits.size() + 2 <= 12) {
            out.push_back(digits + ".5");
            digits += static_cast<char>('0' + (digits.size() * 3) % 10);
            out.push_back(digits);
        }
    }
    return out;
}

// The columns that hold ink, any pixel unlike the background.
std::vector<bool> InkedColumns(const ClientPixels& shown, std::uint32_t back) {
    std::vector<bool> inked(static_cast<std::size_t>(shown.width));
    for (int x = 0; x < shown.width; ++x)
        for (int y = 0; y < shown.height; ++y)
            if (shown.At(x, y) != back) inked[static_cast<std::size_t>(x)] = true;
    return inked;
}

// The caption's inked columns drawn whole, right-aligned to the right edge
// of a box `width` wide, in the face at `pixels`; a longer result means ink
// left of the box.
std::vector<bool> WholeAt(const std::wstring& caption, LOGFONTW lf, int pixels, int width, int height) {
    const int wide = 4 * width;
    lf.lfHeight = -pixels;
    lf.lfWidth = 0;
    HFONT font = CreateFontIndirectW(&lf);
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), wide, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    HGDIOBJ oldFont = SelectObject(dc, font);
    RECT box{0, 0, wide, height};
    FillRect(dc, &box, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &box, DT_RIGHT | DT_SINGLELINE | DT_NOPREFIX);
    GdiFlush();
    const auto* p = static_cast<const std::uint32_t*>(bits);
    std::vector<bool> inked;
    bool started = false;
    for (int x = 0; x < wide; ++x) {
        bool ink = false;
        for (int y = 0; y < height; ++y) ink = ink || (p[y * wide + x] & 0xFFFFFFu) != 0xFFFFFFu;
        started = started || ink || x >= wide - width;
        if (started) inked.push_back(ink);
    }
    SelectObject(dc, oldFont);
    SelectObject(dc, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
    DeleteObject(font);
    return inked;
}

class DpiReadout : public PanelFixture {};

TEST_F(DpiReadout, EveryLengthShowsEveryGlyphInsideTheLabel) {
    HWND label = Item(IdLabel2);
    const HFONT design = reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0));
    LOGFONTW lf{};
    GetObjectW(design, sizeof lf, &lf);
    const std::vector<std::wstring> faces = PresentFaces(lf.lfFaceName);
    for (const std::wstring& face : faces) {
        SCOPED_TRACE(Narrow(face));
        lstrcpynW(lf.lfFaceName, face.c_str(), LF_FACESIZE);
        HFONT font = CreateFontIndirectW(&lf);
        SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
        for (const std::string& readout : Readouts()) {
            SCOPED_TRACE(readout);
            // From a short caption, as a route starts.
            ui.Label2.SetCaption("0");
            ui.Label2.SetCaption(readout);
            // What the label shows once the paints the change asked for are done.
            const ClientPixels shown(label, RDW_UPDATENOW | RDW_ALLCHILDREN);
            const std::vector<bool> inked = InkedColumns(shown, shown.At(shown.width - 1, 0));
            EXPECT_FALSE(inked.front());
            // Twelve characters fit at the smallest size, so none is cut: the
            // label shows the whole caption at one of its sizes, no column of
            // it lost at the left.
            bool whole = false;
            for (int pixels = -lf.lfHeight; pixels >= SmallestCaptionPixels && !whole; --pixels)
                whole = WholeAt(Widen(readout), lf, pixels, shown.width, shown.height) == inked;
            EXPECT_TRUE(whole) << [&] {
                std::string c;
                for (bool b : inked) c += b ? '#' : '.';
                c += "\n";
                for (int pixels = -lf.lfHeight; pixels >= SmallestCaptionPixels; --pixels) {
                    for (bool b : WholeAt(Widen(readout), lf, pixels, shown.width, shown.height)) c += b ? '#' : '.';
                    c += " " + std::to_string(pixels) + "\n";
                }
                return c;
            }();
        }
        SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(design), TRUE);
        DeleteObject(font);
    }
}

}  // namespace
}  // namespace varnholt::win32
