#include "platform/win32/message_handler.h"

namespace varnholt::win32 {

LRESULT CALLBACK MessageHandler::Procedure(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_NCCREATE)
        SetWindowLongPtrW(hwnd, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams));
    auto* self = reinterpret_cast<MessageHandler*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (msg == WM_NCDESTROY) SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    return self ? self->OnMessage(hwnd, msg, wp, lp) : Default(hwnd, msg, wp, lp);
}

// A subclassed control still has its class's procedure there; only the
// program's own classes have this one.
LRESULT MessageHandler::Default(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    const auto own = reinterpret_cast<WNDPROC>(GetClassLongPtrW(hwnd, GCLP_WNDPROC));
    if (own == Procedure) return DefWindowProcW(hwnd, msg, wp, lp);
    return CallWindowProcW(own, hwnd, msg, wp, lp);
}

void MessageHandler::TakeOver(HWND control) {
    SetWindowLongPtrW(control, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Procedure));
}

}  // namespace varnholt::win32
