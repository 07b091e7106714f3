// The fonts of both windows at the edge between the core and Qt.
#pragma once

#include <QFont>
#include <QString>

#include "design.h"

namespace varnholt::qt {

// Before the application object is made: the font configuration is then
// loaded on another thread while Qt starts. The first font made waits for
// it, and so must an end before that: Qt's font database destroys the
// configuration as the application object goes.
void StartLoadingFonts();
void FinishLoadingFonts();

// The Japanese Gothic the design asks for, or the first of the Gothics a
// Linux desktop has in its place. Pixel sizes keep the type in step with the
// 96-dpi layout.
QFont JapaneseFont(int pixelSize, bool bold = false);
QFont DesignFont(design::Font font);
// The font for this text: `font` where its face draws the whole text, else
// the same size and weight in the first face that does, so that no text is
// left to Qt's fallback for each character the face lacks (a mathematical
// face, where the system ranks none first).
QFont FontFor(QFont font, const QString& text);

}  // namespace varnholt::qt
