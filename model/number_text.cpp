#include "model/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace varnholt {

std::optional<double> ParseScale(std::string_view text) {
    // from_chars alone would also take exponents, "inf", "nan" and hex forms.
    const auto dots = std::count(text.begin(), text.end(), '.');
    const auto digits = std::count_if(text.begin(), text.end(),
                                      [](char c) { return c >= '0' && c <= '9'; });
    if (dots > 1 || digits == 0 || static_cast<std::size_t>(dots + digits) != text.size())
        return std::nullopt;
    double value = 0.0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value,
                                           std::chars_format::fixed);
    // A value too small for a double is still a number: it reads as 0. Only
    // a text with a non-zero digit before the point can be too large.
    if (ec == std::errc::result_out_of_range && end == text.data() + text.size() &&
        text.substr(0, text.find('.')).find_first_not_of('0') == std::string_view::npos)
        return 0.0;
    if (ec != std::errc{} || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::string StandardText(double value) {
    if (!std::isfinite(value) || value == 0.0) return "0";
    // Scientific form with 15 significant digits rounds to nearest; the plain
    // text is then laid out from its digits and exponent.
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 14);
    const std::string_view sci(buf, static_cast<std::size_t>(res.ptr - buf));
    const bool negative = sci.front() == '-';
    const auto e = sci.find('e');
    std::string digits;
    for (char c : sci.substr(negative ? 1 : 0, e - (negative ? 1 : 0)))
        if (c != '.') digits += c;
    const int exponent = std::atoi(std::string(sci.substr(e + 1)).c_str());
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    std::string out = negative ? "-" : "";
    const int intDigits = exponent + 1;
    if (intDigits <= 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-intDigits), '0');
        out += digits;
    } else if (static_cast<std::size_t>(intDigits) >= digits.size()) {
        out += digits;
        out.append(static_cast<std::size_t>(intDigits) - digits.size(), '0');
    } else {
        out += digits.substr(0, static_cast<std::size_t>(intDigits));
        out += '.';
        out += digits.substr(static_cast<std::size_t>(intDigits));
    }
    return out;
}

std::string ReadoutText(double value) {
    std::string text = StandardText(value);
    const auto p = text.find('.');
    if (p != std::string::npos) text.resize(std::min(text.size(), p + 2));
    return text;
}

}  // namespace varnholt
