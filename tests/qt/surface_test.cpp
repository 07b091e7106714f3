// The overlay's retained surface pixel by pixel, its prompt, and the clicks
// it takes, through real mouse events on the offscreen desktop.
#include <QTest>

#include "core.h"
#include "overlay/marks.h"
#include "overlay/raster.h"
#include "design.h"
#include "qt_app.h"
#include "../surfaces/mark_pixels.h"

using namespace varnholt;
using namespace varnholt::qt;
using namespace varnholt::qt::test;

// The overlay's pointer moves as the core hears them.
class MoveRecorder final : public Events {
public:
    struct Move {
        std::int16_t buttons;
        ScreenPoint at;
    };
    std::vector<Move> moves;

    void Form2_MouseMove(std::int16_t Button, std::int16_t, ScreenPoint at) override { moves.push_back({Button, at}); }
    void Form1_Load() override {}
    void Form1_Resize() override {}
    void Form1_Unload() override {}
    void Form2_MouseDown(std::int16_t, std::int16_t, ScreenPoint) override {}
    void Form2_MouseUp(std::int16_t, std::int16_t, ScreenPoint) override {}
    void Form2_MouseDblClick(std::int16_t, std::int16_t, ScreenPoint) override {}
    bool Form2_QueryUnload() override { return true; }
    void Command1_Click() override {}
    void Command2_Click() override {}
    void Command3_Click() override {}
    void Command4_Click() override {}
    void Command5_Click() override {}
    void Combo1_Click() override {}
    void Text1_KeyPress(std::int16_t&) override {}
    void Text1_GotFocus() override {}
};

class SurfaceTest : public QObject {
    Q_OBJECT

    AppFixture fixture_;
    std::unique_ptr<QtApp> app_;
    // The marks are drawn by the core's own primitives on the real surface;
    // this state is theirs alone, apart from the program's.
    Measurement marks_;
    std::unique_ptr<Core> core_;

    // The screen pixel whose surface pixel is p.
    ScreenPoint At(QPoint p) {
        const QPoint s = app_->ScreenOf(p);
        return {s.x(), s.y()};
    }
    QImage Shown() { return app_->View().grab().toImage().convertToFormat(QImage::Format_RGB32); }
    QImage Surface() { return app_->Surface().convertToFormat(QImage::Format_RGB32); }
    void HidePrompt() {
        // As the program does once the scale is set and typed.
        app_->forms.OverlayLabel1->SetCaption("");
        app_->forms.OverlayLabel1->SetVisible(false);
    }

private slots:
    void init() {
        app_ = fixture_.Make();
        QVERIFY(app_->Start());
        QVERIFY(QTest::qWaitForWindowExposed(app_->forms.Form2.get()));
        marks_ = Measurement{};
        core_ = std::make_unique<Core>(Core{marks_, app_->forms.Platform()});
    }
    void cleanup() {
        core_.reset();
        app_.reset();
    }

    // The two colors come back exact, on the surface and on the screen.
    void colorsAreExact() {
        const QPoint c(400, 400);
        DrawMarker(*core_, At(c), MarkColor);
        QCOMPARE(Surface().pixel(c), Red);
        QCOMPARE(Surface().pixel(c + QPoint(5, 0)), Cyan);
        const QImage shown = Shown();
        QCOMPARE(shown.pixel(c), Red);
        QCOMPARE(shown.pixel(c + QPoint(5, 0)), Cyan);
        QCOMPARE(app_->forms.Form2->grab().toImage().pixel(0, 0), qRgb(0, 0, 0));  // its frame
        // A part that starts and ends inside a byte of the one-bit surface.
        const QRect part(c.x() - 13, c.y() - 9, 29, 17);
        QCOMPARE(app_->View().grab(part).toImage().convertToFormat(QImage::Format_RGB32), Surface().copy(part));
    }

