#include "platform/qt/forms.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>

#include "model/core.h"
#include "platform/qt/look.h"

namespace varnholt::qt {

namespace {

// The panel's own font for the controls that have none: the Gothic at 9 pt.
constexpr int PanelFontPixels = 12;

struct LabelLook {
    QRect box;
    QFont font;
    Colour textColour;
    Qt::Alignment align;
};

LabelControl* MakeLabel(QWidget* parent, float unitsPerPixel, const char* name, const char* text,
                        const LabelLook& look) {
    auto* label = new LabelControl(parent, unitsPerPixel);
    label->setObjectName(QString::fromLatin1(name));
    label->setText(QString::fromUtf8(text));
    label->setGeometry(look.box);
    label->setFont(look.font);
    label->setAlignment(look.align | Qt::AlignTop);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, ToQColor(look.textColour));
    label->setPalette(p);
    return label;
}

ButtonControl* MakeButton(QWidget* parent, const char* name, const char* text, QRect box,
                          void (Events::*handler)()) {
    auto* button = new ButtonControl(QString::fromUtf8(text), parent, handler);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(box);
    return button;
}

void PaintBackground(QWidget& widget, Colour colour) {
    QPalette p = widget.palette();
    p.setColor(QPalette::Window, ToQColor(colour));
    widget.setPalette(p);
    widget.setAutoFillBackground(true);
}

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

}  // namespace

Forms::Forms(Desktop& desktop) : Form1(std::make_unique<PanelWindow>()), Form2(std::make_unique<OverlayWindow>(QSize(861, 597))) {
    // The panel's font is every widget's default too: an entry box lays out
    // its empty text in the default font as it is made, which would load a
    // second, Latin face that nothing shows.
    QApplication::setFont(JapaneseFont(PanelFontPixels));

    // ---- The panel: client area 925 x 67 pixels as designed.
    PanelWindow& panel = *Form1;
    panel.setObjectName(QStringLiteral("Form1"));
    panel.setWindowTitle(QStringLiteral("Varnholt"));
    panel.setWindowIcon(MakeIcon());
    panel.setFixedSize(ToPixels(13875), ToPixels(1005));
    panel.setFont(JapaneseFont(PanelFontPixels));
    PaintBackground(panel, PanelBlue);

    Picture1 = new ContainerControl(&panel);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(TwipsRect(240, 0, 11055, 960));
    PaintBackground(*Picture1, PanelBlue);

    QWidget* box = Picture1;
    const QFont panelFont = JapaneseFont(PanelFontPixels);
    const QFont bold12 = JapaneseFont(16, true);  // 12 pt
    Label1 = MakeLabel(box, TwipsPerPixel, "Label1", "距離",
                       {TwipsRect(0, 360, 735, 375), bold12, White, Qt::AlignLeft});
    Label2 = MakeLabel(box, TwipsPerPixel, "Label2", "0",
                       {TwipsRect(600, 360, 1095, 255), bold12, 0, Qt::AlignRight});
    {
        // Opaque, in the system's colours for labels.
        const QPalette system = QApplication::palette();
        QPalette p = Label2->palette();
        p.setColor(QPalette::Window, system.color(QPalette::Button));
        p.setColor(QPalette::WindowText, system.color(QPalette::ButtonText));
        Label2->setPalette(p);
        Label2->setAutoFillBackground(true);
    }
    Label3 = MakeLabel(box, TwipsPerPixel, "Label3", "ｍ",
                       {TwipsRect(1800, 360, 390, 255), JapaneseFont(21, true), White, Qt::AlignLeft});
    Label6 = MakeLabel(box, TwipsPerPixel, "Label6", "積算",
                       {TwipsRect(720, 720, 855, 255), panelFont, MarkColor, Qt::AlignHCenter});
    Label6->hide();
    Label5 = MakeLabel(box, TwipsPerPixel, "Label5", ScalePrompt,
                       {TwipsRect(2280, 420, 3855, 255), panelFont, MarkColor, Qt::AlignHCenter});
    Label4 = MakeLabel(box, TwipsPerPixel, "Label4", "スケール",
                       {TwipsRect(6240, 120, 1215, 255), panelFont, White, Qt::AlignLeft});

    Text1 = new EntryBoxControl(box);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setAccessibleName(QStringLiteral("スケール"));
    Text1->setGeometry(TwipsRect(6240, 360, 735, 270));

    Combo1 = new DropDownControl(box);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setAccessibleName(QStringLiteral("単位"));
    Combo1->setGeometry(TwipsRect(7080, 360, 735, 300));
    Combo1->addItems({QStringLiteral("ｍ"), QStringLiteral("ｋｍ")});
    Combo1->setCurrentIndex(-1);

    Command1 = MakeButton(box, "Command1", "戻る", TwipsRect(7920, 75, 975, 425), &Events::Command1_Click);
    Command2 = MakeButton(box, "Command2", "クリア", TwipsRect(9000, 75, 975, 425), &Events::Command2_Click);
    Command4 = MakeButton(box, "Command4", "積算", TwipsRect(7920, 540, 975, 425), &Events::Command4_Click);
    Command5 = MakeButton(box, "Command5", "リセット", TwipsRect(9000, 540, 975, 425), &Events::Command5_Click);
    Command3 = MakeButton(box, "Command3", "終了", TwipsRect(10080, 240, 975, 495), &Events::Command3_Click);
    Command4->setEnabled(false);

    QWidget::setTabOrder(Combo1, Text1);
    QWidget::setTabOrder(Text1, Command1);
    QWidget::setTabOrder(Command1, Command2);
    QWidget::setTabOrder(Command2, Command3);
    QWidget::setTabOrder(Command3, Command4);
    QWidget::setTabOrder(Command4, Command5);

    // ---- The overlay: client area 861 x 597 pixels inside its one-pixel frame.
    OverlayWindow& overlay = *Form2;
    overlay.setObjectName(QStringLiteral("Form2"));
    overlay.setAccessibleName(QStringLiteral("Form2"));
    PaintBackground(overlay, 0x00000000);  // the frame

    OverlayLabel1 = MakeLabel(&overlay.View(), 1.0f, "Label1", ScalePrompt,
                              {QRect(48, 160, 769, 113), JapaneseFont(48, true), MarkColor,
                               Qt::AlignHCenter});
    // A click inside the visible prompt belongs to it and goes no further.
    OverlayLabel1->setAttribute(Qt::WA_NoMousePropagation);

    platform_.reset(new varnholt::Platform{
        {*Form1, *Picture1, *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Text1, *Combo1,
         *Command1, *Command2, *Command3, *Command4, *Command5},
        {*Form2, *OverlayLabel1, overlay.View()},
        desktop});
}

void Forms::Connect(Events& events) {
    Form1->Connect(events);
    Form2->Connect(events);
    Form2->View().Connect(events);
    Text1->Connect(events);
    Combo1->Connect(events);
    for (ButtonControl* b : {Command1, Command2, Command3, Command4, Command5}) b->Connect(events);
}

}  // namespace varnholt::qt
