#include "platform/qt/forms.h"

#include <QApplication>

#include "core.h"
#include "design.h"
#include "platform/qt/fonts.h"
#include "platform/qt/icon.h"
#include "platform/qt/overlay_keys.h"
#include "platform/qt/panel_keys.h"
#include "platform/qt/readout_menu.h"
#include "platform/qt/units.h"

namespace varnholt::qt {

namespace {

Qt::Alignment AlignmentOf(design::Align align) {
    switch (align) {
    case design::Align::Centre: return Qt::AlignHCenter;
    case design::Align::Right: return Qt::AlignRight;
    case design::Align::Left: break;
    }
    return Qt::AlignLeft;
}

// A label's box is in twips on the panel, in pixels on the overlay.
LabelControl* MakeLabel(QWidget* parent, Units units, const char* name, const design::LabelDesign& d) {
    auto* label = new LabelControl(parent, units);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(DesignFont(d.font));
    label->SetCaption(d.text);
    label->setGeometry(DeviceRect(d.box, units));
    label->setAlignment(AlignmentOf(d.align) | Qt::AlignTop);
    QPalette p = label->palette();
    if (d.systemColors) {
        // Opaque, in the system's colors for labels.
        const QPalette system = QApplication::palette();
        p.setColor(QPalette::Window, system.color(QPalette::Button));
        p.setColor(QPalette::WindowText, system.color(QPalette::ButtonText));
        label->setAutoFillBackground(true);
    } else {
        p.setColor(QPalette::WindowText, ToQColor(d.textColor));
    }
    label->setPalette(p);
    label->setVisible(d.visible);
    return label;
}

ButtonControl* MakeButton(QWidget* parent, const char* name, const design::ButtonDesign& d,
                          void (Events::*handler)()) {
    auto* button = new ButtonControl(QString::fromUtf8(d.text), parent, handler);
    button->setObjectName(QString::fromLatin1(name));
    button->setFont(FontFor(button->font(), button->text()));
    button->setGeometry(DeviceRect(d.box, Units::Twips));
    button->setEnabled(d.enabled);
    return button;
}

void PaintBackground(QWidget& widget, Color color) {
    QPalette p = widget.palette();
    p.setColor(QPalette::Window, ToQColor(color));
    widget.setPalette(p);
    widget.setAutoFillBackground(true);
}

// Nothing on the overlay changes with the focus, so its colors are the same
// whether it is in the active window or not: Qt then does not repaint the
// whole overlay each time the focus moves, as it does at start-up.
// Its children take these colors from it.
void LooksTheSameInactive(QWidget& widget) {
    QPalette p = widget.palette();
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        const auto r = static_cast<QPalette::ColorRole>(role);
        p.setBrush(QPalette::Inactive, r, p.brush(QPalette::Active, r));
    }
    widget.setPalette(p);
}

}  // namespace

