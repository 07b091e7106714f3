// Captions wider than their label, by the pixels the label shows on the
// panel: smaller type that keeps every digit, then a cut behind "…", and a
// unit whose last letter stays whole. WM_GETTEXT stays the whole caption.
#include "platform/win32/win.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "panel_fixture.h"
#include "window_pixels.h"

namespace varnholt::win32 {
namespace {

// The label painted now, read back from its own DC, with where its ink lies:
// pixels other than its most common color, its background.
class Shown {
public:
    explicit Shown(HWND hwnd) {
        const ClientPixels shown(hwnd, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        width = shown.width;
        height = shown.height;
        pixels_ = shown.pixels;

        std::map<std::uint32_t, int> counts;
        for (std::uint32_t px : pixels_) ++counts[px & 0xFFFFFFu];
        int most = 0;
        for (auto [c, n] : counts)
            if (n > most) most = n, back_ = c;
        bool blobDone = false;
        for (int x = 0; x < width; ++x) {
            bool column = false;
            for (int y = 0; y < height; ++y) {
                if (!Ink(x, y)) continue;
                column = true;
                if (top < 0 || y < top) top = y;
                bottom = std::max(bottom, y);
                if (!blobDone && (firstTop < 0 || y < firstTop)) firstTop = y;
                if (!blobDone) firstBottom = std::max(firstBottom, y);
            }
            if (column) {
                if (left < 0) left = x;
                right = x;
            } else if (left >= 0) {
                blobDone = true;
            }
        }
    }

    bool Ink(int x, int y) const { return Pixel(x, y) != back_; }
    // At least half the way to the opposite color: a stroke's body, not its
    // smoothed edge.
    bool Strong(int x, int y) const {
        const std::uint32_t p = Pixel(x, y);
        int d = 0;
        for (int shift : {0, 8, 16})
            d += std::abs(static_cast<int>((p >> shift) & 0xFFu) - static_cast<int>((back_ >> shift) & 0xFFu));
        return d >= 3 * 128 * 3 / 4;
    }
    // The number of runs of strong ink along a row.
    int RunsAt(int y) const {
        int runs = 0;
        for (int x = 0; x < width; ++x)
            if (Strong(x, y) && (x == 0 || !Strong(x - 1, y))) ++runs;
        return runs;
    }

    int width = 0, height = 0;
    int left = -1, right = -1, top = -1, bottom = -1;
    int firstTop = -1, firstBottom = -1;  // the leftmost run of inked columns

private:
    std::uint32_t Pixel(int x, int y) const {
        return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] &
               0xFFFFFFu;
    }
    std::vector<std::uint32_t> pixels_;
    std::uint32_t back_ = 0;
};

class FittedLabelTest : public PanelFixture {
protected:
    void SetUp() override {
        PanelFixture::SetUp();
        UpdateWindow(panel.Handle());
    }
};

// The widest readouts of a country-sized map in metres: every digit inside
// the label, right-aligned as designed.
TEST_F(FittedLabelTest, LongReadoutsKeepEveryDigit) {
    for (const char* caption : {"1234567.8", "12345678", "1234.5"}) {
        SCOPED_TRACE(caption);
        ui.Label2.SetCaption(caption);
        const Shown s(Item(IdLabel2));
        EXPECT_GE(s.left, 1);
        EXPECT_GE(s.right, s.width - 3);
        EXPECT_EQ(Narrow(WindowText(Item(IdLabel2))), caption);
    }
}

TEST_F(FittedLabelTest, AnAbsurdReadoutStartsWithTheMark) {
    const std::string caption(300, '9');
    ui.Label2.SetCaption(caption);
    const Shown s(Item(IdLabel2));
    ASSERT_GE(s.left, 0);
    // The dots of "…" are far lower than a digit.
    EXPECT_LE(2 * (s.firstBottom - s.firstTop + 1), s.bottom - s.top + 1)
        << "first glyph rows " << s.firstTop << "-" << s.firstBottom << ", digits " << s.top << "-" << s.bottom;
    EXPECT_EQ(Narrow(WindowText(Item(IdLabel2))), caption);
}

// "km" in the fallback Japanese Gothic is wider than its label at the design
// size: drawn smaller, the last leg of its "m" stays inside.
TEST_F(FittedLabelTest, TheUnitKeepsItsLastLetterWhole) {
    ui.Label3.SetCaption("km");
    const Shown s(Item(IdLabel3));
    ASSERT_GE(s.left, 0);
    // Near the foot of the letters: the stem and leg of "k", the three legs
    // of "m"; nothing at the label's last column.
    EXPECT_EQ(s.RunsAt(s.bottom - 1), 5);
    for (int y = 0; y < s.height; ++y) EXPECT_FALSE(s.Strong(s.width - 1, y)) << y;
}

// The tooltip of a fitted label: the whole caption while it is cut, else the
// program's own, read from the tooltip control as a driver would; none at all
// before the label first has one.
TEST_F(FittedLabelTest, TheToolTipIsTheCutCaptionOrTheProgramsOwn) {
    HWND label = Item(IdLabel2);
    const auto tipOf = [label] {
        HWND tips = nullptr;
        EnumThreadWindows(
            GetCurrentThreadId(),
            [](HWND w, LPARAM found) {
                wchar_t cls[64]{};
                GetClassNameW(w, cls, 64);
                TOOLINFOW ti{};
                ti.cbSize = sizeof ti;
                ti.hwnd = *reinterpret_cast<HWND*>(found);
                ti.uId = reinterpret_cast<UINT_PTR>(ti.hwnd);
                if (lstrcmpiW(cls, TOOLTIPS_CLASSW) == 0 && SendMessageW(w, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&ti))) {
                    *reinterpret_cast<HWND*>(found) = w;
                    return FALSE;
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&(tips = label)));
        // A label that never had a tip needs no tooltip control.
        if (tips == label) return std::wstring();
        wchar_t text[1024]{};
        TOOLINFOW ti{};
        ti.cbSize = sizeof ti;
        ti.hwnd = label;
        ti.uId = reinterpret_cast<UINT_PTR>(label);
        ti.lpszText = text;
        SendMessageW(tips, TTM_GETTEXTW, 1024, reinterpret_cast<LPARAM>(&ti));
        return std::wstring(text);
    };
    EXPECT_EQ(tipOf(), L"");
    const std::string caption(300, '9');
    ui.Label2.SetCaption(caption);
    EXPECT_EQ(Narrow(tipOf()), caption);
    ui.Label2.SetToolTip("1 m\nスケール 52 px");
    EXPECT_EQ(Narrow(tipOf()), "1 m\nスケール 52 px");
    ui.Label2.SetToolTip("");
    ui.Label2.SetCaption("12");
    EXPECT_EQ(tipOf(), L"");
}

}  // namespace
}  // namespace varnholt::win32
