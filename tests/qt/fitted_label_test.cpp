// Captions wider than their label, by the label's pixels as the panel shows
// them: smaller type that keeps every digit, then a cut behind "…", and a
// unit whose last letter stays whole. The label's text stays the caption.
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>

#include <cstdlib>
#include <map>
#include <vector>

#include "qt_app.h"

using namespace varnholt;
using namespace varnholt::qt;
using namespace varnholt::qt::test;

namespace {

// The columns and rows that hold ink: pixels other than the label's most
// common color, its background.
struct Ink {
    int left = -1, right = -1, top = -1, bottom = -1;
    int firstBlobTop = -1, firstBlobBottom = -1;  // the leftmost run of inked columns
    int width = 0;
    QRgb back = 0;
};

// At least half the way from the background to the opposite color: the
// body of a stroke, not its smoothed edge.
bool Strong(QRgb pixel, QRgb back) {
    return std::abs(qRed(pixel) - qRed(back)) + std::abs(qGreen(pixel) - qGreen(back)) +
               std::abs(qBlue(pixel) - qBlue(back)) >= 3 * 128 * 3 / 4;
}

// The widths of the runs of strong ink along one row.
std::vector<int> RunsAt(const QImage& image, QRgb back, int y) {
    std::vector<int> runs;
    bool in = false;
    for (int x = 0; x < image.width(); ++x) {
        const bool ink = Strong(image.pixel(x, y), back);
        if (ink && !in) runs.push_back(0);
        if (ink) ++runs.back();
        in = ink;
    }
    return runs;
}

Ink InkOf(const QImage& image) {
    std::map<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) ++counts[image.pixel(x, y)];
    QRgb back = 0;
    int most = 0;
    for (auto [c, n] : counts)
        if (n > most) most = n, back = c;
    Ink ink;
    ink.width = image.width();
    ink.back = back;
    bool blobDone = false;
    for (int x = 0; x < image.width(); ++x) {
        bool column = false;
        for (int y = 0; y < image.height(); ++y) {
            if (image.pixel(x, y) == back) continue;
            column = true;
            if (ink.top < 0 || y < ink.top) ink.top = y;
            if (y > ink.bottom) ink.bottom = y;
            if (!blobDone && (ink.firstBlobTop < 0 || y < ink.firstBlobTop)) ink.firstBlobTop = y;
            if (!blobDone && y > ink.firstBlobBottom) ink.firstBlobBottom = y;
        }
        if (column) {
            if (ink.left < 0) ink.left = x;
            ink.right = x;
        } else if (ink.left >= 0) {
            blobDone = true;
        }
    }
    return ink;
}

}  // namespace

class FittedLabelTest : public QObject {
    Q_OBJECT

    AppFixture fixture_;
    std::unique_ptr<QtApp> app_;
    int dumps_ = 0;

    // The label as it appears on the panel, its background included.
    QImage Shown(LabelControl* label) {
        app_->forms.Picture1->repaint();
        QImage image = app_->forms.Picture1->grab(label->geometry()).toImage();
        if (qEnvironmentVariableIsSet("FIT_DUMP"))
            image.scaled(image.size() * 8).save(QStringLiteral("/tmp/fit_%1.png").arg(dumps_++));
        return image;
    }

private slots:
    void init() {
        app_ = fixture_.Make();
        QVERIFY(app_->Start());
    }
    void cleanup() { app_.reset(); }

    // The widest readouts of a country-sized map in metres: every digit
    // inside the label, none cut at its left edge.
    void longReadoutsKeepEveryDigit_data() {
        QTest::addColumn<QString>("caption");
        QTest::newRow("one decimal") << QStringLiteral("1234567.8");
        QTest::newRow("eight digits") << QStringLiteral("12345678");
        QTest::newRow("fits as designed") << QStringLiteral("1234.5");
    }
    void longReadoutsKeepEveryDigit() {
        QFETCH(QString, caption);
        LabelControl* label = app_->forms.Label2;
        label->SetCaption(caption.toStdString());
        const Ink ink = InkOf(Shown(label));
        QVERIFY2(ink.left >= 1, qPrintable(QStringLiteral("ink from column %1").arg(ink.left)));
        QVERIFY(ink.right <= ink.width - 1);
        // Right-aligned as designed: the last digit at the right edge.
        QVERIFY2(ink.right >= ink.width - 3, qPrintable(QStringLiteral("ink to column %1").arg(ink.right)));
        QCOMPARE(label->text(), caption);
    }

    void anAbsurdReadoutStartsWithTheMark() {
        LabelControl* label = app_->forms.Label2;
        const std::string caption(300, '9');
        label->SetCaption(caption);
        const Ink ink = InkOf(Shown(label));
        QVERIFY(ink.left >= 0);
        // The dots of "…" are far lower than a digit.
        const int glyph = ink.firstBlobBottom - ink.firstBlobTop + 1;
        const int digits = ink.bottom - ink.top + 1;
        QVERIFY2(glyph * 2 <= digits, qPrintable(QStringLiteral("first glyph %1 rows high, digits %2")
                                                     .arg(glyph).arg(digits)));
        QCOMPARE(label->text().toStdString(), caption);
    }

    void theUnitKeepsItsLastLetterWhole() {
        LabelControl* label = app_->forms.Label3;
        app_->forms.Combo1->SetListIndex(1);
        QCOMPARE(label->text(), QStringLiteral("km"));
        const QImage image = Shown(label);
        const Ink ink = InkOf(image);
        QVERIFY(ink.left >= 0);
        // Near the foot of the letters: the stem and leg of "k" and the three
        // legs of "m", none of them at the label's last column.
        const int foot = ink.bottom - 1;
        const std::vector<int> runs = RunsAt(image, ink.back, foot);
        QVERIFY2(runs.size() == 5, qPrintable(QStringLiteral("%1 runs").arg(runs.size())));
        for (int y = 0; y < image.height(); ++y)
            QVERIFY2(!Strong(image.pixel(image.width() - 1, y), ink.back), qPrintable(QString::number(y)));
    }

    // The whole caption of a cut readout is its tooltip until the program
    // gives the label one of its own.
    void aCutCaptionIsItsTooltip() {
        LabelControl* label = app_->forms.Label2;
        const std::string caption(300, '9');
        label->SetCaption(caption);
        QHelpEvent hover(QEvent::ToolTip, QPoint(5, 5), label->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(label, &hover);
        QTRY_COMPARE_WITH_TIMEOUT(QToolTip::text().toStdString(), caption, 2000);
        label->SetToolTip("1 m\nスケール 52 px");
        QApplication::sendEvent(label, &hover);
        QTRY_COMPARE_WITH_TIMEOUT(QToolTip::text(), QStringLiteral("1 m\nスケール 52 px"), 2000);
    }
};

QTEST_MAIN(FittedLabelTest)
#include "fitted_label_test.moc"
