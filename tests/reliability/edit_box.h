// How a one-line edit box applies a key it was given: its text with a
// selection counted in UTF-16 code units, as both desktops count it. The
// driver edits the double's box with it and the model its own, so that
// only the core's decisions (which key passes, what is selected) differ.
#pragma once

#include <cstdint>
#include <string>

namespace varnholt::reliability {

struct EditState {
    std::string text;  // UTF-8
    int selStart = 0, selLength = 0;
};

std::u16string ToUtf16(const std::string& utf8);
std::string ToUtf8(const std::u16string& utf16);

// Applies a key that passed the filter: Backspace deletes the selection or
// the character before the caret, a printable code replaces the selection.
void ApplyKey(EditState& box, std::int16_t code);

}  // namespace varnholt::reliability
