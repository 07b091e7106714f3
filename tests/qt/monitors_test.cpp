// Both windows on the primary monitor when another one lies left of or
// above it, so that the desktop's corner is not the primary's: run once a
// layout (tests/qt/monitors/). The offscreen platform makes the screen whose
// name sorts first the primary one.
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <cmath>

#include "qt_app.h"

using namespace varnholt;
using namespace varnholt::qt;
using namespace varnholt::qt::test;

class MonitorsTest : public QObject {
    Q_OBJECT

    AppFixture fixture_;
    std::unique_ptr<QtApp> app_;

    static QRect Primary() { return QGuiApplication::primaryScreen()->geometry(); }

private slots:
    void init() {
        QVERIFY(QGuiApplication::screens().size() == 2);
        QVERIFY(Primary().topLeft() != QPoint(0, 0));
        app_ = fixture_.Make();
        QVERIFY(app_->Start());
    }
    void cleanup() { app_.reset(); }

    // Where they are on a lone 800 x 800 monitor, from its corner.
    void windowsLieOnThePrimaryAsOnALoneOne() {
        const QRect panel = app_->forms.Form1->frameGeometry();
        const QRect overlay = app_->forms.Form2->frameGeometry();
        QCOMPARE(panel.topLeft() - Primary().topLeft(), QPoint(17, 33));
        QTRY_COMPARE(app_->forms.Form1->frameGeometry().width(), 767);
        QCOMPARE(app_->forms.Form1->height(), 67);
        QCOMPARE(app_->forms.Form2->geometry(), QRect(Primary().topLeft() + QPoint(17, 131), QSize(767, 633)));
        QVERIFY(Primary().contains(panel));
        QVERIFY(Primary().contains(overlay));
    }

    // The mapping from a click to the surface, and the pointer the arrow
    // keys move, count from the same corner as the windows' places.
    void clicksAndKeysLandWhereThePointerIs() {
        app_->forms.OverlayLabel1->setVisible(false);
        const QPoint p(430, 400);
        app_->ClickAt(app_->ScreenOf(p));
        QCOMPARE(app_->State().ScaleCount, 1);
        const QImage s = app_->Surface();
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

        OverlayWindow& overlay = *app_->forms.Form2;
        overlay.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&overlay));
        const QPoint start = app_->ScreenOf({300, 300});
        QCursor::setPos(start);
        QTest::keyClick(&overlay, Qt::Key_Right);
        QCOMPARE(QCursor::pos(), start + QPoint(1, 0));
    }
};

QTEST_MAIN(MonitorsTest)
#include "monitors_test.moc"
