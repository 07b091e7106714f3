// Win32 only: a Qt widget holds its accessible name itself.
// Accessible names and the live region's setting through the system's own
// annotation service: the standard accessible object of the window answers
// with what was given.
//
// The service is COM, and starting COM and loading the service's libraries
// costs tens of milliseconds and over half a megabyte under Wine, paid
// whether or not a screen reader runs. So an annotation is only noted on
// its window, and given to the service the first time anything asks that
// window for its accessible object (WM_GETOBJECT), before the system makes
// the object that reads it; the one window procedure of every window the
// program takes on sees to it. Once something has asked, a screen reader is
// about, and later annotations go to the service at once.
#include "platform/win32/win.h"

#include <initguid.h>
#include <oleacc.h>

namespace varnholt::win32 {

namespace {

// The name waiting on its window; and the live setting, as any value.
constexpr const wchar_t* NameProperty = L"Varnholt.AccessibleName";
constexpr const wchar_t* LiveProperty = L"Varnholt.PoliteLiveRegion";

bool serviceStarted = false;

// Once on the thread that owns the windows; COM stays up for the process.
IAccPropServices* Service() {
    static IAccPropServices* const props = [] {
        serviceStarted = true;
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        IAccPropServices* p = nullptr;
        if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices,
                                    reinterpret_cast<void**>(&p))))
            p = nullptr;
        return p;
    }();
    return props;
}

void AnnotatePoliteLiveRegion(HWND hwnd) {
    // UI Automation's LiveSetting property, which the headers of a Windows 7
    // target leave out, and its value Polite.
    constexpr GUID LiveSetting = {0xc12bcd8e, 0x2a8e, 0x4950, {0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb}};
    constexpr LONG Polite = 1;
    IAccPropServices* props = Service();
    if (!props) return;
    VARIANT value{};
    value.vt = VT_I4;
    value.lVal = Polite;
    props->SetHwndProp(hwnd, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, LiveSetting, value);
}

}  // namespace

void SetAccessibleName(HWND hwnd, std::string_view utf8) {
    auto* name = new std::string(utf8);
    delete static_cast<std::string*>(RemovePropW(hwnd, NameProperty));
    if (!SetPropW(hwnd, NameProperty, name)) {
        delete name;
        AnnotateName(hwnd, utf8);
    }
}

void GiveWaitingAnnotations(HWND hwnd, UINT msg) {
    if (msg != WM_GETOBJECT && msg != WM_NCDESTROY) return;
    auto* name = static_cast<std::string*>(RemovePropW(hwnd, NameProperty));
    const bool live = RemovePropW(hwnd, LiveProperty) != nullptr;
    if (msg != WM_GETOBJECT) {
        delete name;
        return;
    }
    if (name) AnnotateName(hwnd, *name);
    delete name;
    if (live) AnnotatePoliteLiveRegion(hwnd);
}

bool AnnotateName(HWND hwnd, std::string_view utf8) {
    IAccPropServices* props = Service();
    if (!props) return false;
    const std::wstring name = Widen(utf8);
    return SUCCEEDED(props->SetHwndPropStr(hwnd, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, PROPID_ACC_NAME,
                                           name.c_str()));
}

void SetPoliteLiveRegion(HWND hwnd) {
    if (!serviceStarted && SetPropW(hwnd, LiveProperty, hwnd)) return;
    AnnotatePoliteLiveRegion(hwnd);
}

}  // namespace varnholt::win32
