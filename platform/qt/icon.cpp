#include "platform/qt/icon.h"

#include <QImage>
#include <QPixmap>

#include "platform/qt/controls.h"

namespace varnholt::qt {

// The panel's icon: a scale bar over a blue map and a red route of marks,
// pixel by pixel. As a picture rather than drawn: drawing wide lines and
// discs would bring in the painter's stroking code for 32 x 32 pixels.
QIcon MakeIcon() {
    static const char* const rows[32] = {
        "................................",
        "..........................rr....",
        ".........................rrrr...",
        ".............rr.........rrrrrr..",
        "............rrrr........rrrrrr..",
        "...........rrrrrr........rrrr...",
        "...........rrrrrr.......rrrr....",
        "............rrrrrr......rr......",
        "...........rrrr.rrr....rr.......",
        "..........rr.....rrr.rrrr.......",
        ".........rrr......rrrrrr........",
        "........rrr........rrrrrr.......",
        "........rr.........rrrrrr.......",
        ".....rrrr...........rrrr........",
        "....rrrr.............rr.........",
        "...rrrrrr.......................",
        "...rrrrrr.......................",
        "....rrrr........................",
        ".....rr.........................",
        "................................",
        "................................",
        "...ww..........ww..........ww...",
        "...ww..........ww..........ww...",
        "...ww..........ww..........ww...",
        "...ww..........ww..........ww...",
        "...wwwwwwwwwwwwwwwwwwwwwwwwww...",
        "...wwwwwwwwwwwwwwwwwwwwwwwwww...",
        "...ww..........ww..........ww...",
        "...ww..........ww..........ww...",
        "................................",
        "................................",
        "................................",
    };
    QImage image(32, 32, QImage::Format_Indexed8);
    image.setColorTable({ToQColor(PanelBlue).rgb(), ToQColor(White).rgb(), ToQColor(MarkColor).rgb()});
    for (int y = 0; y < 32; ++y) {
        uchar* to = image.scanLine(y);
        for (int x = 0; x < 32; ++x) to[x] = rows[y][x] == 'w' ? 1 : rows[y][x] == 'r' ? 2 : 0;
    }
    return QIcon(QPixmap::fromImage(image));
}

}  // namespace varnholt::qt
