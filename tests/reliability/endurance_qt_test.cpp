// Endurance on the Qt desktop's real surface, offscreen: many minimise and
// restore cycles, and long routes taken back with Back, Clear, Accumulate
// and Reset. The surface must end exactly as a fresh drawing of the current
// marks, and the resident memory is printed after each round to show it flat.
//
// VARNHOLT_ENDURANCE_POINTS sets the long route's length (default 10^4; the
// full run uses 10^5, see docs/reliability.md).
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>

#include "overlay/marks.h"
#include "panel/program.h"
#include "platform/qt/desktop.h"
#include "platform/qt/forms.h"
#include "reliability/endurance_points.h"

namespace varnholt::qt {
namespace {

long ResidentKiB() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * 4;  // 4 KiB pages
}

class Endurance : public testing::Test {
protected:
    QTemporaryDir dir;
    std::unique_ptr<Desktop> desktop;
    std::unique_ptr<Forms> forms;
    std::unique_ptr<Program> program;

    void SetUp() override {
        desktop = std::make_unique<Desktop>(dir.filePath("varnholt.lock"));
        forms = std::make_unique<Forms>(*desktop);
        program = std::make_unique<Program>(forms->Platform());
        forms->Connect(*program);
        program->Form1_Load();
        QApplication::processEvents();
        forms->Text1->SetText("1000");
    }
    void TearDown() override {
        program.reset();
        forms.reset();
    }

    const Measurement& State() const { return program->State(); }
    SurfaceView& View() { return forms->Form2->View(); }

    void ClickAt(ScreenPoint p) {
        QCursor::setPos(p.x, p.y);
        program->Form2_Click();
    }

    // The surface a fresh overlay of the same size shows for the current
    // points: the core's own drawing of them, on a measurement of its own.
    QImage Expected() {
        SurfaceView fresh(nullptr);
        fresh.resize(View().size());
        fresh.FitImage();
        Measurement marks = State();
        const varnholt::Platform& real = forms->Platform();
        varnholt::Platform ui{real.panel, {real.overlay.Form2, real.overlay.OverlayLabel1, fresh}, real.desktop};
        Core core{marks, ui};
        RedrawAllMarks(core);
        return fresh.Image();
    }

    int PixelsOff() {
        const QImage want = Expected();
        const QImage& got = View().Image();
        if (got.size() != want.size()) return -1;
        int off = 0;
        for (int y = 0; y < got.height(); ++y)
            for (int x = 0; x < got.width(); ++x) off += got.pixelIndex(x, y) != want.pixelIndex(x, y);
        return off;
    }

    void Scale() {
        for (ScreenPoint p : endurance::ScaleEnds) ClickAt(p);
        ASSERT_EQ(State().ScaleCount, 2);
    }

    void Route(int points) {
        for (int i = 0; i < points; ++i) {
            ClickAt(endurance::RoutePoint(i));
            // The event loop runs between real clicks and paints what they drew.
            if (i % 64 == 0) QApplication::processEvents();
        }
        QApplication::processEvents();
    }
};

TEST_F(Endurance, ThousandMinimiseRestoreCycles) {
    Scale();
    Route(50);
    const long before = ResidentKiB();
    for (int cycle = 1; cycle <= 1000; ++cycle) {
        forms->Form1->showMinimized();
        QApplication::processEvents();
        ASSERT_FALSE(forms->Form2->isVisible()) << "cycle " << cycle;
        forms->Form1->showNormal();
        QApplication::processEvents();
        ASSERT_TRUE(forms->Form2->isVisible()) << "cycle " << cycle;
        if (cycle == 1 || cycle % 250 == 0)
            std::printf("cycle %4d: resident %ld KiB\n", cycle, ResidentKiB());
    }
    EXPECT_EQ(State().RouteCount, 50);
    EXPECT_EQ(PixelsOff(), 0);
    std::printf("minimise/restore: resident %ld KiB before, %ld KiB after 1000 cycles\n", before,
                ResidentKiB());
}

TEST_F(Endurance, LongRoutesTakenBack) {
    const int points = endurance::LongRoute();
    Scale();
    const QImage scaleOnly = Expected();
    for (int round = 1; round <= 3; ++round) {
        Route(points);
        ASSERT_EQ(State().RouteCount, points);
        for (int i = 0; i < 3; ++i) program->Command1_Click();  // Back repaints what remains
        ASSERT_EQ(State().RouteCount, points - 3);
        EXPECT_EQ(PixelsOff(), 0) << "round " << round << " after Back";
        if (round == 2) {
            program->Command4_Click();  // Accumulate
            EXPECT_EQ(State().RouteCount, 0);
            EXPECT_GT(State().Accumulated, 0);
        } else {
            program->Command2_Click();  // Clear
        }
        QApplication::processEvents();
        EXPECT_EQ(View().Image(), scaleOnly) << "round " << round;
        std::printf("round %d, %d points: resident %ld KiB\n", round, points, ResidentKiB());
    }
    Route(points);
    program->Command5_Click();  // Reset
    EXPECT_EQ(State().ScaleCount + State().RouteCount, 0);
    EXPECT_EQ(PixelsOff(), 0);
    std::printf("after Reset: resident %ld KiB\n", ResidentKiB());
}

}  // namespace
}  // namespace varnholt::qt

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
