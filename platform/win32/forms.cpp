#include "platform/win32/forms.h"

#include "core.h"
#include "design.h"
#include "platform/win32/control_ids.h"
#include "platform/win32/readout_menu.h"
#include "platform/win32/units.h"

namespace varnholt::win32 {

namespace {

DWORD AlignmentOf(design::Align align) {
    switch (align) {
    case design::Align::Centre: return SS_CENTER;
    case design::Align::Right: return SS_RIGHT;
    case design::Align::Left: break;
    }
    return SS_LEFT;
}

// A box of the design (twips on the panel, pixels on the overlay) in device pixels.
RECT DeviceRect(const design::Box& b, Units units = Units::Twips, int extraHeight = 0) {
    const int left = DeviceOf(static_cast<float>(b.left), units);
    const int top = DeviceOf(static_cast<float>(b.top), units);
    return {left, top, left + DeviceOf(static_cast<float>(b.width), units),
            top + DeviceOf(static_cast<float>(b.height + extraHeight), units)};
}

HWND MakeChild(HWND parent, const wchar_t* cls, const std::wstring& text, DWORD style, DWORD exStyle, int id,
               const RECT& r) {
    return CreateWindowExW(exStyle, cls, text.c_str(), WS_CHILD | style, r.left, r.top, r.right - r.left,
                           r.bottom - r.top, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                           reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE)), nullptr);
}

void SetFont(HWND hwnd, HFONT font) { SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE); }

// Fitted to its box, in the font of its design that draws each caption; the
// container's blue shows through where the design has no system colors.
std::unique_ptr<Win32Label> MakeLabel(HWND parent, const Fonts& fonts, HBRUSH behind, int id,
                                      const design::LabelDesign& d, DWORD notify = 0) {
    HWND l = MakeChild(parent, WC_STATICW, Widen(d.text),
                       (d.visible ? WS_VISIBLE : 0) | AlignmentOf(d.align) | SS_NOPREFIX | notify, 0, id,
                       DeviceRect(d.box));
    SetFont(l, fonts.For(d.font, Widen(d.text)));
    auto label = std::make_unique<Win32Label>(l, LabelLook{d.textColor, d.systemColors, behind}, Units::Twips);
    label->FitCaptions();
    label->ChooseFontsFrom(fonts, d.font);
    return label;
}

std::unique_ptr<Win32Button> MakeButton(HWND parent, const Fonts& fonts, int id, const design::ButtonDesign& d,
                                        void (Events::*handler)()) {
    HWND b = MakeChild(parent, WC_BUTTONW, Widen(d.text),
                       WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON | (d.enabled ? 0 : WS_DISABLED), 0, id,
                       DeviceRect(d.box));
    SetFont(b, fonts.For(design::Font::Panel, Widen(d.text)));
    return std::make_unique<Win32Button>(b, handler);
}

}  // namespace

