// Every text of the panel in a face that draws it, whatever faces the
// system has: the suite runs this again where the only Japanese face has no
// digits or Latin letters (faces_run.sh).
#include "platform/win32/win.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "panel_fixture.h"
#include "window_pixels.h"

namespace varnholt::win32 {
namespace {

int CALLBACK Print(const LOGFONTW* lf, const TEXTMETRICW*, DWORD, LPARAM) {
    if (lf->lfFaceName[0] != L'@') std::printf(" [%s]", Narrow(lf->lfFaceName).c_str());
    return 1;
}

// The characters of `text` that the control's font has no glyph for.
std::wstring Missing(HWND control, const std::wstring& text) {
    HDC dc = GetDC(control);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
    std::vector<WORD> glyphs(text.size());
    GetGlyphIndicesW(dc, text.c_str(), static_cast<int>(text.size()), glyphs.data(), GGI_MARK_NONEXISTING_GLYPHS);
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    std::wstring missing;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (glyphs[i] == 0xFFFF) missing += text[i];
    return missing;
}

class Faces : public PanelFixture {
protected:
    void SetUp() override {
        PanelFixture::SetUp();
        UpdateWindow(panel.Handle());
    }
};

TEST_F(Faces, EveryTextOfThePanelHasItsGlyphs) {
    HDC screen = GetDC(nullptr);
    LOGFONTW any{};
    any.lfCharSet = SHIFTJIS_CHARSET;
    std::printf("Japanese faces:");
    EnumFontFamiliesExW(screen, &any, Print, 0, 0);
    std::printf("\n");
    ReleaseDC(nullptr, screen);

    struct Case {
        int id;
        std::string text;  // empty: the control's own
    };
    const std::vector<Case> cases = {
        {IdLabel1, ""},         {IdLabel2, "100000.5"}, {IdLabel2, "0"},    {IdLabel3, design::UnitEntries[0]},
        {IdLabel3, design::UnitEntries[1]}, {IdLabel4, ""}, {IdLabel5, PointPrompt}, {IdLabel5, EntryPrompt},
        {IdLabel6, ""},         {IdText1, "1234567890.5"}, {IdCommand1, ""}, {IdCommand2, ""},
        {IdCommand3, ""},       {IdCommand4, ""},       {IdCommand5, ""},
    };
    for (const Case& c : cases) {
        HWND control = Item(c.id);
        if (c.id == IdText1) {
            ui.Text1.SetText(c.text);
        } else if (!c.text.empty()) {
            // As the program sets them.
            varnholt::Label* labels[] = {&ui.Label1, &ui.Label2, &ui.Label3, &ui.Label4, &ui.Label5, &ui.Label6};
            labels[c.id - IdLabel1]->SetCaption(c.text);
        }
        const std::wstring text = WindowText(control);
        SCOPED_TRACE(Narrow(text));
        EXPECT_EQ(Narrow(Missing(control, text)), "");
    }
    // The unit selector's entries.
    HWND combo = Item(IdCombo1);
    for (const char* entry : design::UnitEntries) EXPECT_EQ(Narrow(Missing(combo, Widen(entry))), "") << entry;
}

// By the pixels: two readouts of different digits look different, as boxes do not.
TEST_F(Faces, TheReadoutsDigitsAreDrawnAsDigits) {
    HWND label = Item(IdLabel2);
    const auto shown = [&](const char* caption) {
        ui.Label2.SetCaption(caption);
        return ClientPixels(label, RDW_UPDATENOW).pixels;
    };
    const auto blank = shown("");
    const auto ones = shown("11.1");
    EXPECT_NE(ones, blank) << std::set<std::uint32_t>(ones.begin(), ones.end()).size() << " colours; font " << [&] { LOGFONTW lf{}; GetObjectW(reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0)), sizeof lf, &lf); return Narrow(lf.lfFaceName) + " " + std::to_string(lf.lfHeight); }();
    EXPECT_NE(ones, shown("88.8"));
}

}  // namespace
}  // namespace varnholt::win32