    // Where the overlay draws its own translucency, each pixel it writes is
    // the pixel it shows opaque at the window's alpha, the prompt's letters
    // and their edges included, as the window manager's opacity would show
    // the opaque window: nothing is blended with what the overlay holds.
    void translucentPixelsAreTheOpaqueOnesAtTheAlpha() {
        const QPoint c(120, 300);
        DrawMarker(*core_, At(c), MarkColor);
        DrawSegment(*core_, At(c), At(c + QPoint(300, -30)), MarkColor);
        LabelControl& prompt = *app_->forms.OverlayLabel1;
        const QRect part = prompt.geometry().united(QRect(c - QPoint(5, 40), QSize(320, 50))) &
                           app_->View().rect();
        const QImage opaque = app_->View().grab(part).toImage().convertToFormat(QImage::Format_RGB32);

        app_->View().SetAlpha(100);
        prompt.SetAlpha(100);
        QImage translucent(part.size(), QImage::Format_ARGB32_Premultiplied);
        translucent.fill(Qt::transparent);
        app_->View().render(&translucent, QPoint(), QRegion(part), QWidget::DrawChildren);

        int letters = 0, differing = 0;
        for (int y = 0; y < part.height(); ++y)
            for (int x = 0; x < part.width(); ++x) {
                const QRgb o = opaque.pixel(x, y);
                const QRgb want = qPremultiply(qRgba(qRed(o), qGreen(o), qBlue(o), 100));
                const QRgb got = translucent.pixel(x, y);
                if (o != Red && o != Cyan) ++letters;  // a glyph's edge
                const bool near = qAlpha(got) == 100 && std::abs(qRed(got) - qRed(want)) <= 1 &&
                                  std::abs(qGreen(got) - qGreen(want)) <= 1 &&
                                  std::abs(qBlue(got) - qBlue(want)) <= 1;
                if (!near) ++differing;
            }
        QVERIFY(letters > 0);
        QCOMPARE(differing, 0);
    }

    // The shared table of marks and the pixels they set, on a real surface of
    // its own, in its bits and as shown.
    void markPixelsTable_data() {
        QTest::addColumn<int>("index");
        const auto& cases = varnholt::testing::MarkCases();
        for (int i = 0; i < static_cast<int>(cases.size()); ++i) QTest::newRow(cases[i].name) << i;
    }
    void markPixelsTable() {
        QFETCH(int, index);
        using namespace varnholt::testing;
        const MarkCase& c = MarkCases()[index];
        SurfaceView view(nullptr);
        view.resize(CaseWidth, CaseHeight);
        DrawCase(c, view);
        const QImage bits = view.Image().convertToFormat(QImage::Format_RGB32);
        const QImage shown = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
        for (const QImage& image : {bits, shown}) {
            QCOMPARE(image.size(), QSize(CaseWidth, CaseHeight));
            for (int y = 0; y < CaseHeight; ++y) {
                QString row;
                for (int x = 0; x < CaseWidth; ++x) row += image.pixel(x, y) == Red ? '#' : '.';
                QCOMPARE(row, QString::fromLatin1(c.rows[static_cast<std::size_t>(y)]));
            }
        }
    }

    // A row is shown as background only when none of its pixels is set: one
    // pixel alone shows wherever it lies in the row, in the first or last
    // byte, in a part of a byte or in the whole bytes between, also when only
    // a part of the row is painted.
    void lonePixelShows_data() {
        QTest::addColumn<int>("x");
        for (int x : {0, 7, 8, 9, 50, 63, 64, 95, 96, 100}) QTest::newRow(qPrintable(QString::number(x))) << x;
    }
    void lonePixelShows() {
        QFETCH(int, x);
        SurfaceView view(nullptr);
        view.resize(101, 3);
        view.Line({static_cast<float>(x), 1}, {static_cast<float>(x), 1}, MarkColor);
        for (const QRect part : {view.rect(), QRect(0, 0, 101, 3).adjusted(3, 0, -2, 0)}) {
            const QImage shown = view.grab(part).toImage().convertToFormat(QImage::Format_RGB32);
            for (int y = 0; y < part.height(); ++y)
                for (int i = 0; i < part.width(); ++i)
                    QCOMPARE(shown.pixel(i, y), part.left() + i == x && y == 1 ? Red : Cyan);
        }
    }

