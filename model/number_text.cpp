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

std::string SignificantText(double value, int digits) {
    if (!std::isfinite(value) || value == 0.0) return "0";
    // Scientific form rounds to nearest at the given significant digits; the
    // plain text is then laid out from its digits and exponent.
    char buf[40];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific,
                                   std::clamp(digits, 1, 17) - 1);
    const std::string_view sci(buf, static_cast<std::size_t>(res.ptr - buf));
    const bool negative = sci.front() == '-';
    const auto e = sci.find('e');
    std::string mantissa;
    for (char c : sci.substr(negative ? 1 : 0, e - (negative ? 1 : 0)))
        if (c != '.') mantissa += c;
    const int exponent = std::atoi(std::string(sci.substr(e + 1)).c_str());
    while (mantissa.size() > 1 && mantissa.back() == '0') mantissa.pop_back();

    std::string out = negative ? "-" : "";
    const int intDigits = exponent + 1;
    if (intDigits <= 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-intDigits), '0');
        out += mantissa;
    } else if (static_cast<std::size_t>(intDigits) >= mantissa.size()) {
        out += mantissa;
        out.append(static_cast<std::size_t>(intDigits) - mantissa.size(), '0');
    } else {
        out += mantissa.substr(0, static_cast<std::size_t>(intDigits));
        out += '.';
        out += mantissa.substr(static_cast<std::size_t>(intDigits));
    }
    return out;
}

std::string StandardText(double value) { return SignificantText(value, 15); }

std::string ReadoutText(double value) {
    std::string text = StandardText(value);
    const auto p = text.find('.');
    if (p != std::string::npos) text.resize(std::min(text.size(), p + 2));
    return text;
}

}  // namespace varnholt
