// Control IDs of the Win32 program's child windows, for GetDlgItem; Win32
// only, as Qt finds a widget by its object name.
// The panel's controls are children of Picture1, which is a child of the
// panel: GetDlgItem(GetDlgItem(panel, IdPicture1), IdText1). The overlay's
// prompt is a child of the overlay.
// Window classes: the panel "VarnholtPanel" (caption "Varnholt"), the
// overlay "VarnholtOverlay" (no caption).
#pragma once

namespace varnholt::win32 {

enum ControlId : int {
    IdPicture1 = 100,
    IdLabel1 = 101,
    IdLabel2 = 102,
    IdLabel3 = 103,
    IdLabel4 = 104,
    IdLabel5 = 105,
    IdLabel6 = 106,
    IdText1 = 110,
    IdCombo1 = 111,
    IdCommand1 = 121,
    IdCommand2 = 122,
    IdCommand3 = 123,
    IdCommand4 = 124,
    IdCommand5 = 125,
    IdOverlayLabel1 = 201,
};

inline constexpr wchar_t PanelClass[] = L"VarnholtPanel";
inline constexpr wchar_t OverlayClass[] = L"VarnholtOverlay";
inline constexpr wchar_t ContainerClass[] = L"VarnholtContainer";

}  // namespace varnholt::win32