    // Lines set exactly the core's pixels, whichever way they run, wholly on
    // the surface or partly off it, and clear exactly those again.
    void linesSetTheRulesPixels_data() {
        QTest::addColumn<QPointF>("a");
        QTest::addColumn<QPointF>("b");
        QTest::newRow("shallow, to the right") << QPointF(3, 4) << QPointF(57, 21);
        QTest::newRow("shallow, to the left") << QPointF(57, 21) << QPointF(3, 4);
        QTest::newRow("steep, upwards") << QPointF(20, 38) << QPointF(25, 1);
        QTest::newRow("two pixels, to the left") << QPointF(10, 5) << QPointF(9, 5);
        QTest::newRow("two pixels, upwards") << QPointF(10, 5) << QPointF(10, 4);
        QTest::newRow("into the top left corner from off it") << QPointF(0, 0) << QPointF(-5, -5);
        QTest::newRow("across, from off to off") << QPointF(-30, 50) << QPointF(90, -20);
        QTest::newRow("along the last row and column") << QPointF(63, 39) << QPointF(0, 39);
        QTest::newRow("halves") << QPointF(0.5f, 10.5f) << QPointF(40.5f, 2.5f);
    }
    void linesSetTheRulesPixels() {
        QFETCH(QPointF, a);
        QFETCH(QPointF, b);
        const OverlayPoint from{float(a.x()), float(a.y())}, to{float(b.x()), float(b.y())};
        SurfaceView view(nullptr);
        view.resize(64, 40);
        view.Line(from, to, MarkColor);
        QImage expected(64, 40, QImage::Format_RGB32);
        expected.fill(Cyan);
        ForEachLineRun(from, to, [&](int y, int left, int right) {
            for (int x = left; x <= right; ++x)
                if (expected.rect().contains(x, y)) expected.setPixel(x, y, Red);
            return 0u;
        });
        QCOMPARE(view.Image().convertToFormat(QImage::Format_RGB32), expected);
        QCOMPARE(view.grab().toImage().convertToFormat(QImage::Format_RGB32), expected);
        view.Line(from, to, OverlayBackColor);
        QCOMPARE(CountPixels(view.Image().convertToFormat(QImage::Format_RGB32), Red, expected.rect()), 0);
    }

    // A marker is a disc 5 pixels across centred on its pixel: an outline in
    // its color around an inside in the current fill color.
    void markerShape() {
        const QPoint c(300, 350);
        DrawMarker(*core_, At(c), MarkColor);
        QImage s = Surface();
        QRect extent;
        for (int y = c.y() - 4; y <= c.y() + 4; ++y)
            for (int x = c.x() - 4; x <= c.x() + 4; ++x)
                if (s.pixel(x, y) == Red) extent |= QRect(x, y, 1, 1);
        QCOMPARE(extent, QRect(c - QPoint(2, 2), QSize(5, 5)));
        QCOMPARE(CountPixels(s, Red, s.rect()), 21);
        QCOMPARE(s.pixel(c + QPoint(2, 2)), Cyan);
        EraseMarker(*core_, At(c));

        app_->View().SetFillColor(OverlayBackColor);
        DrawMarker(*core_, At(c), MarkColor);
        app_->View().SetFillColor(MarkColor);
        s = Surface();
        QCOMPARE(CountPixels(s, Red, s.rect()), 12);
        QCOMPARE(CountPixels(s, Cyan, QRect(c - QPoint(1, 1), QSize(3, 3))), 9);
    }

