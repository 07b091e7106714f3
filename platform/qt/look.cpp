#include "platform/qt/look.h"

#include <QFontDatabase>
#include <QStringList>

#include <cmath>

namespace varnholt::qt {

int ToPixels(float twips) { return static_cast<int>(std::lround(twips / TwipsPerPixel)); }

float ToTwips(int pixels) { return static_cast<float>(pixels) * TwipsPerPixel; }

QRect TwipsRect(int left, int top, int width, int height) {
    return {ToPixels(static_cast<float>(left)), ToPixels(static_cast<float>(top)),
            ToPixels(static_cast<float>(width)), ToPixels(static_cast<float>(height))};
}

QRect TwipsRect(const design::Box& box) { return TwipsRect(box.left, box.top, box.width, box.height); }

QColor ToQColor(Color color) {
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}

namespace {

// Only the families the system has: a family that is missing costs a
// fallback search through every font each time a font is resolved.
const QStringList& GothicFamilies() {
    static const QStringList present = [] {
        QStringList found;
        for (const char* family : {design::FontFace, "MS PGothic", "IPAPGothic", "Noto Sans CJK JP",
                                   "IPAGothic", "VL PGothic"}) {
            const QString name = QString::fromUtf8(family);
            if (QFontDatabase::hasFamily(name)) found << name;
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

}  // namespace varnholt::qt

namespace varnholt::qt {

// Points at 96 dpi, the layout's resolution.
QFont DesignFont(design::Font font) {
    return JapaneseFont(static_cast<int>(std::lround(design::PointsOf(font) * 96 / 72)), design::BoldOf(font));
}

}  // namespace varnholt::qt
