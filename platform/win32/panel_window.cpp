#include "platform/win32/panel_window.h"

#include "platform/win32/control_ids.h"
#include "platform/win32/desktop.h"
#include "platform/win32/fitted_label.h"
#include "platform/win32/readout_menu.h"
#include "platform/win32/resource.h"
#include "platform/win32/units.h"

namespace varnholt::win32 {

namespace {

constexpr DWORD PanelStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;

struct LabelOf {
    int id;
    const design::LabelDesign& design;
};

constexpr LabelOf Labels[] = {
    {IdLabel1, design::Label1}, {IdLabel2, design::Label2}, {IdLabel3, design::Label3},
    {IdLabel4, design::Label4}, {IdLabel5, design::Label5}, {IdLabel6, design::Label6},
};

struct ButtonOf {
    int id;
    const design::ButtonDesign& design;
};

// In the focus order: the dialog manager tabs through the controls in the
// order they were made (Combo1 and Text1 come first).
constexpr ButtonOf Buttons[] = {
    {IdCommand1, design::Command1}, {IdCommand2, design::Command2}, {IdCommand3, design::Command3},
    {IdCommand4, design::Command4}, {IdCommand5, design::Command5},
};

DWORD AlignmentOf(design::Align align) {
    switch (align) {
    case design::Align::Centre: return SS_CENTER;
    case design::Align::Right: return SS_RIGHT;
    case design::Align::Left: break;
    }
    return SS_LEFT;
}

HWND MakeChild(HINSTANCE instance, HWND parent, const wchar_t* cls, const std::wstring& text, DWORD style,
               DWORD exStyle, int id, int left, int top, int width, int height) {
    return CreateWindowExW(exStyle, cls, text.c_str(), WS_CHILD | style, DeviceOf(static_cast<float>(left)),
                           DeviceOf(static_cast<float>(top)), DeviceOf(static_cast<float>(width)),
                           DeviceOf(static_cast<float>(height)), parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
}

HWND MakeChild(HINSTANCE instance, HWND parent, const wchar_t* cls, const std::wstring& text, DWORD style,
               DWORD exStyle, int id, const design::Box& b, int extraHeight = 0) {
    return MakeChild(instance, parent, cls, text, style, exStyle, id, b.left, b.top, b.width, b.height + extraHeight);
}

// The panel's outer frame around the design's client area; start-up lowers
// it where a taller title bar would reach the overlay.
RECT PanelFrame() {
    RECT outer{0, 0, DeviceOf(design::PanelClientWidth), DeviceOf(design::PanelClientHeight)};
    AdjustWindowRectEx(&outer, PanelStyle, FALSE, 0);
    return outer;
}

void SetFont(HWND hwnd, HFONT font) { SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE); }

void RegisterClasses(HINSTANCE instance, HBRUSH blue, HICON icon, HICON smallIcon) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = MessageHandler::Procedure;
    wc.hInstance = instance;
    wc.hIcon = icon;
    wc.hIconSm = smallIcon;
    wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    wc.hbrBackground = blue;
    wc.lpszClassName = PanelClass;
    RegisterClassExW(&wc);

    WNDCLASSEXW cc{};
    cc.cbSize = sizeof(cc);
    cc.lpfnWndProc = MessageHandler::Procedure;
    cc.hInstance = instance;
    cc.hCursor = wc.hCursor;
    cc.hbrBackground = blue;
    cc.lpszClassName = ContainerClass;
    RegisterClassExW(&cc);
}

// Wine keeps a hidden or minimised window's screen buffer (its size at 32
// bits a pixel: 6.8 MB for the overlay) alive in the cached DCs that last
// painted it, until each is reused for something else, which on a restore
// comes after the new buffer is painted: the peak memory grew by a whole
// buffer on the first restore. Taking every cached DC at once while both
// windows are down makes each drop it now. The cache grows only as far as
// DCs are held at once, which in this program is a few.
void ReleaseCachedDCs(HWND window) {
    HDC dcs[16];
    for (HDC& dc : dcs) dc = GetDCEx(window, nullptr, DCX_CACHE);
    for (HDC dc : dcs)
        if (dc) ReleaseDC(window, dc);
}

}  // namespace

