#include "platform/win32/controls.h"

#include <cmath>

#include "platform/win32/control_ids.h"
#include "platform/win32/units.h"
#include "platform/win32/fitted_label.h"

namespace varnholt::win32 {

RECT RectInParent(HWND child) {
    RECT r{};
    GetWindowRect(child, &r);
    MapWindowPoints(HWND_DESKTOP, GetParent(child), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

namespace {

RECT Outer(HWND hwnd) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    return r;
}

void MoveTo(HWND hwnd, int x, int y) {
    SetWindowPos(hwnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Resize(HWND hwnd, int w, int h) {
    SetWindowPos(hwnd, nullptr, 0, 0, w, h, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool HasVisibleStyle(HWND hwnd) { return (GetWindowLongW(hwnd, GWL_STYLE) & WS_VISIBLE) != 0; }

}  // namespace

// --- top-level windows ---

float TopLevelWindow::Left() const { return DesignOf(Outer(hwnd_).left); }
float TopLevelWindow::Top() const { return DesignOf(Outer(hwnd_).top); }
float TopLevelWindow::Width() const {
    const RECT r = Outer(hwnd_);
    return DesignOf(r.right - r.left);
}
float TopLevelWindow::Height() const {
    const RECT r = Outer(hwnd_);
    return DesignOf(r.bottom - r.top);
}
void TopLevelWindow::SetLeft(float twips) { MoveTo(hwnd_, DeviceOf(twips), Outer(hwnd_).top); }
void TopLevelWindow::SetTop(float twips) { MoveTo(hwnd_, Outer(hwnd_).left, DeviceOf(twips)); }
void TopLevelWindow::SetWidth(float twips) {
    const RECT r = Outer(hwnd_);
    Resize(hwnd_, DeviceOf(twips), r.bottom - r.top);
}
void TopLevelWindow::SetHeight(float twips) {
    const RECT r = Outer(hwnd_);
    Resize(hwnd_, r.right - r.left, DeviceOf(twips));
}
float TopLevelWindow::ScaleWidth() const {
    RECT r{};
    GetClientRect(hwnd_, &r);
    return DesignOf(r.right);
}
float TopLevelWindow::ScaleHeight() const {
    RECT r{};
    GetClientRect(hwnd_, &r);
    return DesignOf(r.bottom);
}
void TopLevelWindow::Show() {
    if (held_)
        shownWhileHeld_ = true;
    else
        ShowWindow(hwnd_, SW_SHOW);
}
// Showing again on restore must not take the activation from the panel, and
// brings back a window that the window manager minimised on its own.
void TopLevelWindow::SetVisible(bool visible) {
    if (held_)
        shownWhileHeld_ = visible;
    else if (!visible)
        ShowWindow(hwnd_, SW_HIDE);
    else if (!IsIconic(hwnd_))
        ShowWindow(hwnd_, SW_SHOWNA);
    else {
        ShowWindow(hwnd_, SW_SHOWNOACTIVATE);
        // Placed again where it is: Wine leaves an unmanaged window's X
        // window where it was while minimised.
        const RECT r = Outer(hwnd_);
        SetWindowPos(hwnd_, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                     SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
}
bool TopLevelWindow::Visible() const { return held_ ? shownWhileHeld_ : HasVisibleStyle(hwnd_); }
void TopLevelWindow::ReleaseShowing() {
    if (!held_) return;
    held_ = false;
    if (shownWhileHeld_) ShowWindow(hwnd_, SW_SHOWNA);
}
WindowState TopLevelWindow::State() const {
    if (IsIconic(hwnd_)) return WindowState::Minimised;
    if (IsZoomed(hwnd_)) return WindowState::Maximised;
    return WindowState::Normal;
}
// Activating a window gives the focus back to the control that had it
// there (see the panel's WM_ACTIVATE); only a window without one takes the
// focus itself, so the keyboard still reaches the entry box.
void TopLevelWindow::SetFocus() {
    SetForegroundWindow(hwnd_);
    SetActiveWindow(hwnd_);
    HWND focus = GetFocus();
    if (focus != hwnd_ && !IsChild(hwnd_, focus)) ::SetFocus(hwnd_);
}
void TopLevelWindow::Close() {
    if (hwnd_) DestroyWindow(hwnd_);
}

// --- labels ---

Win32Label::Win32Label(HWND hwnd, LabelLook look, Units units) : hwnd_(hwnd), look_(look), units_(units) {
    TakeOver(hwnd_);
}

Win32Label::~Win32Label() { GiveBack(hwnd_); }

LRESULT Win32Label::OnMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_CONTEXTMENU && contextMenu_ && reinterpret_cast<HWND>(wp) == hwnd) {
        contextMenu_();
        return 0;
    }
    if (paint_) return OnPaintedMessage(hwnd, msg, wp, lp);
    if (fitted_)
        if (const std::optional<LRESULT> r = fitted_->OnMessage(hwnd, msg, wp, lp)) return *r;
    return Default(hwnd, msg, wp, lp);
}

LRESULT Win32Label::OnPaintedMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps{};
        HDC dc = BeginPaint(hwnd, &ps);
        paint_(*this, dc);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_PRINTCLIENT:
        paint_(*this, reinterpret_cast<HDC>(wp));
        return 0;
    case WM_SETTEXT: {
        // STATIC repaints only its own letters; the whole box must be redone.
        const LRESULT r = Default(hwnd, msg, wp, lp);
        InvalidateRect(hwnd, nullptr, FALSE);
        return r;
    }
    default:
        break;
    }
    return Default(hwnd, msg, wp, lp);
}

bool Win32Label::OnReflected(UINT msg, WPARAM wp, LPARAM, LRESULT& result) {
    if (msg == WM_COMMAND && HIWORD(wp) == STN_CLICKED && clicked_) {
        clicked_();
        result = 0;
        return true;
    }
    if (msg != WM_CTLCOLORSTATIC) return false;
    const auto dc = reinterpret_cast<HDC>(wp);
    if (look_.opaque) {
        SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
        SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
        result = reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
        return true;
    }
    if (!look_.behind) return false;
    // Transparent on the container's solid background.
    SetTextColor(dc, look_.text);
    SetBkMode(dc, TRANSPARENT);
    result = reinterpret_cast<LRESULT>(look_.behind);
    return true;
}

std::string Win32Label::Caption() const { return Narrow(WindowText(hwnd_)); }

void Win32Label::SetCaption(std::string_view utf8) {
    const std::wstring caption = Widen(utf8);
    if (fonts_) {
        // Before the text, which the label paints at once; a font that
        // draws the caption stays.
        HFONT current = reinterpret_cast<HFONT>(SendMessageW(hwnd_, WM_GETFONT, 0, 0));
        HFONT font = fonts_->Draws(current, caption) ? current : fonts_->For(font_, caption);
        if (font != current) SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
    SetWindowTextW(hwnd_, caption.c_str());
    Changed();
}

bool Win32Label::Visible() const { return HasVisibleStyle(hwnd_); }

void Win32Label::SetVisible(bool visible) {
    ShowWindow(hwnd_, visible ? SW_SHOWNA : SW_HIDE);
    Changed();
}

RECT Win32Label::InParent() const { return RectInParent(hwnd_); }

float Win32Label::Left() const { return DesignOf(InParent().left, units_); }
float Win32Label::Width() const {
    const RECT r = InParent();
    return DesignOf(r.right - r.left, units_);
}
void Win32Label::SetLeft(float value) {
    MoveTo(hwnd_, DeviceOf(value, units_), InParent().top);
    Changed();
}
void Win32Label::SetWidth(float value) {
    const RECT r = InParent();
    Resize(hwnd_, DeviceOf(value, units_), r.bottom - r.top);
    Changed();
}

// A transparent label shows what lies under it, so the parent repaints there
// too: the old letters go and the marks or the blue come back.
void Win32Label::Changed() {
    if (look_.opaque) return;
    HWND parent = GetParent(hwnd_);
    RECT r = InParent();
    RedrawWindow(parent, &r, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

// --- the entry box ---

Win32EntryBox::Win32EntryBox(HWND hwnd) : hwnd_(hwnd), mark_(CreateSolidBrush(MarkColor)) { TakeOver(hwnd_); }

Win32EntryBox::~Win32EntryBox() {
    GiveBack(hwnd_);
    DeleteObject(mark_);
}

LRESULT Win32EntryBox::OnMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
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

bool Win32EntryBox::OnReflected(UINT msg, WPARAM wp, LPARAM, LRESULT& result) {
    if (msg != WM_CTLCOLOREDIT) return false;
    const auto dc = reinterpret_cast<HDC>(wp);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    if (back_ == SystemWindowColor) {
        SetBkColor(dc, GetSysColor(COLOR_WINDOW));
        result = reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
    } else {
        SetBkColor(dc, MarkColor);
        result = reinterpret_cast<LRESULT>(mark_);
    }
    return true;
}

std::string Win32EntryBox::Text() const { return Narrow(WindowText(hwnd_)); }
void Win32EntryBox::SetText(std::string_view utf8) { SetWindowTextW(hwnd_, Widen(utf8).c_str()); }

void Win32EntryBox::SetBackColor(Color color) {
    back_ = color;
    InvalidateRect(hwnd_, nullptr, TRUE);
}

int Win32EntryBox::SelStart() const {
    DWORD start = 0, end = 0;
    SendMessageW(hwnd_, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return static_cast<int>(start);
}
int Win32EntryBox::SelLength() const {
    DWORD start = 0, end = 0;
    SendMessageW(hwnd_, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return static_cast<int>(end - start);
}
void Win32EntryBox::SetSelStart(int start) {
    SendMessageW(hwnd_, EM_SETSEL, static_cast<WPARAM>(start), static_cast<LPARAM>(start));
}
void Win32EntryBox::SetSelLength(int length) {
    const int start = SelStart();
    SendMessageW(hwnd_, EM_SETSEL, static_cast<WPARAM>(start), static_cast<LPARAM>(start + length));
}
// The focus handler runs from WM_SETFOCUS, which comes only on a gain of focus.
void Win32EntryBox::SetFocus() { ::SetFocus(hwnd_); }

// --- the drop-down list ---

Win32DropDown::Win32DropDown(HWND hwnd) : hwnd_(hwnd) { TakeOver(hwnd_); }
Win32DropDown::~Win32DropDown() { GiveBack(hwnd_); }

LRESULT Win32DropDown::OnMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) { return Default(hwnd, msg, wp, lp); }

bool Win32DropDown::OnReflected(UINT msg, WPARAM wp, LPARAM, LRESULT& result) {
    if (msg != WM_COMMAND || !events_) return false;
    if (HIWORD(wp) == CBN_SELCHANGE) events_->Combo1_Click();
    result = 0;
    return true;
}

int Win32DropDown::ListIndex() const {
    const LRESULT i = SendMessageW(hwnd_, CB_GETCURSEL, 0, 0);
    return i == CB_ERR ? -1 : static_cast<int>(i);
}

// The layout is drawn for 96 dpi, with the arrow a scroll bar's width there;
// Wine draws the arrow at the display's DPI.
float Win32DropDown::ArrowExcess() const {
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    if (!GetComboBoxInfo(hwnd_, &info)) return 0;
    using ForDpi = int(WINAPI*)(int, UINT);
    const auto forDpi = reinterpret_cast<ForDpi>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetSystemMetricsForDpi")));
    if (!forDpi) return 0;
    const int excess = (info.rcButton.right - info.rcButton.left) - forDpi(SM_CXVSCROLL, static_cast<UINT>(design::LayoutDpi));
    return excess > 0 ? DesignOf(excess) : 0;
}

// CB_SETCURSEL sends no CBN_SELCHANGE; a selection by the program raises the
// same event as the user's.
void Win32DropDown::SetListIndex(int index) {
    SendMessageW(hwnd_, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    if (events_) events_->Combo1_Click();
}

// --- buttons and the container ---

Win32Button::Win32Button(HWND hwnd, void (Events::*handler)()) : hwnd_(hwnd), handler_(handler) { TakeOver(hwnd_); }
Win32Button::~Win32Button() { GiveBack(hwnd_); }

LRESULT Win32Button::OnMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) { return Default(hwnd, msg, wp, lp); }

bool Win32Button::OnReflected(UINT msg, WPARAM wp, LPARAM, LRESULT& result) {
    if (msg != WM_COMMAND || !events_) return false;
    result = 0;
    // A disabled button takes no clicks, not even a BM_CLICK sent to it.
    if (!IsWindowEnabled(hwnd_)) return true;
    if (HIWORD(wp) != BN_CLICKED) return false;
    (events_->*handler_)();
    return true;
}

bool Win32Button::Enabled() const { return IsWindowEnabled(hwnd_) != FALSE; }
void Win32Button::SetEnabled(bool enabled) {
    if (!enabled && GetFocus() == hwnd_) {
        HWND next = GetNextDlgTabItem(GetAncestor(hwnd_, GA_ROOT), hwnd_, FALSE);
        if (next && next != hwnd_) ::SetFocus(next);
    }
    EnableWindow(hwnd_, enabled ? TRUE : FALSE);
}

Win32Container::Win32Container(HWND hwnd) : hwnd_(hwnd) { TakeOver(hwnd_); }
Win32Container::~Win32Container() { GiveBack(hwnd_); }

LRESULT Win32Container::OnMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) { return Default(hwnd, msg, wp, lp); }

float Win32Container::Left() const { return DesignOf(RectInParent(hwnd_).left); }
float Win32Container::Width() const {
    const RECT r = RectInParent(hwnd_);
    return DesignOf(r.right - r.left);
}
void Win32Container::SetLeft(float twips) { MoveTo(hwnd_, DeviceOf(twips), RectInParent(hwnd_).top); }

void Win32Container::Place(PanelControl control, float left, float top, float width, float height) {
    const auto i = static_cast<int>(control);
    constexpr int text1 = static_cast<int>(PanelControl::Text1);
    constexpr int command1 = static_cast<int>(PanelControl::Command1);
    const int id = i < text1 ? IdLabel1 + i : i < command1 ? IdText1 + (i - text1) : IdCommand1 + (i - command1);
    HWND child = GetDlgItem(hwnd_, id);
    // A drop-down's window height is that of its opened list; the closed box
    // takes its height from its font.
    const int h = control == PanelControl::Combo1 ? RectInParent(child).bottom - RectInParent(child).top
                                                  : DeviceOf(height);
    // Start-up lays the panel out three times over controls made at their
    // places: each move that moves nothing is still a round trip to Wine's
    // server, 39 of them about 10 ms of the start.
    const RECT now = RectInParent(child);
    const RECT want{DeviceOf(left), DeviceOf(top), DeviceOf(left) + DeviceOf(width), DeviceOf(top) + h};
    if (EqualRect(&now, &want)) return;
    SetWindowPos(child, nullptr, want.left, want.top, want.right - want.left, h, SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace varnholt::win32
