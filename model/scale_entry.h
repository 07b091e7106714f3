// The entry box's rules: whether its text is a usable scale value, the
// filter every typed character passes, and select-all on focus.
#pragma once

#include <cstdint>
#include <string_view>

#include "core.h"

namespace varnholt {

// True when the text holds at least one character other than "." and "0".
bool IsScaleEntered(std::string_view text);

void Text1_KeyPress(Core& core, std::int16_t& KeyAscii);
void Text1_GotFocus(Core& core);

// Length of a UTF-8 text in UTF-16 code units, the entry box's selection unit.
int Utf16Length(std::string_view utf8);

}  // namespace varnholt