PanelWindow::PanelWindow(HINSTANCE instance, const Fonts& fonts) : fonts_(fonts) {
    blue_ = CreateSolidBrush(PanelBlue);
    mark_ = CreateSolidBrush(MarkColor);
    icon_ = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(IDI_VARNHOLT), IMAGE_ICON, 32, 32, 0));
    smallIcon_ = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(IDI_VARNHOLT), IMAGE_ICON,
                                               GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
    RegisterClasses(instance, blue_, icon_, smallIcon_);

    const RECT outer = PanelFrame();
    // Made hidden; start-up places it and shows it.
    CreateWindowExW(0, PanelClass, Widen(design::PanelCaption).c_str(), PanelStyle, CW_USEDEFAULT,
                    CW_USEDEFAULT, outer.right - outer.left, outer.bottom - outer.top, nullptr, nullptr,
                    instance, static_cast<MessageHandler*>(this));
    ReportFacts();  // where the filter starts from
    CreateControls(instance);
}

PanelWindow::~PanelWindow() {
    if (hwnd_ && IsWindow(hwnd_)) {
        SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
        DestroyWindow(hwnd_);
    }
    DeleteObject(blue_);
    DeleteObject(mark_);
    if (icon_) DestroyIcon(icon_);
    if (smallIcon_) DestroyIcon(smallIcon_);
}

void PanelWindow::CreateControls(HINSTANCE instance) {
    CreateWindowExW(WS_EX_CONTROLPARENT, ContainerClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS,
                    DeviceOf(design::Picture1.left), DeviceOf(design::Picture1.top),
                    DeviceOf(design::Picture1.width), DeviceOf(design::Picture1.height), hwnd_,
                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(IdPicture1)), instance,
                    static_cast<MessageHandler*>(this));
    picture1_ = std::make_unique<Win32Container>(container_);

    // The focus order is the order of creation: Combo1, Text1, the buttons.
    HWND combo = MakeChild(instance, container_, WC_COMBOBOXW, L"",
                           WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0, IdCombo1, design::Combo1,
                           1500);  // the height includes the opened list
    std::wstring entries;
    for (const char* entry : design::UnitEntries) entries += Widen(entry);
    SetFont(combo, fonts_.For(design::Font::Panel, entries));
    for (const char* entry : design::UnitEntries)
        SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Widen(entry).c_str()));
    SetAccessibleName(combo, design::Combo1Name);
    combo1_ = std::make_unique<Win32DropDown>(combo);

    HWND edit = MakeChild(instance, container_, WC_EDITW, L"", WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL,
                          WS_EX_CLIENTEDGE, IdText1, design::Text1);
    // The box takes digits and a point only.
    SetFont(edit, fonts_.For(design::Font::Panel, Widen(design::FaceSampleDigits)));
    // The box has no length limit of its own (an EDIT stops at 30,000 typed characters).
    SendMessageW(edit, EM_SETLIMITTEXT, 0, 0);
    // No input method: the box takes digits and one point only.
    ImmAssociateContext(edit, nullptr);
    SetAccessibleName(edit, design::Text1Name);
    text1_ = std::make_unique<Win32EntryBox>(edit);
    TakeOver(edit);  // after text1_: the messages are told apart by its handle

    for (const auto& [id, d] : Buttons) {
        HWND b = MakeChild(instance, container_, WC_BUTTONW, Widen(d.text),
                           WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON | (d.enabled ? 0 : WS_DISABLED), 0, id, d.box);
        SetFont(b, fonts_.For(design::Font::Panel, Widen(d.text)));
        commands_[static_cast<std::size_t>(id - IdCommand1)] = std::make_unique<Win32Button>(b);
    }

    for (const auto& [id, d] : Labels) {
        // The readout and its unit take the mouse, for their context menu.
        const DWORD notify = id == IdLabel2 || id == IdLabel3 ? SS_NOTIFY : 0;
        HWND l = MakeChild(instance, container_, WC_STATICW, Widen(d.text),
                           (d.visible ? WS_VISIBLE : 0) | AlignmentOf(d.align) | SS_NOPREFIX | notify, 0, id, d.box);
        SetFont(l, fonts_.For(d.font, Widen(d.text)));
        FitCaptions(l);
        labels_[static_cast<std::size_t>(id - IdLabel1)] =
            std::make_unique<Win32Label>(l, LabelLook{d.textColor, d.systemColors}, Units::Twips);
        labels_[static_cast<std::size_t>(id - IdLabel1)]->ChooseFontsFrom(fonts_, d.font);
    }
}

