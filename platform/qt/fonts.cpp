#include "platform/qt/fonts.h"

#include <QFontDatabase>
#include <QStringList>

#include <cmath>

namespace varnholt::qt {

namespace {

// Only the families the system has: a family that is missing costs a
// fallback search through every font each time a font is resolved. The
// system's families are asked for once; hasFamily would have fontconfig
// work through its configuration again for each of the faces.
const QStringList& GothicFamilies() {
    static const QStringList present = [] {
        const QStringList system = QFontDatabase::families();
        QStringList found;
        for (const char* family : design::FontFaces) {
            const QString name = QString::fromUtf8(family);
            if (system.contains(name, Qt::CaseInsensitive)) found << name;
        }
        return found;
    }();
    return present;
}

}  // namespace

QFont JapaneseFont(int pixelSize, bool bold) {
    QFont font;
    if (!GothicFamilies().isEmpty()) font.setFamilies(GothicFamilies());
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

// Points at 96 dpi, the layout's resolution.
QFont DesignFont(design::Font font) {
    return JapaneseFont(static_cast<int>(std::lround(design::PointsOf(font) * 96 / 72)), design::BoldOf(font));
}

}  // namespace varnholt::qt
