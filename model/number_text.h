// Number text in both directions, independent of the process locale.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace varnholt {

// The scale value of a text: digits with at most one "." and at least one
// digit (12, 12.5, .5, 5.). Anything else, or a value beyond a double's
// range, gives nothing.
std::optional<double> ParseScale(std::string_view text);

// The value rounded to `digits` significant digits (1 to 17), in plain
// notation, without trailing zeros or a trailing ".". A value that is not
// finite gives "0".
std::string SignificantText(double value, int digits);

// SignificantText to 15 digits: the form every number on the panel takes.
std::string StandardText(double value);

// The readout: StandardText cut after the first decimal, never rounded.
std::string ReadoutText(double value);

}  // namespace varnholt
