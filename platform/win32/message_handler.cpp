#include "platform/win32/message_handler.h"

namespace varnholt::win32 {

namespace {

constexpr UINT_PTR SubclassId = 0x564E;  // one subclass of ours a window
// Where a subclassed control's handler is found by the control's parent.
constexpr const wchar_t* HandlerProperty = L"Varnholt.Handler";

// The control a parent's message is about, for those a control sends its
// parent about itself.
HWND AboutChild(UINT msg, WPARAM, LPARAM lp) {
    switch (msg) {
    case WM_COMMAND: return reinterpret_cast<HWND>(lp);  // none from menus and accelerators
    case WM_DRAWITEM: {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lp);
        return item->CtlType == ODT_MENU ? nullptr : item->hwndItem;
    }
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC: return reinterpret_cast<HWND>(lp);
    default: return nullptr;
    }
}

}  // namespace

LRESULT MessageHandler::Dispatch(MessageHandler* self, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (HWND child = AboutChild(msg, wp, lp)) {
        if (auto* handler = static_cast<MessageHandler*>(GetPropW(child, HandlerProperty))) {
            LRESULT result = 0;
            if (handler->OnReflected(msg, wp, lp, result)) return result;
        }
    }
    return self->OnMessage(hwnd, msg, wp, lp);
}

LRESULT CALLBACK MessageHandler::Procedure(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    GiveWaitingAnnotations(hwnd, msg);
    if (msg == WM_NCCREATE)
        SetWindowLongPtrW(hwnd, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams));
    auto* self = reinterpret_cast<MessageHandler*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (msg == WM_NCDESTROY) SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    return self ? Dispatch(self, hwnd, msg, wp, lp) : DefWindowProcW(hwnd, msg, wp, lp);
}

LRESULT CALLBACK MessageHandler::SubclassProcedure(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR,
                                                   DWORD_PTR data) {
    GiveWaitingAnnotations(hwnd, msg);
    // The handler goes with the window: nothing of ours is called after this.
    if (msg == WM_NCDESTROY) {
        RemoveWindowSubclass(hwnd, SubclassProcedure, SubclassId);
        RemovePropW(hwnd, HandlerProperty);
        auto* self = reinterpret_cast<MessageHandler*>(data);
        return self ? self->OnMessage(hwnd, msg, wp, lp) : DefSubclassProc(hwnd, msg, wp, lp);
    }
    return Dispatch(reinterpret_cast<MessageHandler*>(data), hwnd, msg, wp, lp);
}

// Only the program's own classes have Procedure there; a subclassed window
// is inside SubclassProcedure, which has its next procedure.
LRESULT MessageHandler::Default(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (reinterpret_cast<WNDPROC>(GetClassLongPtrW(hwnd, GCLP_WNDPROC)) == Procedure)
        return DefWindowProcW(hwnd, msg, wp, lp);
    return DefSubclassProc(hwnd, msg, wp, lp);
}

void MessageHandler::TakeOver(HWND control) {
    SetPropW(control, HandlerProperty, this);
    SetWindowSubclass(control, SubclassProcedure, SubclassId, reinterpret_cast<DWORD_PTR>(this));
}

void MessageHandler::GiveBack(HWND control) {
    if (!control || !IsWindow(control) || GetPropW(control, HandlerProperty) != this) return;
    RemoveWindowSubclass(control, SubclassProcedure, SubclassId);
    RemovePropW(control, HandlerProperty);
}

}  // namespace varnholt::win32
