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

}  // namespace varnholt::win32
