// libFuzzer target over the scale text's rules and the readout: the bytes are
// at once a scale text, a double's bit pattern and a key code. Nothing may
// crash or trip a sanitizer, and every answer must keep its grammar.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <regex>
#include <string>

#include "double/fake_platform.h"
#include "model/number_text.h"
#include "model/scale_entry.h"

namespace {

void Require(bool ok, const char* what, const std::string& detail) {
    if (ok) return;
    std::fprintf(stderr, "broken: %s [%s]\n", what, detail.c_str());
    std::abort();
}

bool NumberForm(std::string_view s) {
    int dots = 0, digits = 0;
    for (char c : s) {
        if (c == '.') ++dots;
        else if (c >= '0' && c <= '9') ++digits;
        else return false;
    }
    return dots <= 1 && digits >= 1;
}

// The readout of any double: the sign only for a negative value, digits, at
// most one decimal; never an exponent, "inf" or "nan".
void CheckReadout(double v) {
    static const std::regex grammar("^-?[0-9]+(\\.[0-9])?$");
    const std::string readout = varnholt::ReadoutText(v);
    Require(std::regex_match(readout, grammar), "readout grammar", readout);
    Require(std::isfinite(v) || readout == "0", "non-finite reads 0", readout);
    if (std::isfinite(v) && v >= 0) Require(readout.front() != '-', "sign", readout);
    if (!std::isfinite(v) || v == 0) return;
    // The standard text is the value to 15 significant digits.
    const std::string standard = varnholt::StandardText(v);
    char sci[64];
    std::snprintf(sci, sizeof sci, "%.14e", v);
    Require(std::strtod(standard.c_str(), nullptr) == std::strtod(sci, nullptr), "15 digits", standard);
    Require(standard.rfind(readout, 0) == 0, "readout is a cut of the standard text", standard);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const auto value = varnholt::ParseScale(text);
    Require(value.has_value() == (NumberForm(text) && std::isfinite(std::strtod(std::string(text).c_str(), nullptr))),
            "ParseScale takes exactly the number forms", std::string(text.substr(0, 40)));
    if (value) {
        Require(std::isfinite(*value) && *value >= 0, "parsed value", std::string(text.substr(0, 40)));
        CheckReadout(*value);
    }
    Require(varnholt::IsScaleEntered(text) == (text.find_first_not_of(".0") != std::string_view::npos),
            "IsScaleEntered", std::string(text.substr(0, 40)));

    double bits = 0;
    if (size >= sizeof bits) {
        std::memcpy(&bits, data, sizeof bits);
        CheckReadout(bits);
    }

    if (size >= 2) {
        std::int16_t code;
        std::memcpy(&code, data, sizeof code);
        const std::int16_t typed = code;
        varnholt::fake::FakePlatform fp;
        fp.Start();
        fp.Text1.text = std::string(text.substr(2));
        fp.program.Text1_KeyPress(code);
        const bool dot = fp.Text1.text.find('.') != std::string::npos;
        const bool passes = typed == 13 || typed == 8 || (typed >= '0' && typed <= '9') ||
                            (typed == '.' && !dot);
        Require(code == (passes ? typed : 0), "key filter", std::to_string(typed));
    }
    return 0;
}
