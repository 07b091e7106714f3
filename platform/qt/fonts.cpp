#include "platform/qt/fonts.h"

#include <QFontDatabase>
#include <QStringList>

#include <cmath>

namespace varnholt::qt {

namespace {

// The first of the design's faces that the system has, or none. A family
// that is missing costs a fallback search through every font each time a
// font is resolved. The system's families are asked for once; hasFamily
// would have fontconfig work through its configuration again for each face.
// One face rather than all of them: for a font of several families Qt has
// fontconfig sort every font on the system for fallbacks as each size is
// loaded, where a single face's fallbacks are only looked up once it lacks
// a character. The faces after the first are Gothics with the same Japanese
// characters, and a character the first lacks is still found that way.
const QString& GothicFamily() {
    static const QString present = [] {
        const QStringList system = QFontDatabase::families();
        for (const char* family : design::FontFaces) {
            const QString name = QString::fromUtf8(family);
            if (system.contains(name, Qt::CaseInsensitive)) return name;
        }
        return QString();
    }();
    return present;
}

}  // namespace

QFont JapaneseFont(int pixelSize, bool bold) {
    QFont font;
    if (!GothicFamily().isEmpty()) font.setFamily(GothicFamily());
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

// Points at 96 dpi, the layout's resolution.
QFont DesignFont(design::Font font) {
    return JapaneseFont(static_cast<int>(std::lround(design::PointsOf(font) * 96 / 72)), design::BoldOf(font));
}

}  // namespace varnholt::qt
