/*
 * Plays the measuring program a second time in its own code, so that the core can be compared with
 * it after an event. The public calls stand for user events: they clear `drawn`, change the points
 * and the visible fields, and append the drawing expected of the core in the expected order.
 * Clicks first fill the scale with two different points and then the route, and ShowDistance turns
 * both, with the typed reference length, into the readout. Start has to come first, since it
 * places the overlay that Map and ClickCounts measure from.
 */
#include "reliability/model.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace varnholt::reliability {

namespace {

const std::string kScalePrompt = "地図上のスケールの両端をクリックしてください";
const std::string kPointPrompt = "地図上のポイントをクリックしてください";
const std::string kEntryPrompt = "スケールの基準距離を入力してください";

constexpr float kScreenWidth = 28800, kScreenHeight = 16200;  // the double's screen

// Widens before subtracting: the ends of the 32-bit range lie 4294967295 apart, more than a 32-bit
// difference can hold.
double Distance(ScreenPoint a, ScreenPoint b) {
    const double dx = static_cast<double>(std::int64_t{b.x} - std::int64_t{a.x});
    const double dy = static_cast<double>(std::int64_t{b.y} - std::int64_t{a.y});
    return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

// Asks for anything besides zeros and dots, not for a number: "" and "0.0" are not entered, while
// "abc" is and is left for ModelParse to reject.
bool ModelScaleEntered(const std::string& text) {
    for (char c : text)
        if (c != '.' && c != '0') return true;
    return false;
}

bool ModelKeyPasses(std::int16_t code, bool textHasDot) {
    if (code == 13 || code == 8) return true;
    if (code >= 48 && code <= 57) return true;
    if (code == 46) return !textHasDot;
    return false;
}

// Takes digits with at most one dot, so "5." and ".5" are numbers; "-3", "1e5" and " 5" are not,
// although strtod alone would read them. A result of true therefore means a finite value that is
// not negative.
bool ModelParse(const std::string& text, double& value) {
    int dots = 0, digits = 0;
    for (char c : text) {
        if (c == '.') ++dots;
        else if (c >= '0' && c <= '9') ++digits;
        else return false;
    }
    if (dots > 1 || digits == 0) return false;
    // The test runs in the "C" locale, so strtod reads "." as the point. A
    // value too small for a double rounds towards 0 and is still a number.
    errno = 0;
    value = std::strtod(text.c_str(), nullptr);
    return std::isfinite(value);
}

// Rounds to 15 significant digits and writes them without an exponent: 1e15 has exponent 15, so
// the 15 digits get 15 - 14 = 1 zero more. v must be finite, because "inf" has no 'e' to find.
std::string ModelStandardText(double v) {
    if (v == 0) return "0";
    char sci[64];
    std::snprintf(sci, sizeof sci, "%.14e", v);
    const int exponent = std::atoi(std::strchr(sci, 'e') + 1);
    std::string out;
    if (exponent >= 14) {
        // Every kept digit is left of the point; the rest are zeros.
        for (const char* c = sci; *c != 'e'; ++c)
            if (*c != '.') out += *c;
        out.append(static_cast<std::size_t>(exponent - 14), '0');
        return out;
    }
    // 0.05 has exponent -2 and gets 16 decimals, again 15 significant digits. At least one decimal
    // is printed, so trimming zeros cannot go past the point: "100.000000000000" becomes "100."
    // and then "100".
    const int decimals = 14 - exponent;
    std::vector<char> buf(static_cast<std::size_t>(decimals) + 64);
    std::snprintf(buf.data(), buf.size(), "%.*f", decimals, v);
    out = buf.data();
    while (out.back() == '0') out.pop_back();
    if (out.back() == '.') out.pop_back();
    return out;
}

// Cuts after the first decimal without rounding: "12.39" becomes "12.3".
std::string ModelReadout(double v) {
    std::string s = ModelStandardText(v);
    const auto p = s.find('.');
    if (p != std::string::npos && p + 2 < s.size()) s.resize(p + 2);
    return s;
}

Model::Model() : label5(kScalePrompt), overlayCaption(kScalePrompt) {}

void Model::Start() {
    BeginEvent();
    const float panelWidth = kScreenWidth - 500;
    overlayVisible = true;
    overlayTop_ = 1970;
    overlayLeft_ = kScreenWidth / 2 - panelWidth / 2;
    SelectUnit(0);
}

// Selects the text only when the focus comes from elsewhere; without the early return, Key would
// reselect it before each character. Lengths are in UTF-16 units, so "😀1" counts 3.
void Model::FocusText1() {
    if (focus == Focus::Text1) return;
    focus = Focus::Text1;
    text1.selStart = 0;
    text1.selLength = static_cast<int>(ToUtf16(text1.text).size());
}

// With "50" typed for a scale of 100 pixels, a route of 30 pixels gives 50 * 30 / 100 = 15. A
// route exists only once two different scale points do, so the divisor is not 0. With no route the
// text is not read, and an empty box raises no prompt.
void Model::ShowDistance() {
    double d = 0;
    bool usable = true;
    if (!route.empty()) {
        double value;
        if (!ModelParse(text1.text, value)) {
            usable = false;
        } else {
            double length = 0;
            for (std::size_t i = 1; i < route.size(); ++i) length += Distance(route[i - 1], route[i]);
            d = value * length / Distance(scale[0], scale[1]);
            if (!std::isfinite(d)) {
                d = 0;
                usable = false;
            }
        }
    }
    // The banked total is in metres, so 1500 counts as 1.5 under km; d is already in the unit
    // shown.
    const double total = unit == 0 ? accumulated : accumulated / 1000;
    double shownValue = total + d;
    // Two finite parts can still overflow, as 1e308 banked plus 8e307 does; the banked total is
    // then shown alone.
    if (!std::isfinite(shownValue)) {
        shownValue = total;
        usable = false;
    }
    label2 = ModelReadout(shownValue);
    if (!usable) label5 = kEntryPrompt;
}

void Model::RefuseForScale() {
    label5 = kEntryPrompt;
    text1Back = MarkColor;
    FocusText1();
}

// With the overlay at 250 and 1970, screen point (500, 500) maps to about (482.14, 367.29). The
// result is narrowed to float once, at the end, because the comparison asks for equal coordinates.
OverlayPoint Model::Map(ScreenPoint p) const {
    const double x = static_cast<double>(p.x) - static_cast<double>(overlayLeft_) / 14;
    const double y = static_cast<double>(p.y) - static_cast<double>(overlayTop_) / 14 + 8;
    return {static_cast<float>(x), static_cast<float>(y)};
}

void Model::Fill(Color c) {
    drawn.push_back({DrawCall::Fill, {}, {}, 0, c, fill_});
    fill_ = c;
}

void Model::Marker(ScreenPoint p, Color c) {
    const OverlayPoint centre = Map(p);
    drawn.push_back({DrawCall::Circle, centre, {}, 2.0f, c, fill_});
    if (c == MarkColor) shown.insert({false, centre, {}});
    else shown.erase({false, centre, {}});
}

// The direction is part of the mark, so a segment must be erased with its ends in the order they
// were drawn in, earlier point first.
void Model::Segment(ScreenPoint a, ScreenPoint b, Color c) {
    const Mark m{true, Map(a), Map(b)};
    drawn.push_back({DrawCall::Line, m.a, m.b, 0, c, fill_});
    if (c == MarkColor) shown.insert(m);
    else shown.erase(m);
}

// The fill changes too, so that the inside of the circle goes as well, and is put back because the
// next marker relies on it.
void Model::EraseMarker(ScreenPoint p) {
    Fill(OverlayBackColor);
    Marker(p, OverlayBackColor);
    Fill(MarkColor);
}

void Model::AllMarks(Color c) {
    for (ScreenPoint p : scale) Marker(p, c);
    for (ScreenPoint p : route) Marker(p, c);
    for (std::size_t i = 1; i < route.size(); ++i) Segment(route[i - 1], route[i], c);
}

void Model::RemoveLastScale() {
    const ScreenPoint p = scale.back();
    scale.pop_back();
    EraseMarker(p);
    label5 = kScalePrompt;
    overlayCaption = kScalePrompt;
    overlayLabelVisible = true;
}

// One step back: the last route point with its segment, else the last scale point.
void Model::RemoveLast(bool repaint) {
    if (!route.empty()) {
        const ScreenPoint p = route.back();
        route.pop_back();
        if (!route.empty()) Segment(route.back(), p, OverlayBackColor);
        EraseMarker(p);
    } else if (!scale.empty()) {
        RemoveLastScale();
    }
    // The erased mark may be shared with a point that remains, so a single step back draws the
    // rest again.
    if (repaint) AllMarks(MarkColor);
}

// On the overlay's client area, one pixel inside its frame, and off the
// prompt's box while it shows: the full width, client rows 160 to 272.
bool Model::ClickCounts(ScreenPoint p) const {
    // Gives left 17, top 131 and a size of 1887 by 913: screen columns 18 to 1902 and rows 132 to
    // 1042 count, less rows 292 to 404 while the prompt shows.
    const std::int64_t left = std::lround(overlayLeft_ / 15), top = std::lround(overlayTop_ / 15);
    const std::int64_t width = std::lround((kScreenWidth - 500) / 15);
    const std::int64_t height = std::lround((kScreenHeight - 2500) / 15);
    const std::int64_t x = std::int64_t{p.x} - left - 1, y = std::int64_t{p.y} - top - 1;
    if (x < 0 || y < 0 || x >= width - 2 || y >= height - 2) return false;
    return !(overlayLabelVisible && y >= 160 && y < 273);
}

void Model::MouseDown(std::int16_t button, ScreenPoint p) {
    BeginEvent();
    focus = Focus::Overlay;
    if (button == LeftButton) pressed_ = ClickCounts(p);
}

void Model::MouseUp(std::int16_t button, ScreenPoint p) {
    BeginEvent();
    if (button != LeftButton) return;
    // Press and release must both count but need not share a pixel; the click lands where the
    // button is released.
    const bool click = pressed_ && ClickCounts(p);
    pressed_ = false;
    if (click) Click(p);
}

void Model::MouseDblClick(std::int16_t button, ScreenPoint p) {
    BeginEvent();
    focus = Focus::Overlay;
    if (button != LeftButton) return;
    // Without this the second release of a double click would add another point.
    pressed_ = false;
    if (ClickCounts(p)) focus = Focus::Panel;
}

void Model::MouseMove(std::int16_t, ScreenPoint) { BeginEvent(); }

void Model::Click(ScreenPoint p) {
    cursor = p;
    if (scale.empty()) {
        scale.push_back(p);
        Marker(p, MarkColor);
    } else if (scale.size() == 1) {
        // An equal second point would make the scale length 0, which ShowDistance divides by.
        if (p == scale[0]) return;
        scale.push_back(p);
        if (ModelScaleEntered(text1.text)) {
            label5 = kPointPrompt;
            overlayCaption.clear();
            overlayLabelVisible = false;
        } else {
            label5 = kEntryPrompt;
            overlayCaption = kEntryPrompt;
            FocusText1();
        }
        Marker(p, MarkColor);
    } else {
        if (!ModelScaleEntered(text1.text)) {
            label5 = kEntryPrompt;
            if (route.empty()) overlayCaption = kEntryPrompt;
            text1Back = MarkColor;
            FocusText1();
            return;
        }
        route.push_back(p);
        if (route.size() >= 2) Segment(route[route.size() - 2], p, MarkColor);
        ShowDistance();
        if (route.size() >= 2) command4Enabled = true;
        Marker(p, MarkColor);
    }
}

bool Model::Key(std::int16_t code) {
    BeginEvent();
    FocusText1();
    text1Back = SystemWindowColor;
    if (scale.size() == 2) {
        label5 = kPointPrompt;
        overlayCaption.clear();
        overlayLabelVisible = false;
    }
    // Looks at the whole text, selected or not, so "." is refused even over a fully selected
    // "1.5".
    const bool hasDot = text1.text.find('.') != std::string::npos;
    // Runs after the prompts are set, so that an unusable text can replace the point prompt with
    // the entry prompt.
    if (code == 13) ShowDistance();
    const bool passes = ModelKeyPasses(code, hasDot);
    if (passes) ApplyKey(text1, code);
    return passes;
}

void Model::Paste(const std::string& utf8) {
    BeginEvent();
    text1.text = utf8;
    text1.selStart = static_cast<int>(ToUtf16(utf8).size());
    text1.selLength = 0;
}

void Model::Press(Button b) {
    BeginEvent();
    if (b == Button::Accumulate && !command4Enabled) return;
    focus = Focus::Button;
    switch (b) {
    case Button::Back:
        // Refuses before removing anything, as the shorter route must be measured again. With
        // fewer than two points there was no length to lose, and the readout stays.
        if (route.size() >= 2) {
            if (!ModelScaleEntered(text1.text)) return RefuseForScale();
            RemoveLast(true);
            ShowDistance();
            if (route.size() < 2) command4Enabled = false;
        } else if (!route.empty() || !scale.empty()) {
            RemoveLast(true);
        }
        break;
    case Button::Clear:
        while (!route.empty()) RemoveLast(false);
        ShowDistance();
        command4Enabled = false;
        break;
    case Button::Accumulate: {
        double value, length = 0;
        // Unlike Click this accepts "0", which banks nothing and clears the route. Both results
        // are tested before accumulated changes, so a refusal keeps the total and the route.
        if (!ModelParse(text1.text, value)) return RefuseForScale();
        for (std::size_t i = 1; i < route.size(); ++i) length += Distance(route[i - 1], route[i]);
        const double d = value * length / Distance(scale[0], scale[1]);
        const double total = unit == 0 ? accumulated + d : d * 1000 + accumulated;
        if (!std::isfinite(d) || !std::isfinite(total)) return RefuseForScale();
        accumulated = total;
        while (!route.empty()) RemoveLast(false);
        label6Visible = true;
        command4Enabled = false;
        break;
    }
    case Button::Reset:
        while (!route.empty() || !scale.empty()) RemoveLast(false);
        accumulated = 0;
        command4Enabled = false;
        label2 = "0";
        label6Visible = false;
        text1 = {};
        FocusText1();
        break;
    case Button::Exit:
        ended = true;
        break;
    }
}

void Model::SelectUnit(int index) {
    BeginEvent();
    // Leaving the box first lets FocusText1 below select the whole text.
    focus = Focus::Combo1;
    unit = index;
    label3 = index == 0 ? "m" : "km";
    ShowDistance();
    FocusText1();
}

// Takes the marks off the surface but keeps the points, from which Restore draws them again.
void Model::Minimise() {
    BeginEvent();
    minimised = true;
    Fill(OverlayBackColor);
    AllMarks(OverlayBackColor);
    Fill(MarkColor);
    overlayVisible = false;
}

void Model::Restore() {
    BeginEvent();
    minimised = false;
    overlayVisible = true;
    AllMarks(MarkColor);
}

void Model::FocusBox() {
    BeginEvent();
    FocusText1();
}

void Model::FocusAway() {
    BeginEvent();
    focus = Focus::Panel;
}

void Model::ClosePanel() {
    BeginEvent();
    overlayVisible = false;
    ended = true;
}

}  // namespace varnholt::reliability