Forms::Forms(HINSTANCE instance, const Fonts& fonts, Desktop& desktop)
    : Form1(std::make_unique<PanelWindow>(instance)) {
    PanelWindow& panel = *Form1;

    HWND picture1 = MakeChild(panel.Handle(), ContainerClass, L"", WS_VISIBLE | WS_CLIPSIBLINGS, WS_EX_CONTROLPARENT,
                              IdPicture1, DeviceRect(design::Picture1));
    Picture1 = std::make_unique<Win32Container>(picture1);
    HWND box = picture1;

    // The focus order is the order of creation: Combo1, Text1, the buttons.
    HWND combo = MakeChild(box, WC_COMBOBOXW, L"", WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0,
                           IdCombo1, DeviceRect(design::Combo1, Units::Twips, 1500));  // the height includes the opened list
    std::wstring entries;
    for (const char* entry : design::UnitEntries) entries += Widen(entry);
    SetFont(combo, fonts.For(design::Font::Panel, entries));
    for (const char* entry : design::UnitEntries)
        SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Widen(entry).c_str()));
    SetAccessibleName(combo, design::Combo1Name);
    Combo1 = std::make_unique<Win32DropDown>(combo);

    HWND edit = MakeChild(box, WC_EDITW, L"", WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, IdText1,
                          DeviceRect(design::Text1));
    // The box takes digits and a point only.
    SetFont(edit, fonts.For(design::Font::Panel, Widen(design::FaceSampleDigits)));
    // The box has no length limit of its own (an EDIT stops at 30,000 typed characters).
    SendMessageW(edit, EM_SETLIMITTEXT, 0, 0);
    // No input method: the box takes digits and one point only.
    ImmAssociateContext(edit, nullptr);
    SetAccessibleName(edit, design::Text1Name);
    Text1 = std::make_unique<Win32EntryBox>(edit);
    panel.LeaveKeysTo(edit);

    Command1 = MakeButton(box, fonts, IdCommand1, design::Command1, &Events::Command1_Click);
    Command2 = MakeButton(box, fonts, IdCommand2, design::Command2, &Events::Command2_Click);
    Command3 = MakeButton(box, fonts, IdCommand3, design::Command3, &Events::Command3_Click);
    Command4 = MakeButton(box, fonts, IdCommand4, design::Command4, &Events::Command4_Click);
    Command5 = MakeButton(box, fonts, IdCommand5, design::Command5, &Events::Command5_Click);

    // The readout and its unit take the mouse, for their context menu.
    HBRUSH blue = panel.Background();
    Label1 = MakeLabel(box, fonts, blue, IdLabel1, design::Label1);
    Label2 = MakeLabel(box, fonts, blue, IdLabel2, design::Label2, SS_NOTIFY);
    Label3 = MakeLabel(box, fonts, blue, IdLabel3, design::Label3, SS_NOTIFY);
    Label4 = MakeLabel(box, fonts, blue, IdLabel4, design::Label4);
    Label5 = MakeLabel(box, fonts, blue, IdLabel5, design::Label5);
    Label6 = MakeLabel(box, fonts, blue, IdLabel6, design::Label6);

    // The overlay belongs to the panel, so it has no entry of its own in the
    // window list.
    Form2 = std::make_unique<OverlayWindow>(instance, fonts, panel.Handle());
    OverlayWindow& overlay = *Form2;
    // Without SS_NOTIFY the label is transparent to the hit test: the
    // overlay hears the mouse over it, and the core decides what it takes.
    const design::LabelDesign& prompt = design::OverlayLabel1;
    HWND label1 = MakeChild(overlay.Handle(), WC_STATICW, Widen(prompt.text),
                            (prompt.visible ? WS_VISIBLE : 0) | AlignmentOf(prompt.align) | SS_NOPREFIX, 0, IdOverlayLabel1,
                            DeviceRect(prompt.box, Units::Pixels));
    SetFont(label1, fonts.Of(prompt.font));
    OverlayLabel1 = std::make_unique<Win32Label>(label1, LabelLook{prompt.textColor, false}, Units::Pixels);
    overlay.LayOnMarks(*OverlayLabel1);

    platform_.reset(new varnholt::Platform{
        {*Form1, *Picture1, *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Text1, *Combo1, *Command1,
         *Command2, *Command3, *Command4, *Command5},
        {*Form2, *OverlayLabel1, overlay.Surface()},
        desktop});
    loupe = std::make_unique<LoupeWindow>(instance, overlay.Handle(), overlay.Surface());
    platform_->loupe = loupe.get();
    hotkey = std::make_unique<Hotkey>(instance);
    platform_->screen = &screen;
    platform_->hotkey = hotkey.get();
}

void Forms::Connect(Events& events) {
    Form1->Connect(events);
    Form2->Connect(events);
    Text1->Connect(events);
    Combo1->Connect(events);
    for (Win32Button* b : {Command1.get(), Command2.get(), Command3.get(), Command4.get(), Command5.get()})
        b->Connect(events);
    ReportReadoutMouse(*Label2, *Label3, events);
    ReportPromptClicks(*Label5, events);
}

}  // namespace varnholt::win32
