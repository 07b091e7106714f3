// The face the program's texts get, run once in each locale a user has:
// Qt names the families in the locale's language.
#include <QFontDatabase>
#include <QFontInfo>
#include <QTest>

#include "platform/qt/fonts.h"

using namespace varnholt;

class FontsTest : public QObject {
    Q_OBJECT
private slots:
    // fonts-ipafont-gothic is installed: its proportional Gothic, the first
    // of the design's faces present here, is what every text resolves to,
    // by whichever name Qt lists it.
    void everyDesignFontIsTheGothic() {
        const QStringList names{QStringLiteral("IPAPGothic"), QStringLiteral("IPA Pゴシック")};
        for (design::Font font : {design::Font::Panel, design::Font::Bold12, design::Font::Bold15_75,
                                  design::Font::Bold36}) {
            const QFontInfo info(qt::DesignFont(font));
            QVERIFY2(names.contains(info.family()), qPrintable(info.family()));
            QVERIFY(!info.fixedPitch());
            QCOMPARE(info.bold(), design::BoldOf(font));
        }
    }
};

QTEST_MAIN(FontsTest)
#include "fonts_test.moc"
