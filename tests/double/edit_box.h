// How a one-line edit box applies a key that passed the filter: its text with
// a selection counted in UTF-16 code units, as both desktops count it. The
// double's entry box and the reliability model's both edit with it, so that
// only the core's decisions (which key passes, what is selected) can differ.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

namespace varnholt::fake {

struct EditState {
    std::string text;  // UTF-8
    int selStart = 0, selLength = 0;
};

inline std::u16string ToUtf16(const std::string& s) {
    std::u16string out;
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        char32_t cp;
        std::size_t n;
        if (c < 0x80) { cp = c; n = 1; }
        else if (c >= 0xF0) { cp = c & 0x07; n = 4; }
        else if (c >= 0xE0) { cp = c & 0x0F; n = 3; }
        else { cp = c & 0x1F; n = 2; }
        for (std::size_t k = 1; k < n && i + k < s.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        i += n;
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

inline std::string ToUtf8(const std::u16string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        char32_t cp = s[i];
        if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < s.size()) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        }
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

// Backspace deletes the selection or the character before the caret (a
// surrogate pair as one); a printable code replaces the selection; any other
// code changes nothing.
inline void ApplyKey(EditState& box, std::int16_t code) {
    std::u16string t = ToUtf16(box.text);
    auto start = static_cast<std::size_t>(std::clamp(box.selStart, 0, static_cast<int>(t.size())));
    auto len = std::min(static_cast<std::size_t>(std::max(box.selLength, 0)), t.size() - start);
    if (code == 8) {
        if (len == 0 && start > 0) {
            const bool pair = start >= 2 && t[start - 1] >= 0xDC00 && t[start - 1] < 0xE000;
            len = pair ? 2 : 1;
            start -= len;
        }
        t.erase(start, len);
    } else if (code >= 32 && code < 127) {
        t.replace(start, len, 1, static_cast<char16_t>(code));
        ++start;
    } else {
        return;
    }
    box.text = ToUtf8(t);
    box.selStart = static_cast<int>(start);
    box.selLength = 0;
}

}  // namespace varnholt::fake
