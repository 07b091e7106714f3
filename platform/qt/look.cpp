#include "platform/qt/look.h"

#include <cmath>

namespace varnholt::qt {

int ToPixels(float twips) { return static_cast<int>(std::lround(twips / TwipsPerPixel)); }

float ToTwips(int pixels) { return static_cast<float>(pixels) * TwipsPerPixel; }

QRect TwipsRect(int left, int top, int width, int height) {
    return {ToPixels(static_cast<float>(left)), ToPixels(static_cast<float>(top)),
            ToPixels(static_cast<float>(width)), ToPixels(static_cast<float>(height))};
}

QColor ToQColor(Colour colour) {
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

QFont JapaneseFont(int pixelSize, bool bold) {
    QFont font;
    font.setFamilies({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"),
                      QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP"),
                      QStringLiteral("IPAGothic"), QStringLiteral("VL PGothic")});
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

}  // namespace varnholt::qt
