// The texts the two windows must show, where and how the design shows them,
// for the floors: the smallest programs that show the same. Each text is
// drawn as a plain text, buttons' captions and the drop-down's entry too.
#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

#include <vector>

#include "design.h"

namespace floor_texts {

struct Text {
    QString text;
    QRect box;  // pixels, in the window's client area
    int pixelSize;
    bool bold;
    QColor ink;
    bool opaque;  // on the system's label colour, not on the window's own
    Qt::Alignment align;
};

inline QColor ColorOf(varnholt::Color bgr) { return QColor(int(bgr & 0xff), int(bgr >> 8 & 0xff), int(bgr >> 16 & 0xff)); }
inline int Px(int twips) { return twips / 15; }

// The panel's texts, for a panel `width` pixels wide with the container
// centred in it.
inline std::vector<Text> Panel(int width) {
    namespace d = varnholt::design;
    const int left = (width - Px(d::Picture1.width)) / 2;
    auto at = [&](d::Box b) { return QRect(left + Px(b.left), Px(b.top), Px(b.width), Px(b.height)); };
    auto size = [](d::Font f) { return int(d::PointsOf(f) * 96 / 72 + 0.5f); };
    auto align = [](d::Align a) {
        return (a == d::Align::Left ? Qt::AlignLeft : a == d::Align::Right ? Qt::AlignRight : Qt::AlignHCenter) |
               Qt::AlignTop;
    };
    std::vector<Text> texts;
    for (const d::LabelDesign* l : {&d::Label1, &d::Label2, &d::Label3, &d::Label4, &d::Label5})
        texts.push_back({QString::fromUtf8(l->text), at(l->box), size(l->font), d::BoldOf(l->font),
                         l->systemColors ? QColor(Qt::black) : ColorOf(l->textColor), l->systemColors, align(l->align)});
    for (const d::ButtonDesign* b : {&d::Command1, &d::Command2, &d::Command3, &d::Command4, &d::Command5})
        texts.push_back({QString::fromUtf8(b->text), at(b->box), size(d::Font::Panel), false, Qt::black, true,
                         Qt::AlignCenter});
    texts.push_back({QString::fromUtf8(d::UnitEntries[0]), at(d::Combo1), size(d::Font::Panel), false, Qt::black, true,
                     Qt::AlignLeft | Qt::AlignVCenter});
    return texts;
}

inline Text OverlayPrompt() {
    namespace d = varnholt::design;
    const d::Box b = d::OverlayLabel1.box;
    return {QString::fromUtf8(d::OverlayLabel1.text), QRect(b.left, b.top, b.width, b.height), 48, true,
            ColorOf(varnholt::MarkColor), false, Qt::AlignHCenter | Qt::AlignTop};
}

inline QFont FontOf(const Text& t) {
    QFont font(QStringLiteral("IPAPGothic"));
    font.setPixelSize(t.pixelSize);
    font.setBold(t.bold);
    return font;
}

}  // namespace floor_texts
