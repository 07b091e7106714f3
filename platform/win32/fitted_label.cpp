#include "platform/win32/fitted_label.h"

#include "platform/win32/fonts.h"

#include <algorithm>
#include <map>

#include "model/readout_fit.h"
#include "platform/win32/controls.h"

namespace varnholt::win32 {

namespace {

HFONT FontOf(HWND label) { return reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0)); }

int DesignPixels(HDC dc, HFONT font) {
    LOGFONTW lf{};
    GetObjectW(font, sizeof lf, &lf);
    if (lf.lfHeight < 0) return -lf.lfHeight;
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    SelectObject(dc, old);
    return tm.tmHeight - tm.tmInternalLeading;
}

using Sizes = std::map<int, HFONT>;

HFONT AtSize(Sizes& sizes, HFONT design, int designPixels, int pixels) {
    if (pixels == designPixels) return design;
    HFONT& font = sizes[pixels];
    if (!font) {
        LOGFONTW lf{};
        GetObjectW(design, sizeof lf, &lf);
        lf.lfHeight = -pixels;
        lf.lfWidth = 0;
        font = CreateFontIndirectW(&lf);
    }
    return font;
}

struct Layout {
    FittedCaption fitted;
    std::wstring caption;
    int designPixels;
};

// A box of two lines or more lets the static wrap its caption, as it does.
bool Wraps(HDC dc, const RECT& box) {
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    return box.bottom - box.top >= 2 * tm.tmHeight;
}

Layout Lay(HWND label, Sizes& sizes, HDC dc) {
    const std::wstring caption = WindowText(label);
    HFONT design = FontOf(label);
    const int designPixels = DesignPixels(dc, design);
    RECT box{};
    GetClientRect(label, &box);
    HGDIOBJ old = SelectObject(dc, design);
    if (Wraps(dc, box)) {
        SelectObject(dc, old);
        return {{designPixels, Narrow(caption)}, caption, designPixels};
    }
    const bool rightAligned = (GetWindowLongW(label, GWL_STYLE) & SS_TYPEMASK) == SS_RIGHT;
    const auto widthAt = [&](std::string_view text, int pixels) {
        SelectObject(dc, AtSize(sizes, design, designPixels, pixels));
        const std::wstring w = Widen(text);
        SIZE size{};
        GetTextExtentPoint32W(dc, w.c_str(), static_cast<int>(w.size()), &size);
        if (w.empty()) return 0;
        // The ink, not the advance: a glyph may reach past its cell, and a
        // right-aligned caption that starts in the label's first column
        // looks cut there.
        ABC first{}, last{};
        if (!GetCharABCWidthsW(dc, w.front(), w.front(), &first) || !GetCharABCWidthsW(dc, w.back(), w.back(), &last))
            return static_cast<int>(size.cx);
        const int before = rightAligned ? 1 - first.abcA : -first.abcA;
        return static_cast<int>(size.cx) + std::max(0, before) + std::max(0, -last.abcC);
    };
    Layout out{FitCaption(Narrow(caption), box.right - box.left, designPixels, widthAt), caption, designPixels};
    SelectObject(dc, old);
    return out;
}

bool FitsAsIs(const Layout& l) {
    return l.fitted.pixelSize == l.designPixels && Widen(l.fitted.shown) == l.caption;
}

// As the static paints itself: the parent's brush and colors, then the text.
void Paint(HWND label, Sizes& sizes, HDC dc, const Layout& l) {
    RECT box{};
    GetClientRect(label, &box);
    HBRUSH brush = reinterpret_cast<HBRUSH>(
        SendMessageW(GetParent(label), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(label)));
    if (brush) FillRect(dc, &box, brush);
    HFONT design = FontOf(label);
    HGDIOBJ old = SelectObject(dc, design);
    TEXTMETRICW designMetrics{};
    GetTextMetricsW(dc, &designMetrics);
    SelectObject(dc, AtSize(sizes, design, l.designPixels, l.fitted.pixelSize));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    // On the baseline the caption has at its design size, beside its neighbours.
    box.top += designMetrics.tmAscent - metrics.tmAscent;
    const LONG style = GetWindowLongW(label, GWL_STYLE) & SS_TYPEMASK;
    const UINT align = style == SS_RIGHT ? DT_RIGHT : style == SS_CENTER ? DT_CENTER : DT_LEFT;
    const std::wstring shown = Widen(l.fitted.shown);
    DrawTextW(dc, shown.c_str(), static_cast<int>(shown.size()), &box, align | DT_SINGLELINE | DT_NOPREFIX | DT_TOP);
    SelectObject(dc, old);
}

}  // namespace

