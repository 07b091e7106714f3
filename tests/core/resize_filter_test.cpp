// The panel's resize notification, decided from the window facts the real
// desktops report: sequences recorded from the Qt and the Win32 backends
// (start-up, minimise, restore, a size change and a move by the desktop),
// replayed into the double's window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "double/fake_platform.h"

namespace varnholt {
namespace {

constexpr WindowState N = WindowState::Normal;
constexpr WindowState Min = WindowState::Minimised;
constexpr WindowState Max = WindowState::Maximised;

struct Step {
    WindowFacts facts;
    bool resize;  // whether these facts raise the notification
    const char* what;
};

struct Recording {
    const char* name;
    std::vector<Step> steps;
};

void PrintTo(const Recording& r, std::ostream* os) { *os << r.name; }

class Recorded : public testing::TestWithParam<Recording> {};

TEST_P(Recorded, RaisesTheNotificationWhereTheContractSays) {
    fake::FakeWindow panel;
    int resizes = 0;
    panel.onResize = [&] { ++resizes; };
    int expected = 0;
    for (const Step& s : GetParam().steps) {
        SCOPED_TRACE(s.what);
        panel.Replay(s.facts);
        expected += s.resize;
        EXPECT_EQ(resizes, expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Desktops, Recorded,
    testing::Values(
        // Qt under openbox. Qt's first-show resize event comes before the
        // widget counts as visible; once the frame is known, the outer width
        // asked for is given again, and the client area narrows.
        Recording{"qt_openbox",
                  {{{false, 640, 480, N}, false, "made"},
                   {{false, 1887, 67, N}, true, "start-up's width, hidden"},
                   {{true, 1887, 67, N}, true, "first shown"},
                   {{false, 1887, 67, N}, false, "the first-show resize event"},
                   {{true, 1885, 67, N}, true, "the frame known: width given again"},
                   {{true, 1885, 67, N}, false, "the same size again"},
                   {{true, 1885, 67, Min}, true, "minimised"},
                   {{true, 1885, 67, N}, true, "restored"}}},
        // Qt with no window manager, which lets the size be changed from outside.
        Recording{"qt_no_window_manager",
                  {{{false, 640, 480, N}, false, "made"},
                   {{false, 1887, 67, N}, true, "start-up's width, hidden"},
                   {{true, 1887, 67, N}, true, "first shown"},
                   {{false, 1887, 67, N}, false, "the first-show resize event"},
                   {{true, 1500, 100, N}, true, "sized by the desktop"}}},
        // Wine under openbox: WM_SIZE and WM_WINDOWPOSCHANGED each report,
        // so most facts come again unchanged; minimised, the client area is
        // 0 x 0.
        Recording{"win32_openbox",
                  {{{false, 925, 67, N}, false, "made"},
                   {{false, 1881, 67, N}, true, "start-up's width, hidden"},
                   {{false, 1881, 67, N}, false, "reported again"},
                   {{false, 1881, 67, N}, false, "moved"},
                   {{false, 1881, 67, N}, false, "moved down"},
                   {{true, 1881, 67, N}, true, "first shown"},
                   {{true, 1881, 67, N}, false, "reported again"},
                   {{true, 0, 0, Min}, true, "minimised"},
                   {{true, 0, 0, Min}, false, "reported again"},
                   {{true, 1881, 67, N}, true, "restored"},
                   {{true, 1881, 67, N}, false, "reported again"},
                   {{true, 1881, 67, N}, false, "reported again"},
                   {{true, 1881, 67, N}, false, "moved by the desktop"}}},
        Recording{"win32_no_window_manager",
                  {{{false, 925, 67, N}, false, "made"},
                   {{false, 1881, 67, N}, true, "start-up's width, hidden"},
                   {{false, 1881, 67, N}, false, "reported again"},
                   {{true, 1881, 67, N}, true, "first shown"},
                   {{true, 1500, 100, N}, true, "sized by the desktop"},
                   {{true, 1500, 100, N}, false, "reported again"},
                   {{true, 1500, 100, N}, false, "moved by the desktop"}}}),
    [](const testing::TestParamInfo<Recording>& info) { return std::string(info.param.name); });

// What the recordings do not reach, each from a shown panel of 1881 x 67.
struct Case {
    const char* what;
    std::vector<Step> steps;
};

TEST(ResizeFilter, StatesAndShowsBeyondTheRecordings) {
    const Case cases[] = {
        {"hidden and shown again",
         {{{false, 1881, 67, N}, false, "hidden"}, {{true, 1881, 67, N}, false, "shown again"}}},
        {"maximised by outside means and back",
         {{{true, 1920, 1000, Max}, true, "maximised"}, {{true, 1881, 67, N}, true, "normal"}}},
        // A desktop may report a different size while minimised: it is no
        // change, and neither is the old size coming back with the restore.
        {"sizes while minimised",
         {{{true, 0, 0, Min}, true, "minimised"},
          {{true, 160, 24, Min}, false, "an icon's size"},
          {{true, 1881, 67, N}, true, "restored"}}},
        {"a size given while minimised counts from the restore",
         {{{true, 0, 0, Min}, true, "minimised"}, {{true, 1500, 67, N}, true, "restored at a new size"},
          {{true, 1500, 67, N}, false, "the same again"}}},
        {"a height alone", {{{true, 1881, 77, N}, true, "taller"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fake::FakeWindow panel;
        int resizes = 0;
        panel.onResize = [&] { ++resizes; };
        panel.Replay({false, 925, 67, N});
        panel.Replay({true, 1881, 67, N});
        resizes = 0;
        int expected = 0;
        for (const Step& s : c.steps) {
            SCOPED_TRACE(s.what);
            panel.Replay(s.facts);
            expected += s.resize;
            EXPECT_EQ(resizes, expected);
        }
    }
}

// Shown before anything else was reported, the window still counts its
// first show; facts reported before the core listens set where it starts.
TEST(ResizeFilter, TheFirstFactsAreTheStart) {
    ResizeFilter shownAtOnce;
    EXPECT_TRUE(shownAtOnce.Notifies({true, 100, 50, N}));
    EXPECT_FALSE(shownAtOnce.Notifies({true, 100, 50, N}));

    ResizeFilter made;
    EXPECT_FALSE(made.Notifies({false, 640, 480, N}));
    EXPECT_TRUE(made.Notifies({false, 641, 480, N}));
}

}  // namespace
}  // namespace varnholt
