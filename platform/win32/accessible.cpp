// Accessible names through the system's own annotation service: the
// standard accessible object of the window answers with the name given.
#include "platform/win32/win.h"

#include <initguid.h>
#include <oleacc.h>

namespace varnholt::win32 {

bool SetAccessibleName(HWND hwnd, std::string_view utf8) {
    IAccPropServices* props = nullptr;
    if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices,
                                reinterpret_cast<void**>(&props))))
        return false;
    const std::wstring name = Widen(utf8);
    const HRESULT set = props->SetHwndPropStr(hwnd, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                              PROPID_ACC_NAME, name.c_str());
    props->Release();
    return SUCCEEDED(set);
}

void SetPoliteLiveRegion(HWND hwnd) {
    // UI Automation's LiveSetting property, which the headers of a Windows 7
    // target leave out, and its value Polite.
    constexpr GUID LiveSetting = {0xc12bcd8e, 0x2a8e, 0x4950, {0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb}};
    constexpr LONG Polite = 1;
    IAccPropServices* props = nullptr;
    if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices,
                                reinterpret_cast<void**>(&props))))
        return;
    VARIANT value{};
    value.vt = VT_I4;
    value.lVal = Polite;
    props->SetHwndProp(hwnd, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, LiveSetting, value);
    props->Release();
}

}  // namespace varnholt::win32
