/*
 * Filters typing in the entry box, tells text of nothing but dots and zeros from a value, and
 * sends the user back to the box when one is needed.
 */
#include "model/scale_entry.h"

#include "design.h"
#include "model/distance.h"
#include "model/prompts.h"
#include "platform/events.h"

namespace varnholt {

// Empty text, "." and "0.00" find nothing and give false; "0.05" stops at the 5 and gives true.
bool IsScaleEntered(std::string_view text) {
    return text.find_first_not_of(".0") != std::string_view::npos;
}

void KeyTyped(Core& core, std::int16_t& KeyAscii) {
    EntryBox& box = core.panel.scaleEntry;
    // Every keystroke clears the error color, a cancelled one too.
    box.SetBackColor(SystemWindowColor);
    if (core.state.ScaleCount == 2) AskFor(core, Ask::RoutePoints);
    const bool hasDot = box.Text().find('.') != std::string::npos;
    if (KeyAscii == CharReturn) {
        ShowDistance(core);
        return;
    }
    if (KeyAscii >= '0' && KeyAscii <= '9') return;
    if (KeyAscii == CharBackspace) return;
    if (KeyAscii == '.' && !hasDot) return;
    KeyAscii = 0;
}

void EntryFocused(Core& core) {
    EntryBox& box = core.panel.scaleEntry;
    box.SetSelStart(0);
    box.SetSelLength(Utf16Length(box.Text()));
}

void RefuseForScale(Core& core) {
    PanelRoles& p = core.panel;
    p.prompt.SetCaption(EntryPrompt);
    p.scaleEntry.SetBackColor(MarkColor);
    p.scaleEntry.SetFocus();
}

int Utf16Length(std::string_view utf8) {
    int units = 0;
    // Unsigned matters: as a signed char no byte could compare >= 0xF0. The two bytes C3 A9 count
    // 1, a four-byte character 2.
    for (unsigned char c : utf8) {
        if ((c & 0xC0) != 0x80) ++units;  // a lead byte starts a character
        if (c >= 0xF0) ++units;           // beyond the BMP: a surrogate pair
    }
    return units;
}

}  // namespace varnholt
