// The desktop's services on the real system.
#include "platform/win32/win.h"

#include <gtest/gtest.h>

#include "platform/win32/desktop.h"
#include "platform/win32/fonts.h"

namespace varnholt::win32 {
namespace {

TEST(Win32Desktop, SecondInstanceOfTheSameUserIsSeen) {
    Win32Desktop first, second;
    EXPECT_FALSE(first.AnotherInstanceRunning());
    EXPECT_TRUE(second.AnotherInstanceRunning());
}

// The object the program holds is the one of this name: per session and user.
TEST(Win32Desktop, InstanceObjectIsPerSessionAndUser) {
    const std::wstring name = InstanceMutexName(CurrentUserSid());
    EXPECT_EQ(name.rfind(L"Local\\Varnholt-S-1-", 0), 0u) << Narrow(name);
    HANDLE before = OpenMutexW(SYNCHRONIZE, FALSE, name.c_str());
    EXPECT_EQ(before, nullptr);
    if (before) CloseHandle(before);
    {
        Win32Desktop desktop;
        ASSERT_FALSE(desktop.AnotherInstanceRunning());
        HANDLE held = OpenMutexW(SYNCHRONIZE, FALSE, name.c_str());
        EXPECT_NE(held, nullptr);
        if (held) CloseHandle(held);
    }
    HANDLE after = OpenMutexW(SYNCHRONIZE, FALSE, name.c_str());
    EXPECT_EQ(after, nullptr);
    if (after) CloseHandle(after);
}

TEST(Win32Desktop, ScreenAndCursorArePixelsOrTwipsAsAsked) {
    Win32Desktop desktop;
    EXPECT_EQ(desktop.ScreenWidth(), GetSystemMetrics(SM_CXSCREEN) * 15.0f);
    EXPECT_EQ(desktop.ScreenHeight(), GetSystemMetrics(SM_CYSCREEN) * 15.0f);
    SetCursorPos(123, 45);
    ScreenPoint p;
    desktop.GetCursorPos(p);
    EXPECT_EQ(p, (ScreenPoint{123, 45}));
}

// The design's face, or a Japanese Gothic that is present: never a font
// that draws Japanese as boxes.
TEST(Fonts, JapaneseFaceIsPresentWithShiftJis) {
    const std::wstring face = JapaneseGothicFace();
    HFONT font = CreateJapaneseFont(12.0f, true);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    wchar_t used[LF_FACESIZE]{};
    GetTextFaceW(dc, LF_FACESIZE, used);
    EXPECT_EQ(GetTextCharset(dc), SHIFTJIS_CHARSET) << Narrow(used);
    WORD glyphs[2]{};
    GetGlyphIndicesW(dc, L"距離", 2, glyphs, GGI_MARK_NONEXISTING_GLYPHS);
    EXPECT_NE(glyphs[0], 0xFFFF) << Narrow(face);
    EXPECT_NE(glyphs[1], 0xFFFF) << Narrow(face);
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 16);  // 12 pt at 96 dpi
    EXPECT_GE(tm.tmWeight, FW_BOLD);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(font);
}

}  // namespace
}  // namespace varnholt::win32
