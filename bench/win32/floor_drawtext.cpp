// The floor for the Win32 program: the blank program's two windows, the
// blue titled panel and the borderless light-cyan overlay, that also paint
// every text the program shows at start-up with DrawTextW in IPAPGothic at
// the design's places and sizes. No child windows, no common controls, no
// manifest: the least a program costs that shows the same.
//
// Built a second time with FLOOR_CONTROLS: the same plus one real child
// control of each class the program uses and common controls initialised as
// the program does, to tell what those cost.
// The design's values before <windows.h>, whose macros share names with them.
#include "design.h"

#include <windows.h>
#ifdef FLOOR_CONTROLS
#include <commctrl.h>
#endif

#include <string>
#include <vector>

namespace {

namespace d = varnholt::design;

// One string ready to draw: MakeTexts resolves place, font and colour once, so that Paint has
// nothing left to work out. The box is in client pixels, and the font belongs to the cache in
// Font, not to the entry.
struct Text {
    std::wstring text;
    RECT box;
    HFONT font;
    COLORREF ink;
    bool opaque;  // on the system's label colour
    UINT align;
};

// Global because the window procedures read them on each WM_PAINT. MakeTexts appends to them, so a
// second call would draw everything twice.
std::vector<Text> panelTexts, overlayTexts;

std::wstring Wide(const char* utf8) {
    // A length of -1 makes the call count the terminating null too, so "m" gives 2; pop_back then
    // drops that null, which DrawTextW would otherwise get as part of the text.
    std::wstring w(static_cast<size_t>(MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0)), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8, -1, w.data(), static_cast<int>(w.size()));
    w.pop_back();
    return w;
}

// Makes each font on first use and keeps it until the process ends, so the handles in the text
// lists stay valid. The enum's value is the index, so it must stay within 0 to 3. The negative
// height asks for character height, not cell height: 9 points give 9 * 96 / 72 = 12, passed as
// -12.
HFONT Font(d::Font f) {
    static HFONT made[4];
    HFONT& font = made[static_cast<int>(f)];
    if (!font)
        font = CreateFontW(-static_cast<int>(d::PointsOf(f) * 96 / 72 + 0.5f), 0, 0, 0, d::BoldOf(f) ? FW_BOLD : FW_NORMAL,
                           FALSE, FALSE, FALSE, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                           DEFAULT_QUALITY, DEFAULT_PITCH, L"IPAPGothic");
    return font;
}

UINT AlignOf(d::Align a) { return a == d::Align::Left ? DT_LEFT : a == d::Align::Right ? DT_RIGHT : DT_CENTER; }

// Cuts the fraction off where Pixels rounds: 1000 twips are 66 here and 67 there.
int Px(int twips) { return twips / 15; }

void MakeTexts(int panelWidth) {
    const int left = (panelWidth - Px(d::Picture1.width)) / 2;
    // Right and bottom are converted from the summed twips, so boxes that share an edge in the
    // design also share it in pixels. Left 10 and width 20 end at Px(30) = 2, while Px(10) +
    // Px(20) would give 1.
    auto at = [&](d::Box b) { return RECT{left + Px(b.left), Px(b.top), left + Px(b.left + b.width), Px(b.top + b.height)}; };
    for (const d::LabelDesign* l : {&d::Label1, &d::Label2, &d::Label3, &d::Label4, &d::Label5}) {
        const varnholt::Color c = l->textColor;  // 0x00BBGGRR, as COLORREF
        panelTexts.push_back({Wide(l->text), at(l->box), Font(l->font), l->systemColors ? GetSysColor(COLOR_BTNTEXT) : c,
                              l->systemColors, AlignOf(l->align) | DT_WORDBREAK});
    }
    for (const d::ButtonDesign* b : {&d::Command1, &d::Command2, &d::Command3, &d::Command4, &d::Command5})
        panelTexts.push_back({Wide(b->text), at(b->box), Font(d::Font::Panel), GetSysColor(COLOR_BTNTEXT), true,
                              DT_CENTER | DT_VCENTER | DT_SINGLELINE});
    panelTexts.push_back({Wide(d::UnitEntries[0]), at(d::Combo1), Font(d::Font::Panel), GetSysColor(COLOR_WINDOWTEXT),
                          true, DT_LEFT | DT_VCENTER | DT_SINGLELINE});
    // This box is taken as pixels already, so it goes through neither Px nor the centring offset.
    const d::Box p = d::OverlayLabel1.box;
    overlayTexts.push_back({Wide(d::OverlayLabel1.text), RECT{p.left, p.top, p.left + p.width, p.top + p.height},
                            Font(d::OverlayLabel1.font), varnholt::MarkColor, false, DT_CENTER | DT_WORDBREAK});
}

