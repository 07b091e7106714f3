// The loupe: when it shows, where it sits, which pixel its crosshair marks,
// and that it costs nothing while hidden.
#include <gtest/gtest.h>

#include "core_fixture.h"
#include "overlay/keyboard_placement.h"
#include "overlay/overlay_clicks.h"
#include "overlay/loupe.h"

namespace varnholt::test {

namespace {

using fake::FakeLoupe;

constexpr std::uint32_t Red = 0xFF0000;
// LoupeSpan / 2 is a whole-number division and comes to 9, the offset the first cell is checked
// against below, so nine cells lie before this one.
constexpr int Cell = LoupeFrame + (LoupeSpan / 2) * LoupeZoom;  // the marked pixel's cell

// Turns the loupe's picture back into screen pixels, so that a magnified cell compares with
// FakeLoupe::ScreenPixel. The tests drive the program with moves, clicks and keys, then read the
// loupe's counts of captures, shows and hides.
class LoupeTest : public CoreTest {
protected:
    ScreenRect Area() const { return OverlayClientArea(fp.Form2); }
    // A pixel well inside the surface and below the prompt's box.
    ScreenPoint Middle() const { return {(Area().left + Area().right) / 2, Area().top + 400}; }
    std::uint32_t PictureAt(int x, int y) const {
        return fp.loupe.picture.pixels[static_cast<std::size_t>(y * LoupeSide + x)];
    }
    // The screen pixel whose magnified cell has its top-left here, when all
    // of the cell shows that one pixel; 0xFFFFFFFF when it does not.
    std::uint32_t CellShows(int x, int y) const {
        const std::uint32_t v = PictureAt(x, y);
        // Comparing the whole LoupeZoom by LoupeZoom block with its first pixel catches smoothing
        // and a cell that starts a pixel off, which a single sample would let through.
        for (int dy = 0; dy < LoupeZoom; ++dy)
            for (int dx = 0; dx < LoupeZoom; ++dx)
                if (PictureAt(x + dx, y + dy) != v) return 0xFFFFFFFF;
        return v;
    }
    // Completes the scale, so that the next click is a route point. The length is pasted first
    // because a second end with an empty box asks for an entry instead. Row 500 lies below the
    // prompt, whose last row is 132 + 272 = 404.
    void EnterScale() {
        fp.Paste("1");
        fp.MoveTo(100, 500);
        fp.Click(100, 500);
        fp.Click(200, 500);
    }
};

// Pointer positions by phase: shown or hidden.
TEST_F(LoupeTest, ShowsOnlyOverTheSurfaceWhileAScaleEndIsNext) {
    // The order matters: the set-up compares phases with >=, so a later phase also makes the
    // clicks of the earlier ones.
    enum Phase { NoEnd, OneEnd, Route, RouteTurnedOn };
    struct Case {
        const char* name;
        Phase phase;
        int dx, dy;  // from the client area's top-left
        bool shown;
    };
    const ScreenRect a = Area();
    const int promptY = design::OverlayLabel1.box.top + 10;
    const Case cases[] = {
        {"first end, on the surface", NoEnd, 300, 400, true},
        {"first end, top-left pixel", NoEnd, 0, 0, true},
        {"first end, on the frame", NoEnd, -1, 400, false},
        {"first end, in the prompt's box", NoEnd, 300, promptY, false},
        {"second end, on the surface", OneEnd, 300, 400, true},
        {"second end, in the prompt's box", OneEnd, 300, promptY, false},
        {"route, loupe off", Route, 300, 400, false},
        {"route, turned on", RouteTurnedOn, 300, 400, true},
        {"route, turned on, on the frame", RouteTurnedOn, 300, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fake::FakePlatform p;
        ASSERT_TRUE(p.Start());
        p.Paste("1");
        // Row 350 of the client area is clear of the prompt, which ends at row 272, so both clicks
        // take scale ends.
        if (c.phase >= OneEnd) p.Click(a.left + 10, a.top + 350);
        if (c.phase >= Route) p.Click(a.left + 90, a.top + 350);
        if (c.phase == RouteTurnedOn) {
            EXPECT_EQ(p.OverlayKey(LoupeKey), 0);
        }
        p.MoveTo(a.left + c.dx, a.top + c.dy);
        EXPECT_EQ(p.loupe.shown, c.shown);
        // The count runs from start-up, so a shown case allows one capture for the move and none
        // for the clicks or the key before it.
        EXPECT_EQ(p.loupe.captures, c.shown ? 1 : 0);
    }
}

TEST_F(LoupeTest, CrosshairMarksThePixelTheClickTakes) {
    const ScreenPoint at = Middle();
    fp.MoveTo(at.x, at.y);
    ASSERT_TRUE(fp.loupe.shown);
    EXPECT_EQ(fp.loupe.lastCapture.origin, (ScreenPoint{at.x - LoupeSpan / 2, at.y - LoupeSpan / 2}));
    EXPECT_EQ(CellShows(Cell, Cell), FakeLoupe::ScreenPixel(at.x, at.y));
    // Its neighbours in their own cells: one screen pixel each, not smoothed.
    EXPECT_EQ(CellShows(Cell + 2 * LoupeZoom, Cell + 2 * LoupeZoom), FakeLoupe::ScreenPixel(at.x + 2, at.y + 2));
    // Opposite signs in x and y catch a picture with its axes swapped, which the cell at +2, +2
    // cannot.
    EXPECT_EQ(CellShows(Cell - 3 * LoupeZoom, Cell + 3 * LoupeZoom), FakeLoupe::ScreenPixel(at.x - 3, at.y + 3));
    EXPECT_EQ(CellShows(LoupeFrame, LoupeFrame), FakeLoupe::ScreenPixel(at.x - 9, at.y - 9));
    // The square just outside the cell, the frame in the overlay's colours.
    for (int i = Cell - 1; i <= Cell + LoupeZoom; ++i) {
        // The loop runs one pixel past the cell at both ends, so the top row and the right column
        // are checked with their corners.
        EXPECT_EQ(PictureAt(i, Cell - 1), Red);
        EXPECT_EQ(PictureAt(Cell + LoupeZoom, i), Red);
    }
    EXPECT_EQ(PictureAt(0, 0), 0x000000u);
    EXPECT_EQ(PictureAt(1, LoupeSide - 2), 0xC0FFFFu);

    fp.Click(at.x, at.y);
    EXPECT_EQ(At(State().ScalePoints, 0), at);
}

TEST_F(LoupeTest, SitsBesideThePointerAndFlipsAtTheScreensEdges) {
    const int w = design::PixelsOf(fp.desktop.ScreenWidth()), h = design::PixelsOf(fp.desktop.ScreenHeight());
    struct Case {
        const char* name;
        ScreenPoint at;
        ScreenPoint place;
    };
    // The two axes flip independently. At w - LoupeGap - LoupeSide the loupe ends exactly at the
    // screen's edge and stays; one pixel further it would stick out by one, so it goes to the
    // pointer's other side, at.x - LoupeGap - LoupeSide.
    const Case cases[] = {
        {"room on both sides", {500, 500}, {500 + LoupeGap, 500 + LoupeGap}},
        {"just fits right and below", {w - LoupeGap - LoupeSide, h - LoupeGap - LoupeSide},
         {w - LoupeSide, h - LoupeSide}},
        {"right edge", {w - LoupeGap - LoupeSide + 1, 500}, {w - 2 * LoupeGap - 2 * LoupeSide + 1, 500 + LoupeGap}},
        {"bottom edge", {500, h - 10}, {500 + LoupeGap, h - 10 - LoupeGap - LoupeSide}},
        {"corner", {w - 1, h - 1}, {w - 1 - LoupeGap - LoupeSide, h - 1 - LoupeGap - LoupeSide}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Measurement m;
        const ScreenPoint place = LoupePlace(Core{m, fp.ui}, c.at);
        EXPECT_EQ(place, c.place);
        // Never over the pixel being placed nor over the square it reads.
        const bool overX = place.x <= c.at.x + LoupeSpan / 2 && c.at.x - LoupeSpan / 2 < place.x + LoupeSide;
        const bool overY = place.y <= c.at.y + LoupeSpan / 2 && c.at.y - LoupeSpan / 2 < place.y + LoupeSide;
        EXPECT_FALSE(overX && overY);
    }
}

TEST_F(LoupeTest, FollowsKeyboardPlacementPixelByPixel) {
    const ScreenPoint at = Middle();
    fp.MoveTo(at.x, at.y);
    const ScreenPoint place = fp.loupe.place;
    // dx and dy are totals from the start, not single moves: 1 right, then 10 left with Shift,
    // gives 1 - 10 = -9.
    const struct {
        std::int16_t key, shift;
        int dx, dy;
    } steps[] = {{KeyRight, 0, 1, 0}, {KeyDown, 0, 1, 1}, {KeyLeft, ShiftMask, -9, 1}, {KeyUp, 0, -9, 0}};
    int captures = fp.loupe.captures;
    for (const auto& s : steps) {
        fp.OverlayKey(s.key, s.shift);
        // Counting up inside the check demands exactly one capture for each key, so a key that
        // captures twice fails too.
        EXPECT_EQ(fp.loupe.captures, ++captures);
        EXPECT_EQ(fp.loupe.place, (ScreenPoint{place.x + s.dx, place.y + s.dy}));
        EXPECT_EQ(CellShows(Cell, Cell), FakeLoupe::ScreenPixel(at.x + s.dx, at.y + s.dy));
    }
    fp.OverlayKey(KeySpace);
    EXPECT_EQ(At(State().ScalePoints, 0), (ScreenPoint{at.x - 9, at.y}));
}

TEST_F(LoupeTest, HidesOnEachEvent) {
    struct Case {
        const char* name;
        void (*event)(fake::FakePlatform&, ScreenPoint at);
    };
    const Case cases[] = {
        {"pointer leaves", [](fake::FakePlatform& p, ScreenPoint) { p.Leave(); }},
        {"second scale end",
         [](fake::FakePlatform& p, ScreenPoint at) {
             p.Paste("1");
             p.Click(at.x, at.y);
             p.Click(at.x + 50, at.y);
         }},
        {"second scale end, no length typed",
         [](fake::FakePlatform& p, ScreenPoint at) {
             p.Click(at.x, at.y);
             p.Click(at.x + 50, at.y);
         }},
        {"panel minimised", [](fake::FakePlatform& p, ScreenPoint) { p.Form1.SetState(WindowState::Minimised); }},
        {"pointer onto the prompt",
         [](fake::FakePlatform& p, ScreenPoint at) {
             p.MoveTo(at.x, OverlayClientArea(p.Form2).top + design::OverlayLabel1.box.top);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fake::FakePlatform p;
        ASSERT_TRUE(p.Start());
        const ScreenRect a = OverlayClientArea(p.Form2);
        const ScreenPoint at{(a.left + a.right) / 2, a.top + 400};
        p.MoveTo(at.x, at.y);
        ASSERT_TRUE(p.loupe.shown);
        c.event(p, at);
        EXPECT_FALSE(p.loupe.shown);
        // The count must be exactly one, so an event that reaches the loupe by two paths may not
        // hide it twice.
        EXPECT_EQ(p.loupe.hides, 1);
    }
}

TEST_F(LoupeTest, TurnedOnForTheRestOfTheMeasurementOnly) {
    EnterScale();
    const ScreenPoint at = Middle();
    fp.MoveTo(at.x, at.y);
    EXPECT_FALSE(fp.loupe.shown);
    fp.OverlayKey(LoupeKey);
    EXPECT_TRUE(fp.loupe.shown);
    fp.Click(at.x, at.y);
    fp.Click(at.x + 30, at.y);
    EXPECT_TRUE(fp.loupe.shown) << "stays on for every route point";
    fp.OverlayKey(LoupeKey, 0, true);
    EXPECT_TRUE(fp.loupe.shown) << "a held key turns it once";
    fp.OverlayKey(LoupeKey);
    EXPECT_FALSE(fp.loupe.shown);
    // Turned on again so that Reset has a setting to clear; with the loupe left off, the last
    // check would pass without Reset doing anything.
    fp.OverlayKey(LoupeKey);
    fp.Leave();
    fp.Press(fp.Command5);  // Reset: a new measurement
    EnterScale();
    fp.MoveTo(at.x, at.y);
    EXPECT_FALSE(fp.loupe.shown) << "off again for the next route";
}

TEST_F(LoupeTest, PointerOntoTheLoupeHidesItUntilTheNextMove) {
    const ScreenPoint at = Middle();
    fp.MoveTo(at.x, at.y);
    const ScreenPoint place = fp.loupe.place;
    // The square it would read reaches the loupe's window by a pixel.
    const ScreenPoint onto{place.x - LoupeSpan / 2, place.y - LoupeSpan / 2};
    // The square reaches LoupeSpan / 2 past the pointer, so from here its last column and row fall
    // on place.x and place.y, the loupe's first. Reading it would put the loupe into its own
    // picture, so this move hides the loupe and the capture count stays at 1.
    fp.MoveTo(onto.x, onto.y);
    EXPECT_FALSE(fp.loupe.shown);
    EXPECT_EQ(fp.loupe.captures, 1);
    fp.MoveTo(onto.x, onto.y + 1);
    EXPECT_TRUE(fp.loupe.shown);
    EXPECT_EQ(fp.loupe.lastCapture.origin, (ScreenPoint{onto.x - LoupeSpan / 2, onto.y + 1 - LoupeSpan / 2}));
    // One pixel short of it, it moves on as usual.
    fp.MoveTo(at.x, at.y);
    const ScreenPoint next = fp.loupe.place;
    // One pixel less each way: the square ends at next.x - 1 and next.y - 1, just outside the
    // loupe.
    fp.MoveTo(next.x - LoupeSpan / 2 - 1, next.y - LoupeSpan / 2 - 1);
    EXPECT_TRUE(fp.loupe.shown);
}

TEST_F(LoupeTest, NothingWhileHidden) {
    // Whatever the program does with the pointer elsewhere, the loupe is
    // not asked for anything.
    EnterScale();
    fp.Leave();
    const FakeLoupe before = fp.loupe;
    fp.Click(300, 500);
    fp.Press(fp.Command1);
    fp.Press(fp.Command2);
    fp.Form1.SetState(WindowState::Minimised);
    fp.Form1.SetState(WindowState::Normal);
    fp.Type("12");
    EXPECT_EQ(fp.loupe.captures, before.captures);
    EXPECT_EQ(fp.loupe.shows, before.shows);
    // Hides must not rise either: a loupe that is already hidden is not hidden again.
    EXPECT_EQ(fp.loupe.hides, before.hides);
}

TEST_F(LoupeTest, RestoredPanelWaitsForThePointer) {
    fp.MoveTo(Middle().x, Middle().y);
    fp.Form1.SetState(WindowState::Minimised);
    fp.Form1.SetState(WindowState::Normal);
    // Restoring the panel is not a pointer move, so the loupe stays hidden although the pointer
    // has not left its place. A move to the same pixel is enough to show it.
    EXPECT_FALSE(fp.loupe.shown);
    fp.MoveTo(Middle().x, Middle().y);
    EXPECT_TRUE(fp.loupe.shown);
}

}  // namespace

}  // namespace varnholt::test
