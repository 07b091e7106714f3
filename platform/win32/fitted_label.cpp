#include "platform/win32/fitted_label.h"

#include "platform/win32/fonts.h"

#include <algorithm>
#include <map>

#include "model/readout_fit.h"
#include "platform/win32/controls.h"

namespace varnholt::win32 {

namespace {

constexpr UINT_PTR SubclassId = 0x4649;  // one subclass of ours per label
// The label's state, found again from its window.
constexpr const wchar_t* StateProperty = L"Varnholt.FittedLabel";

struct Fitted {
    HWND tip = nullptr;         // the tooltip control, once the label has had a tip
    std::wstring given;         // the program's tooltip
    std::wstring shownTip;      // what the tooltip control holds
    std::map<int, HFONT> sizes;  // the label's face at smaller pixel sizes

    ~Fitted() {
        for (auto& [size, font] : sizes) DeleteObject(font);
        if (tip) DestroyWindow(tip);
    }
};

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

HFONT AtSize(Fitted& f, HFONT design, int designPixels, int pixels) {
    if (pixels == designPixels) return design;
    HFONT& font = f.sizes[pixels];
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

Layout Lay(HWND label, Fitted& f, HDC dc) {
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
        SelectObject(dc, AtSize(f, design, designPixels, pixels));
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
void Paint(HWND label, Fitted& f, HDC dc, const Layout& l) {
    RECT box{};
    GetClientRect(label, &box);
    HBRUSH brush = reinterpret_cast<HBRUSH>(
        SendMessageW(GetParent(label), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(label)));
    if (brush) FillRect(dc, &box, brush);
    HFONT design = FontOf(label);
    HGDIOBJ old = SelectObject(dc, design);
    TEXTMETRICW designMetrics{};
    GetTextMetricsW(dc, &designMetrics);
    SelectObject(dc, AtSize(f, design, l.designPixels, l.fitted.pixelSize));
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

// The tooltip control, made only once a label has a tip to show: under Wine
// each one is a top-level window that costs start-up 10 ms and more, and
// most labels never show a tip.
void MakeTip(HWND label, Fitted& f) {
    f.tip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                            CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, GetAncestor(label, GA_ROOT),
                            nullptr, nullptr, nullptr);
    TOOLINFOW ti{};
    ti.cbSize = sizeof ti;
    ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    ti.hwnd = label;
    ti.uId = reinterpret_cast<UINT_PTR>(label);
    ti.lpszText = const_cast<wchar_t*>(f.shownTip.c_str());
    SendMessageW(f.tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
    // The precision tooltip has two lines, with Japanese in them: the
    // system's tooltip font may have no Japanese glyphs (Wine's has none).
    SendMessageW(f.tip, TTM_SETMAXTIPWIDTH, 0, 800);
    static const HFONT tipFont = CreateJapaneseFont(design::PanelFontPoints, false);
    SendMessageW(f.tip, WM_SETFONT, reinterpret_cast<WPARAM>(tipFont), FALSE);
}

void UpdateTip(HWND label, Fitted& f) {
    HDC dc = GetDC(label);
    const Layout l = Lay(label, f, dc);
    ReleaseDC(label, dc);
    const std::wstring tip = Widen(LabelToolTip(Narrow(l.caption), l.fitted, Narrow(f.given)));
    if (tip == f.shownTip) return;
    f.shownTip = tip;
    if (!f.tip) {
        MakeTip(label, f);
        return;
    }
    TOOLINFOW ti{};
    ti.cbSize = sizeof ti;
    ti.hwnd = label;
    ti.uId = reinterpret_cast<UINT_PTR>(label);
    ti.lpszText = const_cast<wchar_t*>(f.shownTip.c_str());
    SendMessageW(f.tip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&ti));
}

LRESULT CALLBACK LabelProc(HWND label, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR data) {
    auto* f = reinterpret_cast<Fitted*>(data);
    switch (msg) {
    case WM_PAINT: {
        HDC measure = GetDC(label);
        const Layout l = Lay(label, *f, measure);
        ReleaseDC(label, measure);
        // What fits is painted by the static itself, exactly as before.
        if (FitsAsIs(l)) break;
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(label, &ps);
        Paint(label, *f, dc, l);
        EndPaint(label, &ps);
        return 0;
    }
    case WM_PRINTCLIENT: {
        HDC dc = reinterpret_cast<HDC>(wp);
        const Layout l = Lay(label, *f, dc);
        if (FitsAsIs(l)) break;
        Paint(label, *f, dc, l);
        return 0;
    }
    case WM_SETTEXT: {
        // The static paints a new caption at once, itself, at the design
        // size: kept as any window's text, it is painted here, fitted.
        const LRESULT r = DefWindowProcW(label, msg, wp, lp);
        InvalidateRect(label, nullptr, FALSE);
        UpdateTip(label, *f);
        return r;
    }
    case WM_SETFONT:
        // The smaller sizes were of the old face.
        for (auto& [size, font] : f->sizes) DeleteObject(font);
        f->sizes.clear();
        [[fallthrough]];
    case WM_SIZE: {
        const LRESULT r = DefSubclassProc(label, msg, wp, lp);
        UpdateTip(label, *f);
        return r;
    }
    case WM_NCDESTROY:
        RemoveWindowSubclass(label, LabelProc, SubclassId);
        RemovePropW(label, StateProperty);
        delete f;
        break;
    default:
        break;
    }
    return DefSubclassProc(label, msg, wp, lp);
}

}  // namespace

void FitCaptions(HWND label) {
    auto* f = new Fitted;
    // The tooltip relays the pointer's moves over the label, which a static
    // only receives when it notifies.
    SetWindowLongW(label, GWL_STYLE, GetWindowLongW(label, GWL_STYLE) | SS_NOTIFY);
    SetPropW(label, StateProperty, f);
    SetWindowSubclass(label, LabelProc, SubclassId, reinterpret_cast<DWORD_PTR>(f));
    UpdateTip(label, *f);
}

void SetFittedToolTip(HWND label, std::string_view utf8) {
    auto* f = static_cast<Fitted*>(GetPropW(label, StateProperty));
    if (!f) return;
    f->given = Widen(utf8);
    UpdateTip(label, *f);
}

// The panel's labels are fitted; the overlay's prompt wraps in its box of
// two lines and shows no tooltip.
void Win32Label::SetToolTip(std::string_view utf8) { SetFittedToolTip(hwnd_, utf8); }

}  // namespace varnholt::win32
