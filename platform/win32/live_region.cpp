// What a screen reader hears of a label's new caption: the label becomes a
// polite live region on its first announcement, and each announcement
// raises the live region's changed event.
#include "platform/win32/controls.h"

namespace varnholt::win32 {

namespace {

// EVENT_OBJECT_LIVEREGIONCHANGED, from Windows 8 on; the headers hide it
// from a Windows 7 target, and Windows 7 lets it pass unheard.
constexpr DWORD LiveRegionChanged = 0x8019;

}  // namespace

void Win32Label::AnnounceCaption() {
    if (!live_) {
        SetPoliteLiveRegion(hwnd_);
        live_ = true;
    }
    NotifyWinEvent(LiveRegionChanged, hwnd_, OBJID_CLIENT, CHILDID_SELF);
}

}  // namespace varnholt::win32