void Paint(HWND w, const std::vector<Text>& texts) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(w, &ps);
    // Keeps DrawTextW from filling behind the letters, so the window's brush or the fill below
    // shows through.
    SetBkMode(dc, TRANSPARENT);
    for (const Text& t : texts) {
        // A copy, since DrawTextW takes a pointer to a RECT it may change and the list is const.
        RECT box = t.box;
        if (t.opaque) FillRect(dc, &box, GetSysColorBrush(COLOR_BTNFACE));
        SelectObject(dc, t.font);
        SetTextColor(dc, t.ink);
        DrawTextW(dc, t.text.c_str(), static_cast<int>(t.text.size()), &box, t.align | DT_NOPREFIX);
    }
    EndPaint(w, &ps);
}

LRESULT CALLBACK PanelProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    if (m == WM_PAINT) {
        Paint(w, panelTexts);
        return 0;
    }
    // Only the panel's end posts the quit message; destroying the overlay leaves the loop running.
    if (m == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(w, m, wp, lp);
}

LRESULT CALLBACK OverlayProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    if (m == WM_PAINT) {
        Paint(w, overlayTexts);
        return 0;
    }
    return DefWindowProcW(w, m, wp, lp);
}

int Pixels(double twips) { return static_cast<int>(twips / 15 + 0.5); }

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    WNDCLASSW panelClass{};
    panelClass.lpfnWndProc = PanelProc;
    panelClass.hInstance = instance;
    panelClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    panelClass.hbrBackground = CreateSolidBrush(varnholt::PanelBlue);
    panelClass.lpszClassName = L"FloorPanel";
    RegisterClassW(&panelClass);
    WNDCLASSW overlayClass = panelClass;
    overlayClass.lpfnWndProc = OverlayProc;
    overlayClass.hbrBackground = CreateSolidBrush(varnholt::OverlayBackColor);
    overlayClass.lpszClassName = L"FloorOverlay";
    RegisterClassW(&overlayClass);

    // In twips, 15 to a pixel: a 1920 pixel screen is 28800, and Pixels(28800 - 500) gives 1887.
    const double screenW = GetSystemMetrics(SM_CXSCREEN) * 15.0, screenH = GetSystemMetrics(SM_CYSCREEN) * 15.0;
    const DWORD panelStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    RECT panel{0, 0, Pixels(screenW - 500), Pixels(1005)};
    // Grows the client size by caption and borders; only the resulting height is used below.
    AdjustWindowRectEx(&panel, panelStyle, FALSE, 0);
    // Before the windows exist, so the first WM_PAINT finds the lists filled.
    MakeTexts(Pixels(screenW - 500));
    HWND overlay = CreateWindowExW(0, L"FloorOverlay", L"", WS_POPUP | WS_BORDER, Pixels(250), Pixels(1970),
                                   Pixels(screenW - 500), Pixels(screenH - 2500), nullptr, nullptr, instance, nullptr);
    HWND main = CreateWindowExW(0, L"FloorPanel", L"Floor", panelStyle, Pixels(250), Pixels(500),
                                Pixels(screenW - 500), panel.bottom - panel.top, nullptr, nullptr, instance, nullptr);
#ifdef FLOOR_CONTROLS
    for (const wchar_t* cls : {L"STATIC", L"EDIT", L"COMBOBOX", L"BUTTON"}) {
        // The first letter singles out COMBOBOX, the one class here that starts with C.
        const DWORD style = WS_CHILD | WS_VISIBLE | (cls[0] == L'C' ? DWORD(CBS_DROPDOWNLIST) : 0u);
        HWND c = CreateWindowExW(0, cls, L"", style, 0, 0, 40, 20, main, nullptr, instance, nullptr);
        SendMessageW(c, WM_SETFONT, reinterpret_cast<WPARAM>(Font(d::Font::Panel)), FALSE);
        if (cls[0] == L'C') SendMessageW(c, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"m"));
    }
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&icc);
#endif
    ShowWindow(overlay, SW_SHOW);
    ShowWindow(main, SW_SHOW);

    MSG msg{};
    // Ends on WM_QUIT, which returns 0, and on an error, which returns -1.
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}