    void erasingRestoresEveryPixel_data() {
        QTest::addColumn<QPoint>("a");
        QTest::addColumn<QPoint>("b");
        QTest::newRow("diagonal") << QPoint(100, 300) << QPoint(400, 520);
        QTest::newRow("steep") << QPoint(50, 290) << QPoint(61, 590);
        QTest::newRow("horizontal") << QPoint(10, 310) << QPoint(700, 310);
        QTest::newRow("one pixel") << QPoint(500, 500) << QPoint(500, 500);
        QTest::newRow("off the surface") << QPoint(-40, 300) << QPoint(900, 650);
        QTest::newRow("at the edge") << QPoint(0, 0) << QPoint(0, 596);
    }
    // Draw a route in the mark color, erase it in the background color:
    // every pixel is as before, including where the marks overlap.
    void erasingRestoresEveryPixel() {
        QFETCH(QPoint, a);
        QFETCH(QPoint, b);
        HidePrompt();
        const QImage before = Surface();
        DrawMarker(*core_, At(a), MarkColor);
        DrawMarker(*core_, At(b), MarkColor);
        DrawSegment(*core_, At(a), At(b), MarkColor);
        QVERIFY(Surface() != before);
        EraseSegment(*core_, At(a), At(b));
        EraseMarker(*core_, At(a));
        EraseMarker(*core_, At(b));
        QCOMPARE(Surface(), before);
        QCOMPARE(Shown(), before);
        QCOMPARE(app_->View().FillColor(), MarkColor);
    }

    // Erasing a segment takes its pixels out of a marker it crosses, until
    // the marker is drawn again.
    void erasedSegmentLeavesAGapInAMarker() {
        const QPoint m(300, 400);
        DrawMarker(*core_, At(m), MarkColor);
        const QImage markerOnly = Surface();
        const int whole = CountPixels(markerOnly, Red, markerOnly.rect());
        DrawSegment(*core_, At(m - QPoint(50, 0)), At(m + QPoint(50, 0)), MarkColor);
        EraseSegment(*core_, At(m - QPoint(50, 0)), At(m + QPoint(50, 0)));
        const QImage gap = Surface();
        QVERIFY(CountPixels(gap, Red, gap.rect()) < whole);
        QCOMPARE(gap.pixel(m), Cyan);
        DrawMarker(*core_, At(m), MarkColor);
        QCOMPARE(Surface(), markerOnly);
    }

