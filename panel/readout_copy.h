// Getting the readout out of the program: a right-click on it or on its
// unit, or a key from anywhere but the entry box, offers to copy it, bare
// or with the unit.
#pragma once

#include <cstdint>
#include <string>

#include "core.h"
#include "platform/events.h"

namespace varnholt {

// The menu's items, in their order.
inline constexpr const char* CopyValueItem = "数値をコピー";
inline constexpr const char* CopyWithUnitItem = "単位付きでコピー";

enum class Copy { Value, WithUnit };

// What each item puts on the clipboard: the readout exactly as shown
// ("1.1"), or that, a space and the unit in plain ASCII ("1.1 km").
std::string CopiedText(const PanelRoles& panel, Copy what);

// A right-click on the readout or its unit: the menu, then the copy chosen.
void OfferCopy(Core& core, std::int16_t Button, std::int16_t Shift);

// The keyboard's way to the same: Ctrl+C copies the readout as shown; the
// menu key or Shift+F10 opens the menu under the readout. A held key is one
// press. The code becomes 0 for a key taken. `from` is the window the key
// was pressed in, the menu's owner.
void ReadoutCopyKey(Core& core, Window& from, std::int16_t& KeyCode, std::int16_t Shift, bool Repeat);

}  // namespace varnholt