void PanelWindow::Connect(Events& events) {
    events_ = &events;
    combo1_->Connect(events);
}

varnholt::Panel PanelWindow::Controls() {
    return {*this,        *picture1_,    *labels_[0],   *labels_[1],   *labels_[2],
            *labels_[3],  *labels_[4],   *labels_[5],   *text1_,       *combo1_,
            *commands_[0], *commands_[1], *commands_[2], *commands_[3], *commands_[4]};
}

bool PanelWindow::TakeKey(const MSG& msg) {
    if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return false;  // SYS: F10, Alt
    if (!events_ || (msg.hwnd != hwnd_ && !IsChild(hwnd_, msg.hwnd))) return false;
    // The entry box keeps its own keys, its Ctrl+C and context menu included.
    if (msg.hwnd == text1_->Handle()) return false;
    auto code = static_cast<std::int16_t>(msg.wParam);
    events_->Form1_KeyDown(code, ModifierBits(), IsAutoRepeat(msg.lParam));
    return code == 0;
}

LRESULT PanelWindow::OnMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    // The panel is made first, then its container.
    if (msg == WM_NCCREATE) (hwnd_ ? container_ : hwnd_) = hwnd;
    if (text1_ && hwnd == text1_->Handle()) return OnEntryMessage(hwnd, msg, wp, lp);
    if (hwnd != container_) return OnPanelMessage(msg, wp, lp);
    switch (msg) {
    case WM_COMMAND:
        if (OnCommand(LOWORD(wp), HIWORD(wp), reinterpret_cast<HWND>(lp))) return 0;
        break;
    case WM_CONTEXTMENU:
        if (events_ && ReportReadoutContextMenu(*events_, reinterpret_cast<HWND>(wp))) return 0;
        break;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
        if (HBRUSH b = OnColor(reinterpret_cast<HWND>(lp), reinterpret_cast<HDC>(wp), msg == WM_CTLCOLOREDIT))
            return reinterpret_cast<LRESULT>(b);
        break;
    default:
        break;
    }
    return Default(hwnd, msg, wp, lp);
}

// What the window is now, for the core's filter: Windows sends WM_SIZE for
// moves and repeats too, and tells of a show only in WM_WINDOWPOSCHANGED.
void PanelWindow::ReportFacts() {
    RECT client{};
    GetClientRect(hwnd_, &client);
    const WindowFacts now{Visible(), client.right, client.bottom, State()};
    if (!resize_.Notifies(now) || !events_) return;
    events_->Form1_Resize();
    if (now.state == WindowState::Minimised) ReleaseCachedDCs(hwnd_);  // the core has hidden the overlay
}

// Restored, overlay and all, as the user's own restore does it; then on top.
void PanelWindow::BringToFront() {
    if (IsIconic(hwnd_)) ShowWindow(hwnd_, SW_RESTORE);
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND w, LPARAM owner) {
            if (GetWindow(w, GW_OWNER) == reinterpret_cast<HWND>(owner) && IsWindowVisible(w) && IsIconic(w))
                ShowWindow(w, SW_SHOWNOACTIVATE);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(hwnd_));
    SetForegroundWindow(hwnd_);
}

