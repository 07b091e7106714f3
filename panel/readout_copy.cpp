#include "panel/readout_copy.h"

#include <string_view>

namespace varnholt {

namespace {

// The unit label may show full-width letters ("ｍ" as designed); the
// clipboard gets their ASCII forms, U+FF01..U+FF5E less 0xFEE0.
std::string Ascii(std::string_view utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto b0 = static_cast<unsigned char>(utf8[i]);
        if (b0 == 0xEF && i + 2 < utf8.size()) {
            const auto b1 = static_cast<unsigned char>(utf8[i + 1]);
            const auto b2 = static_cast<unsigned char>(utf8[i + 2]);
            const unsigned code = ((b0 & 0x0Fu) << 12) | ((b1 & 0x3Fu) << 6) | (b2 & 0x3Fu);
            if (code >= 0xFF01 && code <= 0xFF5E) {
                out += static_cast<char>(code - 0xFEE0);
                i += 2;
                continue;
            }
        }
        out += static_cast<char>(b0);
    }
    return out;
}

}  // namespace

std::string CopiedText(const PanelRoles& panel, Copy what) {
    std::string text = panel.readout.Caption();
    if (what == Copy::WithUnit) text += " " + Ascii(panel.unit.Caption());
    return text;
}

namespace {

// The menu belongs to the window it was asked from, which the desktop then
// leaves active: keys go on where the user was when it closes.
void CopyMenu(Core& core, Window& from, const Label* at) {
    const std::string_view items[] = {CopyValueItem, CopyWithUnitItem};
    const PanelRoles& p = core.panel;
    switch (core.ui.desktop.PopupMenu(from, items, at)) {
    case 0: core.ui.desktop.SetClipboardText(CopiedText(p, Copy::Value)); break;
    case 1: core.ui.desktop.SetClipboardText(CopiedText(p, Copy::WithUnit)); break;
    default: break;
    }
}

}  // namespace

void OfferCopy(Core& core, std::int16_t Button, std::int16_t /*Shift*/) {
    if (Button != RightButton) return;
    CopyMenu(core, core.panel.window, nullptr);
}

void ReadoutCopyKey(Core& core, Window& from, std::int16_t& KeyCode, std::int16_t Shift, bool Repeat) {
    const std::int16_t mods = Shift & (ShiftMask | CtrlMask | AltMask);
    if (KeyCode == KeyC && mods == CtrlMask) {
        if (!Repeat) core.ui.desktop.SetClipboardText(CopiedText(core.panel, Copy::Value));
    } else if ((KeyCode == KeyMenu && mods == 0) || (KeyCode == KeyF10 && mods == ShiftMask)) {
        // The keyboard has no pointer to put the menu at: it opens where the
        // readout is.
        if (!Repeat) CopyMenu(core, from, &core.panel.readout);
    } else {
        return;
    }
    KeyCode = 0;
}

}  // namespace varnholt
