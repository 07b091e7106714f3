// What a screen reader hears of a label's new caption: the label is a polite
// live region (UI Automation's LiveSetting, given to the static control
// through the accessibility property service), and each announcement raises
// the live region's changed event.
#include "platform/win32/controls.h"

#include <oleacc.h>

namespace varnholt::win32 {

namespace {

constexpr CLSID AccPropServicesClass = {0xb5f8350b, 0x0548, 0x48b1, {0xa6, 0xee, 0x88, 0xbd, 0x00, 0xb4, 0xa5, 0xe7}};
constexpr IID AccPropServicesInterface = {0x6e26e776, 0x04f0, 0x495d, {0x80, 0xe4, 0x33, 0x30, 0x35, 0x2e, 0x31, 0x69}};
// UI Automation's LiveSetting property, and its value Polite.
constexpr GUID LiveSettingProperty = {0xc12bcd8e, 0x2a8e, 0x4950, {0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb}};
constexpr LONG Polite = 1;
// EVENT_OBJECT_LIVEREGIONCHANGED, from Windows 8 on; the headers hide it
// from a Windows 7 target, and Windows 7 lets it pass unheard.
constexpr DWORD LiveRegionChanged = 0x8019;

// COM is loaded on the first announcement, not linked: start-up loads
// nothing of it. The service is kept for the program's life, as long as
// the annotations it holds.
IAccPropServices* PropertyServices() {
    static IAccPropServices* services = [] {
        IAccPropServices* s = nullptr;
        HMODULE ole = LoadLibraryW(L"ole32.dll");
        if (!ole) return s;
        using Init = HRESULT(WINAPI*)(void*, DWORD);
        using Create = HRESULT(WINAPI*)(REFCLSID, IUnknown*, DWORD, REFIID, void**);
        auto init = reinterpret_cast<Init>(reinterpret_cast<void*>(GetProcAddress(ole, "CoInitializeEx")));
        auto create = reinterpret_cast<Create>(reinterpret_cast<void*>(GetProcAddress(ole, "CoCreateInstance")));
        if (!init || !create) return s;
        // The user-interface thread's apartment; entered before is as good.
        init(nullptr, COINIT_APARTMENTTHREADED);
        create(AccPropServicesClass, nullptr, CLSCTX_INPROC_SERVER, AccPropServicesInterface,
               reinterpret_cast<void**>(&s));
        return s;
    }();
    return services;
}

}  // namespace

void Win32Label::AnnounceCaption() {
    if (!live_) {
        if (IAccPropServices* services = PropertyServices()) {
            VARIANT polite{};
            polite.vt = VT_I4;
            polite.lVal = Polite;
            services->SetHwndProp(hwnd_, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, LiveSettingProperty, polite);
        }
        live_ = true;
    }
    NotifyWinEvent(LiveRegionChanged, hwnd_, OBJID_CLIENT, CHILDID_SELF);
}

}  // namespace varnholt::win32
