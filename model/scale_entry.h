// The entry box's rules: whether its text is a usable scale value, the
// filter every typed character passes, and select-all on focus.
#pragma once

#include <cstdint>
#include <string_view>

#include "core.h"

namespace varnholt {

// True when the text holds at least one character other than "." and "0".
bool IsScaleEntered(std::string_view text);

// Every keystroke in the entry box, before the box applies it: the filter
// cancels a character by setting KeyAscii to 0; Return recomputes the readout.
void KeyTyped(Core& core, std::int16_t& KeyAscii);
// The box gained the focus: its whole text is selected.
void EntryFocused(Core& core);

// Asks for a usable scale value: the prompt, the box in red, the focus in it.
void RefuseForScale(Core& core);

// Length of a UTF-8 text in UTF-16 code units, the entry box's selection unit.
int Utf16Length(std::string_view utf8);

}  // namespace varnholt
