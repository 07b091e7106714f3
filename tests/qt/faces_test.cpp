// Every text of both windows drawn in faces that have its glyphs, whatever
// faces the system has: run with the system's fonts, and again where
// fontconfig sees only Droid Sans Fallback, a Japanese face without digits
// or Latin letters, and DejaVu Sans, which has those and no Japanese.
#include <QAbstractButton>
#include <QComboBox>
#include <QGlyphRun>
#include <QLabel>
#include <QLineEdit>
#include <QRawFont>
#include <QTest>
#include <QTextLayout>

#include "design.h"
#include "qt_app.h"

using namespace varnholt;
using namespace varnholt::qt;
using namespace varnholt::qt::test;

namespace {

// What is wrong with `font` for `text`: the characters its own face lacks,
// which Qt would draw in a fallback of its choosing (a mathematical face,
// where the system ranks none first), and the glyphs drawn as boxes even
// with Qt's fallbacks, each with the face Qt took for it.
QString Boxes(const QFont& font, const QString& text) {
    QString boxes;
    const QRawFont face = QRawFont::fromFont(font);
    for (char32_t c : text.toUcs4())
        if (c != U' ' && !face.supportsCharacter(c))
            boxes += QStringLiteral(" [%1 not in %2]").arg(QString::fromUcs4(&c, 1), face.familyName());
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    for (const QGlyphRun& run : layout.glyphRuns())
        for (quint32 glyph : run.glyphIndexes())
            if (glyph == 0) boxes += QStringLiteral(" [.notdef in %1]").arg(run.rawFont().familyName());
    return boxes;
}

}  // namespace

class FacesTest : public QObject {
    Q_OBJECT

    AppFixture fixture_;
    std::unique_ptr<QtApp> app_;

private slots:
    void init() {
        app_ = fixture_.Make();
        QVERIFY(app_->Start());
    }
    void cleanup() { app_.reset(); }

    void everyTextHasItsGlyphs() {
        Forms& f = app_->forms;
        struct Case {
            LabelControl* label;  // else the widget's own text
            QWidget* widget;
            const char* text;     // set as the program sets it; null: as built
        };
        const Case cases[] = {
            {f.Label1, f.Label1, nullptr},
            {f.Label2, f.Label2, "100000.5"},
            {f.Label2, f.Label2, "0"},
            {f.Label3, f.Label3, "m"},
            {f.Label3, f.Label3, "km"},
            {f.Label4, f.Label4, nullptr},
            {f.Label5, f.Label5, PointPrompt},
            {f.Label5, f.Label5, EntryPrompt},
            {f.Label6, f.Label6, nullptr},
            {f.OverlayLabel1, f.OverlayLabel1, ScalePrompt},
            {f.OverlayLabel1, f.OverlayLabel1, PointPrompt},
            {nullptr, f.Text1, "1234567890.5"},
            {nullptr, f.Command1, nullptr},
            {nullptr, f.Command2, nullptr},
            {nullptr, f.Command3, nullptr},
            {nullptr, f.Command4, nullptr},
            {nullptr, f.Command5, nullptr},
        };
        for (const Case& c : cases) {
            if (c.label && c.text) c.label->SetCaption(c.text);
            if (!c.label && c.text) f.Text1->setText(QString::fromUtf8(c.text));
            QString text;
            if (auto* l = qobject_cast<QLabel*>(c.widget)) text = l->text();
            else if (auto* b = qobject_cast<QAbstractButton*>(c.widget)) text = b->text();
            else if (auto* e = qobject_cast<QLineEdit*>(c.widget)) text = e->text();
            QVERIFY(!text.isEmpty());
            const QString boxes = Boxes(c.widget->font(), text);
            QVERIFY2(boxes.isEmpty(), qPrintable(c.widget->objectName() + " \"" + text + "\":" + boxes));
        }
        for (int i = 0; i < f.Combo1->count(); ++i) {
            const QString boxes = Boxes(f.Combo1->font(), f.Combo1->itemText(i));
            QVERIFY2(boxes.isEmpty(), qPrintable(f.Combo1->itemText(i) + boxes));
        }
    }

    // By the pixels: two readouts of different digits look different, as
    // boxes do not.
    void theReadoutsDigitsAreDrawnAsDigits() {
        LabelControl& readout = *app_->forms.Label2;
        const auto shown = [&](const char* caption) {
            readout.SetCaption(caption);
            return readout.grab().toImage();
        };
        const QImage blank = shown("");
        const QImage ones = shown("11.1");
        QVERIFY(ones != blank);
        QVERIFY(ones != shown("88.8"));
    }
};

QTEST_MAIN(FacesTest)
#include "faces_test.moc"