LRESULT PanelWindow::OnPanelMessage(UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == ShowRunningMessage()) {
        BringToFront();
        return 0;
    }
    switch (msg) {
    case WM_SIZE:
        ReportFacts();
        return 0;
    case WM_WINDOWPOSCHANGED: {
        const LRESULT r = Default(hwnd_, msg, wp, lp);
        ReportFacts();
        return r;
    }
    case WM_ACTIVATE:
        // A plain window forgets which child had the focus; give it back.
        if (LOWORD(wp) == WA_INACTIVE) {
            HWND f = GetFocus();
            if (f && IsChild(hwnd_, f)) lastFocus_ = f;
        } else if (lastFocus_ && IsWindow(lastFocus_) && !HIWORD(wp)) {
            ::SetFocus(lastFocus_);
            return 0;
        }
        break;
    case WM_COMMAND:
        if (OnCommand(LOWORD(wp), HIWORD(wp), reinterpret_cast<HWND>(lp))) return 0;
        break;
    case WM_CLOSE:
        // Never refused: the overlay goes with the panel, and so does the program.
        if (events_) events_->Form1_Unload();
        DestroyWindow(hwnd_);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    case WM_NCDESTROY: {
        HWND hwnd = hwnd_;
        hwnd_ = nullptr;
        return Default(hwnd, msg, wp, lp);
    }
    default:
        break;
    }
    return Default(hwnd_, msg, wp, lp);
}

bool PanelWindow::OnCommand(int id, int code, HWND sender) {
    if (!events_) return false;
    // Return: the panel has no default button, so the dialog manager asks
    // for IDOK; on a focused button it acts as Space does.
    if (id == IDOK && !sender) {
        HWND focus = GetFocus();
        const int focusId = focus && IsChild(container_, focus) ? GetDlgCtrlID(focus) : 0;
        if (focusId >= IdCommand1 && focusId <= IdCommand5) SendMessageW(focus, BM_CLICK, 0, 0);
        return true;
    }
    // A disabled button takes no clicks, not even a BM_CLICK sent to it.
    if (sender && !IsWindowEnabled(sender)) return true;
    if (id == IdCombo1) {
        if (code == CBN_SELCHANGE) events_->Combo1_Click();
        return true;
    }
    if (code != BN_CLICKED) return false;
    switch (id) {
    case IdCommand1: events_->Command1_Click(); return true;
    case IdCommand2: events_->Command2_Click(); return true;
    case IdCommand3: events_->Command3_Click(); return true;
    case IdCommand4: events_->Command4_Click(); return true;
    case IdCommand5: events_->Command5_Click(); return true;
    default: return false;
    }
}

HBRUSH PanelWindow::OnColor(HWND control, HDC dc, bool edit) {
    const int id = GetDlgCtrlID(control);
    if (edit) {
        if (id != IdText1) return nullptr;  // the drop-down list keeps the system's look
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        if (text1_->BackColor() == SystemWindowColor) {
            SetBkColor(dc, GetSysColor(COLOR_WINDOW));
            return GetSysColorBrush(COLOR_WINDOW);
        }
        SetBkColor(dc, MarkColor);
        return mark_;
    }
    if (id < IdLabel1 || id > IdLabel6) return nullptr;
    const Win32Label& label = *labels_[static_cast<std::size_t>(id - IdLabel1)];
    if (label.Look().opaque) {
        SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
        SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
        return GetSysColorBrush(COLOR_BTNFACE);
    }
    // Transparent on the container's solid blue.
    SetTextColor(dc, label.Look().text);
    SetBkMode(dc, TRANSPARENT);
    return blue_;
}

LRESULT PanelWindow::OnEntryMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_GETDLGCODE:
        // Return is a key of the box (it recomputes the readout), not the
        // dialog manager's default button.
        if (wp == VK_RETURN) return Default(hwnd, msg, wp, lp) | DLGC_WANTALLKEYS;
        break;
    case WM_CHAR: {
        if (!events_) break;
        auto code = static_cast<std::int16_t>(static_cast<std::uint16_t>(wp));
        events_->Text1_KeyPress(code);
        // A one-line box cannot take a line break; passed on, it only beeps.
        if (code == 0 || code == '\r') return 0;
        return Default(hwnd, msg, static_cast<WPARAM>(static_cast<std::uint16_t>(code)), lp);
    }
    case WM_SETFOCUS: {
        const LRESULT r = Default(hwnd, msg, wp, lp);
        // Nothing may have given the box an input context since.
        ImmAssociateContext(hwnd, nullptr);
        if (events_) events_->Text1_GotFocus();
        return r;
    }
    default:
        break;
    }
    return Default(hwnd, msg, wp, lp);
}

}  // namespace varnholt::win32