Forms::Forms(Desktop& desktop)
    : Form1(std::make_unique<PanelWindow>()),
      Form2(std::make_unique<OverlayWindow>(
          QSize(DeviceOf(design::OverlayClientWidth), DeviceOf(design::OverlayClientHeight)))) {
    // The panel's font is every widget's default too: an entry box lays out
    // its empty text in the default font as it is made, which would load a
    // second, Latin face that nothing shows.
    const QFont panelFont = DesignFont(design::Font::Panel);
    QApplication::setFont(panelFont);

    PanelWindow& panel = *Form1;
    panel.setObjectName(QStringLiteral("Form1"));
    panel.setWindowTitle(QString::fromUtf8(design::PanelCaption));
    panel.setWindowIcon(MakeIcon());
    panel.setFixedSize(DeviceOf(design::PanelClientWidth), DeviceOf(design::PanelClientHeight));
    panel.setFont(panelFont);
    PaintBackground(panel, PanelBlue);

    Picture1 = new ContainerControl(&panel);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(DeviceRect(design::Picture1, Units::Twips));
    PaintBackground(*Picture1, PanelBlue);

    QWidget* box = Picture1;
    Label1 = MakeLabel(box, Units::Twips, "Label1", design::Label1);
    Label2 = MakeLabel(box, Units::Twips, "Label2", design::Label2);
    Label3 = MakeLabel(box, Units::Twips, "Label3", design::Label3);
    Label6 = MakeLabel(box, Units::Twips, "Label6", design::Label6);
    Label5 = MakeLabel(box, Units::Twips, "Label5", design::Label5);
    Label4 = MakeLabel(box, Units::Twips, "Label4", design::Label4);

    Text1 = new EntryBoxControl(box);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setAccessibleName(QString::fromUtf8(design::Text1Name));
    Text1->setGeometry(DeviceRect(design::Text1, Units::Twips));
    // The box takes digits and a point only.
    Text1->setFont(FontFor(panelFont, QString::fromLatin1(design::FaceSampleDigits)));

    Combo1 = new DropDownControl(box);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setAccessibleName(QString::fromUtf8(design::Combo1Name));
    Combo1->setGeometry(DeviceRect(design::Combo1, Units::Twips));
    QString entries;
    for (const char* entry : design::UnitEntries) entries += QString::fromUtf8(entry);
    Combo1->setFont(FontFor(panelFont, entries));
    for (const char* entry : design::UnitEntries) Combo1->addItem(QString::fromUtf8(entry));
    Combo1->setCurrentIndex(-1);

    Command1 = MakeButton(box, "Command1", design::Command1, &Events::Command1_Click);
    Command2 = MakeButton(box, "Command2", design::Command2, &Events::Command2_Click);
    Command4 = MakeButton(box, "Command4", design::Command4, &Events::Command4_Click);
    Command5 = MakeButton(box, "Command5", design::Command5, &Events::Command5_Click);
    Command3 = MakeButton(box, "Command3", design::Command3, &Events::Command3_Click);

    QWidget::setTabOrder(Combo1, Text1);
    QWidget::setTabOrder(Text1, Command1);
    QWidget::setTabOrder(Command1, Command2);
    QWidget::setTabOrder(Command2, Command3);
    QWidget::setTabOrder(Command3, Command4);
    QWidget::setTabOrder(Command4, Command5);

    // The overlay: its client area inside its one-pixel frame.
    OverlayWindow& overlay = *Form2;
    overlay.SetOwner(panel);
    overlay.setObjectName(QStringLiteral("Form2"));
    overlay.setAccessibleName(QString::fromUtf8(design::OverlayName));
    PaintBackground(overlay, 0x00000000);  // the frame
    LooksTheSameInactive(overlay);

    OverlayLabel1 = MakeLabel(&overlay.View(), Units::Pixels, "Label1", design::OverlayLabel1);
    // The surface under it hears the mouse over the prompt too; the core
    // decides what the prompt takes.
    OverlayLabel1->setAttribute(Qt::WA_TransparentForMouseEvents);

    platform_.reset(new varnholt::Platform{
        {*Form1, *Picture1, *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Text1, *Combo1,
         *Command1, *Command2, *Command3, *Command4, *Command5},
        {*Form2, *OverlayLabel1, overlay.View()},
        desktop});
    if (LoupeCanReadScreen()) {
        loupe = std::make_unique<LoupeWindow>(overlay);
        platform_->loupe = loupe.get();
        // Under a Wayland compositor the overlay would not let the map's
        // input through: the map cannot be moved beneath it there.
        platform_->screen = &screen;
        platform_->hotkey = &hotkey;
    }
}

void Forms::HoldShowing() {
    Form2->HoldShowing();
    Form1->HoldShowing();
}

void Forms::ReleaseShowing() {
    Form2->ReleaseShowing();
    Form1->ReleaseShowing();
}

void Forms::Connect(Events& events) {
    Form1->Connect(events);
    Form2->Connect(events);
    Form2->View().Connect(events);
    Text1->Connect(events);
    Combo1->Connect(events);
    for (ButtonControl* b : {Command1, Command2, Command3, Command4, Command5}) b->Connect(events);
    ReportOverlayKeys(*Form2, events);
    ReportOverlayLeave(*Form2, events);
    ReportReadoutMouse(*Label2, *Label3, events);
    ReportPromptClicks(*Label5, events);
    ReportPanelKeys(*Form1, {Combo1, Command1, Command2, Command3, Command4, Command5}, events);
}

}  // namespace varnholt::qt