    // The prompt's letters lie above the marks; the marks live on the surface
    // alone, so hiding the prompt shows them unchanged.
    void promptLiesAboveTheMarks() {
        LabelControl& prompt = *app_->forms.OverlayLabel1;
        QVERIFY(prompt.isVisible());
        const QRect box = prompt.geometry();
        const QImage blank = Shown();
        QVERIFY(CountPixels(blank, Red, box) > 0);  // the letters
        for (int x = box.left() + 2; x < box.right(); x += 9)
            DrawSegment(*core_, At({x, box.top()}), At({x, box.bottom()}), MarkColor);
        const QImage withMarks = Surface();
        const QImage shown = Shown();
        // Where the letters are solid red on a blank surface, the screen shows
        // the letters, whatever lies under them.
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x) {
                if (blank.pixel(x, y) == Red) QCOMPARE(shown.pixel(x, y), Red);
                else if (withMarks.pixel(x, y) == Red && blank.pixel(x, y) == Cyan)
                    QCOMPARE(shown.pixel(x, y), Red);  // the label's background is clear
            }
        HidePrompt();
        QCOMPARE(Surface(), withMarks);
        QCOMPARE(Shown(), withMarks);
    }

    // The visible prompt takes the clicks inside its box; hidden, it takes none.
    void promptBoxTakesClicksWhileVisible() {
        const QRect box = app_->forms.OverlayLabel1->geometry();
        QCOMPARE(box, QRect(0, 160, app_->forms.Form2->width(), 113));
        const QPoint inside = app_->ScreenOf(box.center());
        app_->ClickAt(inside);
        app_->DoubleClickAt(inside);
        QCOMPARE(app_->State().ScaleCount, 0);
        app_->ClickAt(app_->ScreenOf({box.center().x(), box.bottom() + 1}));
        QCOMPARE(app_->State().ScaleCount, 1);
        HidePrompt();
        app_->ClickAt(inside);
        QCOMPARE(app_->State().ScaleCount, 2);
        QCOMPARE(Surface().pixel(box.center()), Red);
    }

    // A click lands its marker on the clicked pixel, wherever on the surface.
    void clickMarksTheClickedPixel_data() {
        QTest::addColumn<QPoint>("p");
        QTest::newRow("top left") << QPoint(3, 3);
        QTest::newRow("middle") << QPoint(430, 400);
        QTest::newRow("bottom right") << QPoint(700, 590);
    }
    void clickMarksTheClickedPixel() {
        QFETCH(QPoint, p);
        HidePrompt();
        app_->ClickAt(app_->ScreenOf(p));
        QCOMPARE(app_->State().ScaleCount, 1);
        const QImage s = Surface();
        QPoint sum;
        int n = 0;
        for (int y = 0; y < s.height(); ++y)
            for (int x = 0; x < s.width(); ++x)
                if (s.pixel(x, y) == Red) {
                    sum += QPoint(x, y);
                    ++n;
                }
        QVERIFY(n > 0);
        QVERIFY(std::abs(double(sum.x()) / n - p.x()) <= 1.0);
        QVERIFY(std::abs(double(sum.y()) / n - p.y()) <= 1.0);
    }

    // Press and release make a click only together on the surface, with the
    // primary button; a double click is one click and then the double click.
    void whatMakesAClick() {
        HidePrompt();
        QWindow* w = app_->forms.Form2->windowHandle();
        const QPoint a = app_->ScreenOf({300, 300});
        QCursor::setPos(a);
        QTest::mouseClick(w, Qt::RightButton, {}, w->mapFromGlobal(a));
        QTest::mouseClick(w, Qt::MiddleButton, {}, w->mapFromGlobal(a));
        QCOMPARE(app_->State().ScaleCount, 0);
        // Pressed on the surface, released off it.
        QTest::mousePress(w, Qt::LeftButton, {}, w->mapFromGlobal(a));
        QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(-5, -5));
        QCOMPARE(app_->State().ScaleCount, 0);
        app_->ClickAt(a);
        QCOMPARE(app_->State().ScaleCount, 1);
        // With the scale set and typed, a double click adds one route point
        // and hands the focus back to the panel.
        app_->ClickAt(a + QPoint(100, 0));
        QTest::keyClicks(app_->forms.Text1, "10");
        w->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(w));
        app_->DoubleClickAt(a + QPoint(0, 50));
        QCOMPARE(app_->State().RouteCount, 1);
        QVERIFY(QTest::qWaitForWindowActive(app_->forms.Form1.get()));
    }

    // A resize keeps the marks that still fit; what it cut off does not come
    // back when the window grows again.
    void resizeKeepsWhatFits() {
        HidePrompt();
        OverlayWindow& o = *app_->forms.Form2;
        DrawMarker(*core_, At({100, 300}), MarkColor);
        DrawMarker(*core_, At({603, 300}), MarkColor);
        const float wide = o.Width();
        o.SetWidth(design::TwipsOf(603 + 2));  // cuts through the second marker
        QTRY_COMPARE(Surface().width(), 603);
        o.SetWidth(wide);
        // Drawn once the view has grown, before anything shows or reads
        // the surface: the mark lands on the grown surface.
        QTRY_COMPARE(app_->View().width(), 765);
        DrawMarker(*core_, At({700, 300}), MarkColor);
        QCOMPARE(Surface().width(), 765);
        QCOMPARE(CountPixels(Surface(), Red, QRect(90, 290, 20, 20)), 21);
        QVERIFY(CountPixels(Surface(), Red, QRect(600, 290, 3, 20)) > 0);
        QCOMPARE(CountPixels(Surface(), Red, QRect(603, 290, 20, 20)), 0);
        QCOMPARE(CountPixels(Surface(), Red, QRect(690, 290, 20, 20)), 21);
        QCOMPARE(Shown(), Surface());
    }

    // Minimised, the overlay is erased and hidden; restored, it shows the
    // same marks again.
    void minimiseAndRestore() {
        HidePrompt();
        app_->ClickAt(app_->ScreenOf({200, 300}));
        app_->ClickAt(app_->ScreenOf({260, 340}));
        const QImage marked = Surface();
        PanelWindow& panel = *app_->forms.Form1;
        panel.showMinimized();
        QTRY_VERIFY(!app_->forms.Form2->isVisible());
        QCOMPARE(CountPixels(Surface(), Red, Surface().rect()), 0);
        panel.showNormal();
        QTRY_VERIFY(app_->forms.Form2->isVisible());
        QCOMPARE(Surface(), marked);
        QCOMPARE(app_->State().ScaleCount, 2);
    }

    // Every move over the overlay reaches the core at its screen pixel, with
    // no button held as with one, over the visible prompt as elsewhere.
    void movesReachTheCoreAtTheirScreenPoints() {
        MoveRecorder recorder;
        app_->View().Connect(recorder);
        QWindow* w = app_->forms.Form2->windowHandle();
        const QPoint open = app_->ScreenOf({300, 400}), onPrompt = app_->ScreenOf({300, 200});
        QVERIFY(app_->forms.OverlayLabel1->isVisible());
        QVERIFY(app_->forms.OverlayLabel1->geometry().contains(QPoint(300, 200)));
        const auto screen = [](QPoint global) {
            const QPoint p = global - ScreenOrigin();
            return ScreenPoint{p.x(), p.y()};
        };
        QTest::mouseMove(w, w->mapFromGlobal(open));
        QTest::mouseMove(w, w->mapFromGlobal(onPrompt));
        QTest::mousePress(w, Qt::LeftButton, {}, w->mapFromGlobal(onPrompt));
        QTest::mouseMove(w, w->mapFromGlobal(open));
        QTest::mouseRelease(w, Qt::LeftButton, {}, w->mapFromGlobal(open));
        app_->View().Connect(app_->program);
        QCOMPARE(recorder.moves.size(), std::size_t{3});
        QCOMPARE(recorder.moves[0].at, screen(open));
        QCOMPARE(recorder.moves[0].buttons, std::int16_t{0});
        QCOMPARE(recorder.moves[1].at, screen(onPrompt));
        QCOMPARE(recorder.moves[2].at, screen(open));
        QCOMPARE(recorder.moves[2].buttons, LeftButton);
    }

    // Clicks handled after the pointer moved on (the program was busy) are
    // each taken where they were made.
    void clicksAreTakenWhereTheyWereMade() {
        HidePrompt();
        QWindow* w = app_->forms.Form2->windowHandle();
        const QPoint a = app_->ScreenOf({100, 200}), b = app_->ScreenOf({500, 300});
        QCursor::setPos(app_->ScreenOf({700, 590}));
        QTest::mouseClick(w, Qt::LeftButton, {}, w->mapFromGlobal(a));
        QTest::mouseClick(w, Qt::LeftButton, {}, w->mapFromGlobal(b));
        QCOMPARE(app_->State().ScaleCount, 2);
        QCOMPARE(app_->State().ScalePoints[0], (ScreenPoint{a.x(), a.y()}));
        QCOMPARE(app_->State().ScalePoints[1], (ScreenPoint{b.x(), b.y()}));
    }
};

QTEST_MAIN(SurfaceTest)
#include "surface_test.moc"