FittedLabel::FittedLabel(HWND label) : label_(label) {
    // The tooltip relays the pointer's moves over the label, which a static
    // only receives when it notifies.
    SetWindowLongW(label, GWL_STYLE, GetWindowLongW(label, GWL_STYLE) | SS_NOTIFY);
    UpdateTip();
}

FittedLabel::~FittedLabel() {
    ForgetSizes();
    if (tip_) DestroyWindow(tip_);
}

void FittedLabel::ForgetSizes() {
    for (auto& [size, font] : sizes_) DeleteObject(font);
    sizes_.clear();
}

// The tooltip control, made only once a label has a tip to show: under Wine
// each one is a top-level window that costs start-up 10 ms and more, and
// most labels never show a tip.
void FittedLabel::MakeTip() {
    tip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                           CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, GetAncestor(label_, GA_ROOT),
                           nullptr, nullptr, nullptr);
    TOOLINFOW ti{};
    ti.cbSize = sizeof ti;
    ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    ti.hwnd = label_;
    ti.uId = reinterpret_cast<UINT_PTR>(label_);
    ti.lpszText = const_cast<wchar_t*>(shownTip_.c_str());
    SendMessageW(tip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
    // The precision tooltip has two lines, with Japanese in them: the
    // system's tooltip font may have no Japanese glyphs (Wine's has none).
    SendMessageW(tip_, TTM_SETMAXTIPWIDTH, 0, 800);
    static const HFONT tipFont = CreateJapaneseFont(design::PanelFontPoints, false);
    SendMessageW(tip_, WM_SETFONT, reinterpret_cast<WPARAM>(tipFont), FALSE);
}

void FittedLabel::UpdateTip() {
    HDC dc = GetDC(label_);
    const Layout l = Lay(label_, sizes_, dc);
    ReleaseDC(label_, dc);
    const std::wstring tip = Widen(LabelToolTip(Narrow(l.caption), l.fitted, Narrow(given_)));
    if (tip == shownTip_) return;
    shownTip_ = tip;
    if (!tip_) {
        MakeTip();
        return;
    }
    TOOLINFOW ti{};
    ti.cbSize = sizeof ti;
    ti.hwnd = label_;
    ti.uId = reinterpret_cast<UINT_PTR>(label_);
    ti.lpszText = const_cast<wchar_t*>(shownTip_.c_str());
    SendMessageW(tip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&ti));
}

void FittedLabel::SetToolTip(std::string_view utf8) {
    given_ = Widen(utf8);
    UpdateTip();
}

std::optional<LRESULT> FittedLabel::OnMessage(HWND label, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_PAINT: {
        HDC measure = GetDC(label);
        const Layout l = Lay(label, sizes_, measure);
        ReleaseDC(label, measure);
        // What fits is painted by the static itself, exactly as before.
        if (FitsAsIs(l)) break;
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(label, &ps);
        Paint(label, sizes_, dc, l);
        EndPaint(label, &ps);
        return 0;
    }
    case WM_PRINTCLIENT: {
        HDC dc = reinterpret_cast<HDC>(wp);
        const Layout l = Lay(label, sizes_, dc);
        if (FitsAsIs(l)) break;
        Paint(label, sizes_, dc, l);
        return 0;
    }
    case WM_SETTEXT: {
        // The static paints a new caption at once, itself, at the design
        // size: kept as any window's text, it is painted here, fitted.
        const LRESULT r = DefWindowProcW(label, msg, wp, lp);
        InvalidateRect(label, nullptr, FALSE);
        UpdateTip();
        return r;
    }
    case WM_SETFONT:
        // The smaller sizes were of the old face.
        ForgetSizes();
        [[fallthrough]];
    case WM_SIZE: {
        const LRESULT r = DefSubclassProc(label, msg, wp, lp);
        UpdateTip();
        return r;
    }
    default:
        break;
    }
    return std::nullopt;
}

// The panel's labels are fitted; the overlay's prompt wraps in its box of
// two lines and shows no tooltip.
void Win32Label::FitCaptions() { fitted_ = std::make_unique<FittedLabel>(hwnd_); }
void Win32Label::SetToolTip(std::string_view utf8) {
    if (fitted_) fitted_->SetToolTip(utf8);
}

}  // namespace varnholt::win32
