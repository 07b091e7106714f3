// A label's tooltip: the common controls' tooltip window, bound to the
// static control, which shows it on hover by itself (TTF_SUBCLASS).
#include "platform/win32/controls.h"

namespace varnholt::win32 {

void Win32Label::SetToolTip(std::string_view utf8) {
    std::wstring text = Widen(utf8);
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = GetParent(hwnd_);
    tool.uId = reinterpret_cast<UINT_PTR>(hwnd_);
    tool.lpszText = text.data();
    if (toolTip_) {
        SendMessageW(toolTip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
        return;
    }
    if (text.empty()) return;
    // Made on the first tooltip: a program that shows none makes none.
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_TAB_CLASSES};
    InitCommonControlsEx(&icc);
    toolTip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, GetParent(hwnd_), nullptr,
                               GetModuleHandleW(nullptr), nullptr);
    // The tooltip sees the pointer only over a static that takes the mouse.
    SetWindowLongPtrW(hwnd_, GWL_STYLE, GetWindowLongPtrW(hwnd_, GWL_STYLE) | SS_NOTIFY);
    // Long readouts wrap rather than run off the screen.
    SendMessageW(toolTip_, TTM_SETMAXTIPWIDTH, 0, 400);
    SendMessageW(toolTip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

}  // namespace varnholt::win32
