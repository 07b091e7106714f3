/*
 * Feeds the same events to the core, running on the test double, and to the reference model, and
 * stops at the first event after which they differ. Pair applies an event to both, replays the
 * surface's new calls into marks, and compares fields, drawing and some rules that need no model.
 * RunSeed draws its events from a seeded generator and looks at the model's state to aim them,
 * while Replay runs a given list. Report describes a failing run and has Shrink replay shorter
 * lists until no single event can be dropped. An outcome lists just the events that were applied,
 * and failedAt counts within that list.
 */
#include "reliability/sequences.h"

#include <cmath>
#include <limits>
#include <random>
#include <regex>
#include <sstream>

namespace varnholt::reliability {

namespace {

using fake::FakePlatform;

// Replays the surface's calls onto marks: drawing in MarkColor puts a mark
// up, drawing it again in the background color takes it down.
class MarkReplay {
public:
    // Starts at `from`, the number of calls made before the event, while the marks carry over from
    // earlier events. Fill calls are passed over because a circle's record holds its own fill
    // color. A non-empty result describes the first call that breaks a rule.
    std::string Apply(const std::vector<DrawCall>& calls, std::size_t from) {
        for (std::size_t i = from; i < calls.size(); ++i) {
            const DrawCall& c = calls[i];
            if (c.kind == DrawCall::Fill) continue;
            // For a circle b is zeroed whatever the call holds there, so that the mark equals the
            // model's {false, centre, {}}.
            Mark m{c.kind == DrawCall::Line, c.a, c.kind == DrawCall::Line ? c.b : OverlayPoint{}};
            if (c.kind == DrawCall::Circle && c.fill != c.color)
                return "circle outline " + std::to_string(c.color) + " filled " + std::to_string(c.fill);
            if (c.color == MarkColor) marks.insert(m);
            else if (c.color == OverlayBackColor) marks.erase(m);
            else return "drawn in color " + std::to_string(c.color);
        }
        return {};
    }
    MarkSet marks;
};

// Coordinates are compared exactly, so the model has to reach the same floats as the core; a value
// that is merely close counts as a difference.
bool SameCall(const DrawCall& a, const DrawCall& b) {
    return a.kind == b.kind && a.a == b.a && a.b == b.b && a.radius == b.radius &&
           a.color == b.color && a.fill == b.fill;
}

std::string Quote(const std::string& s) {
    std::string out = "\"";
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        if (c < 32) out += "\\x" + std::to_string(c);
        else out += static_cast<char>(c);
    }
    // Generated texts can run past 400 bytes and would swamp a report: a "1" with 400 zeros is
    // shown as 401 bytes and the start of its quoted form. The limit of 40 looks at the raw size,
    // not the escaped one.
    if (s.size() > 40) return "<" + std::to_string(s.size()) + " bytes: " + out.substr(0, 30) + "...\">";
    return out + "\"";
}

const char* FocusName(FakePlatform::Focus f) {
    switch (f) {
    case FakePlatform::Focus::None: return "none";
    case FakePlatform::Focus::Panel: return "panel";
    case FakePlatform::Focus::Text1: return "Text1";
    case FakePlatform::Focus::Combo1: return "Combo1";
    case FakePlatform::Focus::Button: return "button";
    case FakePlatform::Focus::Overlay: return "overlay";
    }
    return "?";
}

// One run: the core on the double and the model, fed the same events.
class Pair {
public:
    FakePlatform fp;
    Model model;
    MarkReplay replay;

    Pair() {
        fp.Start();
        model.Start();
    }

    // False when the event cannot happen now (the program has ended, or the
    // panel is minimised and only a restore reaches it).
    bool Possible(const Event& e) const {
        if (model.ended) return false;
        if (model.minimised) return e.kind == Event::Minimise || e.kind == Event::Restore;
        return true;
    }

    // Start-up itself, before any event.
    std::string Check() {
        return replay.Apply(fp.surface.calls, 0) + Compare(0);
    }

    // One fact of the mouse, compared on its own.
    std::string Mouse(Event::Kind kind, std::int16_t button, ScreenPoint at) {
        // What the surface records from this index on belongs to this event, just as model.drawn
        // holds the drawing of the latest event alone.
        const std::size_t before = fp.surface.calls.size();
        switch (kind) {
        case Event::MouseDown:
            fp.MouseDown(button, at);
            model.MouseDown(button, at);
            break;
        case Event::MouseUp:
            fp.MouseUp(button, at);
            model.MouseUp(button, at);
            break;
        case Event::MouseDblClick:
            fp.MouseDblClick(button, at);
            model.MouseDblClick(button, at);
            break;
        default:
            fp.MouseMove(button, at);
            model.MouseMove(button, at);
            break;
        }
        // The marks must be brought up to date before Compare reads them, hence a statement of its
        // own.
        const std::string why = replay.Apply(fp.surface.calls, before);
        return why + Compare(before);
    }

    std::string Apply(const Event& e) {
        if (e.kind == Event::Click || e.kind == Event::DoubleClick) {
            // A double click arrives as down, up, double-click, up. Each of these is compared by
            // itself, because each model call clears `drawn` and the first click's drawing would
            // otherwise be gone by the end.
            std::vector<Event::Kind> facts{Event::MouseDown, Event::MouseUp};
            if (e.kind == Event::DoubleClick) facts.insert(facts.end(), {Event::MouseDblClick, Event::MouseUp});
            for (Event::Kind f : facts)
                if (std::string why = Mouse(f, LeftButton, e.at); !why.empty()) return why;
            return {};
        }
        if (e.kind == Event::MouseDown || e.kind == Event::MouseUp || e.kind == Event::MouseDblClick ||
            e.kind == Event::MouseMove)
            return Mouse(e.kind, e.mouse, e.at);
        const std::size_t before = fp.surface.calls.size();
        std::string why;
        switch (e.kind) {
        case Event::Click:
        case Event::DoubleClick:
        case Event::MouseDown:
        case Event::MouseUp:
        case Event::MouseDblClick:
        case Event::MouseMove:
            break;  // the mouse's, above
        case Event::Key: {
            const std::int16_t code = fp.Key(e.code);
            if (code != 0 && code != e.code) why += "key code changed to " + std::to_string(code) + "; ";
            const bool passes = model.Key(e.code);
            // A code of 0 after the filter means cancelled, so a typed 0 looks the same either way
            // and is left out. The message says what the core did, not the model.
            if (e.code != 0 && passes != (code != 0))
                why += std::string("key ") + (passes ? "cancelled" : "passed") + "; ";
            break;
        }
        case Event::Paste:
            fp.Paste(e.text);
            model.Paste(e.text);
            break;
        case Event::Press: {
            // The order must follow enum Button, whose value is the index: Accumulate is 3 and so
            // presses Command4.
            fake::FakeButton* buttons[] = {&fp.Command1, &fp.Command2, &fp.Command3, &fp.Command4,
                                           &fp.Command5};
            fp.Press(*buttons[static_cast<int>(e.button)]);
            model.Press(e.button);
            break;
        }
        case Event::Unit:
            fp.SelectUnit(e.unit);
            model.SelectUnit(e.unit);
            break;
        case Event::Minimise:
        case Event::Restore: {
            // The user's own, as the desktop reports it: one that leaves the
            // state as it was raises no notification.
            const WindowState to = e.kind == Event::Minimise ? WindowState::Minimised : WindowState::Normal;
            // Has to be asked before SetState, which changes the state it looks at.
            const bool changes = fp.Form1.state != to;
            fp.Form1.SetState(to);
            // No model event runs here, so the previous event's drawing is emptied by hand;
            // otherwise Compare would expect those calls a second time.
            if (!changes) model.drawn.clear();
            else if (e.kind == Event::Minimise) model.Minimise();
            else model.Restore();
            break;
        }
        case Event::CloseOverlay:
            // The overlay is expected to refuse and nothing to change, so the model has no event
            // for this and Compare reports a field that moved all the same.
            if (!fp.program.Form2_QueryUnload()) why += "the overlay let itself be closed; ";
            model.drawn.clear();
            break;
        case Event::ClosePanel:
            fp.program.Form1_Unload();
            model.ClosePanel();
            break;
        case Event::FocusBox:
            fp.FocusText1();
            model.FocusBox();
            break;
        case Event::FocusAway:
            fp.focus = FakePlatform::Focus::Panel;
            model.FocusAway();
            break;
        }
        why += replay.Apply(fp.surface.calls, before);
        return why + Compare(before);
    }

private:
    // Gathers the differences instead of stopping at the first, so that one message shows how far
    // the two have drifted apart. An empty string means agreement.
    std::string Compare(std::size_t callsBefore) const {
        std::ostringstream out;
        const Measurement& s = fp.State();
        // Looks only at the first n points, since the core's vectors may be longer than their
        // counts. A count that is negative or too large gives an empty list instead of a read
        // outside the vector; the count itself is compared on its own.
        auto valid = [](const std::vector<ScreenPoint>& v, std::int32_t n) {
            if (n < 0 || static_cast<std::size_t>(n) > v.size()) return std::vector<ScreenPoint>{};
            return std::vector<ScreenPoint>(v.begin(), v.begin() + n);
        };
        auto field = [&](const char* name, const auto& core, const auto& want) {
            if (!(core == want)) out << name << ": core " << core << ", model " << want << "; ";
        };
        field("ScaleCount", s.ScaleCount, static_cast<std::int32_t>(model.scale.size()));
        field("RouteCount", s.RouteCount, static_cast<std::int32_t>(model.route.size()));
        if (valid(s.ScalePoints, s.ScaleCount) != model.scale) out << "scale points differ; ";
        if (valid(s.RoutePoints, s.RouteCount) != model.route) out << "route points differ; ";
        if (!(s.CursorPos == model.cursor)) out << "CursorPos differs; ";
        // NaN does not equal itself, so two NaNs are matched explicitly here; the check for a
        // finite total further down still reports them.
        if (!(s.Accumulated == model.accumulated) &&
            !(std::isnan(s.Accumulated) && std::isnan(model.accumulated)))
            out << "Accumulated: core " << s.Accumulated << ", model " << model.accumulated << "; ";
        field("Label2", fp.Label2.caption, model.label2);
        field("Label3", fp.Label3.caption, model.label3);
        field("Label5", fp.Label5.caption, model.label5);
        field("overlay Label1", fp.OverlayLabel1.caption, model.overlayCaption);
        field("overlay Label1 visible", fp.OverlayLabel1.visible, model.overlayLabelVisible);
        field("Label6 visible", fp.Label6.visible, model.label6Visible);
        field("Command4 enabled", fp.Command4.enabled, model.command4Enabled);
        field("Text1", fp.Text1.text, model.text1.text);
        field("Text1 SelStart", fp.Text1.selStart, model.text1.selStart);
        field("Text1 SelLength", fp.Text1.selLength, model.text1.selLength);
        field("Text1 BackColor", fp.Text1.back, model.text1Back);
        field("Combo1", fp.Combo1.index, model.unit);
        field("overlay visible", fp.Form2.visible, model.overlayVisible);
        field("ended", fp.desktop.ended || fp.Form2.closed, model.ended);
        if (fp.focus != model.focus)
            out << "focus: core " << FocusName(fp.focus) << ", model " << FocusName(model.focus) << "; ";

        const auto& calls = fp.surface.calls;
        const std::size_t n = calls.size() - callsBefore;
        bool same = n == model.drawn.size();
        // A different number of calls has already made `same` false, so the index cannot run past
        // model.drawn.
        for (std::size_t i = 0; same && i < n; ++i) same = SameCall(calls[callsBefore + i], model.drawn[i]);
        if (!same) out << "drawing: core made " << n << " calls, model " << model.drawn.size() << "; ";
        if (replay.marks != model.shown)
            out << "marks shown: core's surface " << replay.marks.size() << ", model " << model.shown.size() << "; ";

        // What must hold whatever happened before.
        if (s.RouteCount > 0 && s.ScaleCount != 2) out << "route without a whole scale; ";
        // Like its neighbours this rule looks at the core alone, so it also catches a mistake that
        // the model shares. A scale of length 0 would leave distances without a divisor.
        if (s.ScaleCount == 2 && s.ScalePoints[0] == s.ScalePoints[1]) out << "scale of length 0; ";
        if (fp.Command4.enabled != (s.RouteCount >= 2)) out << "Command4 out of step with the route; ";
        // The background color is in force only while something is erased; left behind, it would
        // fill the next marker wrongly.
        if (fp.surface.fill != MarkColor) out << "fill color left at " << fp.surface.fill << "; ";
        if (!std::isfinite(s.Accumulated) || s.Accumulated < 0) out << "Accumulated " << s.Accumulated << "; ";
        // Built once, as this runs after every event. A sign is not allowed, because neither the
        // typed value nor the banked total can be negative.
        static const std::regex readout("^[0-9]+(\\.[0-9])?$");
        if (!std::regex_match(fp.Label2.caption, readout)) out << "readout " << Quote(fp.Label2.caption) << "; ";
        return out.str();
    }
};

// The seed's stream of choices; mt19937_64 gives the same stream everywhere.
class Dice {
public:
    explicit Dice(std::uint64_t seed) : rng_(seed) {}
    // Gives 0 to n - 1, and n must not be 0. The standard distributions may turn the same engine
    // output into different numbers in another library, which % does not. Each call uses up one
    // value, so adding, dropping or moving a call changes the rest of a seed's sequence.
    std::uint64_t operator()(std::uint64_t n) { return rng_() % n; }
    bool Chance(int percent) { return (*this)(100) < static_cast<std::uint64_t>(percent); }

private:
    std::mt19937_64 rng_;
};

// Leading zeros are possible, so "007" can come out.
std::string DigitRun(Dice& dice, std::size_t length) {
    std::string s;
    for (std::size_t i = 0; i < length; ++i) s += static_cast<char>('0' + dice(10));
    return s;
}

std::string AnyText(Dice& dice) {
    // These sit on the edges of the number rule. strtod would read "1e5", "-3", "inf" and "0x1p3",
    // but the accepted form excludes them. A "1" with 400 zeros has the right form and overflows,
    // so it is refused, while "0." with 400 zeros and a "1" rounds to 0 and is accepted.
    static const std::string fixed[] = {
        "", ".", "..", "0", "000", "0.0", "5.", ".5", "12.5", "1.2.3", "1e5", "-3", "+3", " 5",
        "5 ", "inf", "nan", "0x1p3", "1,5", "１２", "٣", "😀1", "1😀", "スケール", "\t7", "0.", "00.000",
        "1e400", "1" + std::string(400, '0'), "0." + std::string(400, '0') + "1",
        std::string(310, '9') + ".5", "0." + std::string(320, '0') + "5",
        // Near the largest double, so that a distance or a banked sum overflows.
        // In kilometres a banked distance is multiplied by 1000 first.
        "1" + std::string(306, '0'), "8" + std::string(307, '0'), "17976931348623157" + std::string(292, '0'),
        "1" + std::string(304, '0'), "1" + std::string(305, '0'), "3" + std::string(305, '0')};
    switch (dice(4)) {
    case 0: return fixed[dice(std::size(fixed))];
    case 1: {  // a number of the accepted form, of any size
        // Usually 1 to 8 digits, but one time in ten up to 400, enough to overflow a double. The
        // dot may land at either end, which gives forms such as ".5" and "5.".
        std::string s = DigitRun(dice, 1 + dice(dice.Chance(10) ? 400 : 8));
        if (dice.Chance(60)) s.insert(dice(s.size() + 1), ".");
        return s;
    }
    case 2: {  // printable ASCII
        std::string s;
        for (auto n = dice(8); n > 0; --n) s += static_cast<char>(32 + dice(95));
        return s;
    }
    default: {  // digits and dots only, in any arrangement
        std::string s;
        // The digits are just 0, 1 and 2, so that texts of zeros, which count as not entered, and
        // texts with several dots come up often.
        for (auto n = dice(6); n > 0; --n) s += dice.Chance(30) ? '.' : static_cast<char>('0' + dice(3));
        return s;
    }
    }
}

// Leans towards pixels where the rules change: the previous one, existing points, their neighbours
// and the borders of the clickable area. A case that has nothing to offer, such as an empty route,
// breaks out to the uniform choice at the end.
ScreenPoint AnyPixel(Dice& dice, const Model& m, ScreenPoint last) {
    constexpr auto lo = std::numeric_limits<std::int32_t>::min();
    constexpr auto hi = std::numeric_limits<std::int32_t>::max();
    switch (dice(9)) {
    case 0: return last;
    case 1: if (!m.scale.empty()) return m.scale[dice(m.scale.size())]; break;
    case 2: if (!m.route.empty()) return m.route[dice(m.route.size())]; break;
    case 3: {  // a neighbour, wrapping round at the ends of the range
        auto step = [&](std::int32_t v) {
            // Moves by -1, 0 or +1 in unsigned arithmetic, which wraps where a signed sum would
            // overflow: 2147483647 with a draw of 2 becomes -2147483648.
            return static_cast<std::int32_t>(static_cast<std::uint32_t>(v) + static_cast<std::uint32_t>(dice(3)) - 1u);
        };
        return {step(last.x), step(last.y)};
    }
    case 4: if (dice.Chance(20)) {
                const std::int32_t edge[] = {lo, hi, 0, -1};
                return {edge[dice(4)], edge[dice(4)]};
            }
            break;
    case 5: {  // in or next to the overlay prompt's box, or on the overlay's edges
        // These follow from the model's ClickCounts: the prompt takes rows 292 to 404, and the
        // overlay accepts rows 132 to 1042 and columns 18 to 1902. Each border appears with the
        // pixel just outside it. The first five rows belong to the prompt and are paired mostly
        // with a column inside the overlay, so that the row alone decides.
        const std::int32_t rows[] = {291, 292, 300, 404, 405, 131, 132, 1042, 1043};
        const std::int32_t columns[] = {17, 18, 900, 1902, 1903};
        return dice.Chance(70) ? ScreenPoint{static_cast<std::int32_t>(18 + dice(1885)), rows[dice(5)]}
                               : ScreenPoint{columns[dice(std::size(columns))], rows[dice(std::size(rows))]};
    }
    default: break;
    }
    // Values in braces are evaluated from left to right, so x takes its draw before y with every
    // compiler. As function arguments their order would be open, and a seed could mean different
    // sequences.
    return {static_cast<std::int32_t>(dice(1920)), static_cast<std::int32_t>(dice(1080))};
}

std::int16_t AnyCode(Dice& dice) {
    // 46 is listed twice to make "." more frequent, since its rule depends on the text already in
    // the box.
    static const std::int16_t fixed[] = {8, 13, 46, 46, 0, 3, 22, 24, 32, 45, 44, 127, -1, -32768, 32767};
    switch (dice(4)) {
    case 0: return static_cast<std::int16_t>('0' + dice(10));
    case 1: return fixed[dice(std::size(fixed))];
    case 2: return static_cast<std::int16_t>(dice(128));
    // 0 to 65535 less 32768 covers the whole signed 16-bit range.
    default: return static_cast<std::int16_t>(static_cast<std::int32_t>(dice(65536)) - 32768);
    }
}

// Splits a roll of 0 to 999 into bands: below 300 is a click, 30 percent, and 620 to 879 is a
// button, 26 percent. A minimised panel gets only Restore or Minimise, the two events that
// Pair::Possible allows then. `last` is both read and updated, so that a later event can repeat
// this pixel or land beside it.
Event Draw(Dice& dice, const Model& m, ScreenPoint& last) {
    Event e{Event::Click};
    const auto roll = dice(1000);
    if (m.minimised) {
        // Minimising once more is drawn on purpose: it leaves the state as it was and exercises
        // the path without a notification.
        e.kind = roll < 800 ? Event::Restore : Event::Minimise;
    } else if (roll < 300) {
        e.kind = Event::Click;
    } else if (roll < 340) {
        const Event::Kind facts[] = {Event::MouseDown, Event::MouseUp, Event::MouseDblClick, Event::MouseMove};
        e.kind = facts[dice(std::size(facts))];
        const std::int16_t buttons[] = {LeftButton, LeftButton, RightButton, MiddleButton};
        e.mouse = e.kind == Event::MouseMove ? static_cast<std::int16_t>(dice(8)) : buttons[dice(std::size(buttons))];
    } else if (roll < 380) {
        e.kind = Event::DoubleClick;
    } else if (roll < 400) {
        e.kind = dice.Chance(60) ? Event::FocusBox : Event::FocusAway;
    } else if (roll < 560) {
        e.kind = Event::Key;
        e.code = AnyCode(dice);
    } else if (roll < 620) {
        e.kind = Event::Paste;
        e.text = AnyText(dice);
    } else if (roll < 880) {
        e.kind = Event::Press;
        // Exit is absent because it ends the run; it comes only from the last band, 5 rolls in
        // 1000 shared with ClosePanel, which keeps long sequences likely.
        const Button weighted[] = {Button::Back, Button::Back, Button::Back, Button::Clear,
                                   Button::Accumulate, Button::Accumulate, Button::Reset};
        e.button = weighted[dice(std::size(weighted))];
    } else if (roll < 920) {
        e.kind = Event::Unit;
        e.unit = static_cast<int>(dice(2));
    } else if (roll < 960) {
        e.kind = Event::Minimise;
    } else if (roll < 980) {
        e.kind = Event::Restore;
    } else if (roll < 995) {
        e.kind = Event::CloseOverlay;
    } else {
        e.kind = Event::Press;
        e.button = Button::Exit;
        if (dice.Chance(50)) e.kind = Event::ClosePanel;
    }
    // Only the mouse events use a pixel, so other events leave `last` alone and draw nothing for
    // it.
    if (e.kind == Event::Click || e.kind == Event::DoubleClick || e.kind == Event::MouseDown ||
        e.kind == Event::MouseUp || e.kind == Event::MouseDblClick || e.kind == Event::MouseMove) {
        e.at = AnyPixel(dice, m, last);
        last = e.at;
    }
    return e;
}

}  // namespace

std::string Describe(const Event& e) {
    auto at = [&] { return "(" + std::to_string(e.at.x) + ", " + std::to_string(e.at.y) + ")"; };
    // In the order of enum Button, which is the index below; a change there has to be made here
    // too.
    static const char* const buttons[] = {"Back", "Clear", "Exit", "Accumulate", "Reset"};
    switch (e.kind) {
    case Event::Click: return "Click" + at();
    case Event::DoubleClick: return "DoubleClick" + at();
    case Event::MouseDown: return "MouseDown(" + std::to_string(e.mouse) + ")" + at();
    case Event::MouseUp: return "MouseUp(" + std::to_string(e.mouse) + ")" + at();
    case Event::MouseDblClick: return "MouseDblClick(" + std::to_string(e.mouse) + ")" + at();
    case Event::MouseMove: return "MouseMove(" + std::to_string(e.mouse) + ")" + at();
    case Event::Key: return "Key(" + std::to_string(e.code) + ")";
    case Event::Paste: return "Paste(" + Quote(e.text) + ")";
    case Event::Press: return std::string("Press(") + buttons[static_cast<int>(e.button)] + ")";
    case Event::Unit: return "Unit(" + std::to_string(e.unit) + ")";
    case Event::Minimise: return "Minimise";
    case Event::Restore: return "Restore";
    case Event::CloseOverlay: return "CloseOverlay";
    case Event::ClosePanel: return "ClosePanel";
    case Event::FocusBox: return "FocusBox";
    case Event::FocusAway: return "FocusAway";
    }
    return "?";
}

// Numbers the events from 0, as failedAt does, so the number in a message can be looked up in the
// list.
std::string Describe(const std::vector<Event>& events) {
    std::string out;
    for (std::size_t i = 0; i < events.size(); ++i)
        out += "  " + std::to_string(i) + ": " + Describe(events[i]) + "\n";
    return out;
}

Outcome Replay(const std::vector<Event>& events) {
    Pair pair;
    Outcome out;
    if (std::string why = pair.Check(); !why.empty()) {
        out.failedAt = 0;
        out.why = "after start-up: " + why;
        return out;
    }
    for (std::size_t i = 0; i < events.size(); ++i) {
        // An event that cannot happen is skipped and stays out of the outcome. Shrink depends on
        // this: with a Restore removed, the clicks after it become impossible and drop out by
        // themselves.
        if (!pair.Possible(events[i])) continue;
        out.events.push_back(events[i]);
        if (std::string why = pair.Apply(events[i]); !why.empty()) {
            // Counts within the events applied, which can be less than i when some were skipped.
            out.failedAt = static_cast<int>(out.events.size()) - 1;
            out.why = why;
            return out;
        }
    }
    return out;
}

// Draws each event just before applying it, because the choice depends on the model's state at
// that moment. maxEvents must be at least 1, as dice(0) would divide by zero.
Outcome RunSeed(std::uint64_t seed, int maxEvents) {
    Dice dice(seed);
    Pair pair;
    Outcome out;
    if (std::string why = pair.Check(); !why.empty()) {
        out.failedAt = 0;
        out.why = "after start-up: " + why;
        return out;
    }
    ScreenPoint last{static_cast<std::int32_t>(dice(1920)), static_cast<std::int32_t>(dice(1080))};
    const auto length = 1 + dice(static_cast<std::uint64_t>(maxEvents));
    // Possible need not be asked: Draw keeps to the events a minimised panel can receive, and the
    // loop stops once the program has ended.
    for (std::uint64_t i = 0; i < length && !pair.model.ended; ++i) {
        out.events.push_back(Draw(dice, pair.model, last));
        if (std::string why = pair.Apply(out.events.back()); !why.empty()) {
            out.failedAt = static_cast<int>(i);
            out.why = why;
            return out;
        }
    }
    return out;
}

// Tries to drop one event at a time, from the end backwards, and starts over after each success.
// Every success makes the list shorter, so the search ends, at a list from which no single event
// can be removed without losing the failure. Any disagreement counts as a failure, even one with
// another message than the first.
std::vector<Event> Shrink(std::vector<Event> failing) {
    for (bool smaller = true; smaller;) {
        smaller = false;
        for (std::size_t i = failing.size(); i-- > 0;) {
            std::vector<Event> fewer = failing;
            fewer.erase(fewer.begin() + static_cast<std::ptrdiff_t>(i));
            const Outcome o = Replay(fewer);
            if (!o.ok()) {
                // Takes the events the replay applied, not `fewer`: they stop at the failure and
                // leave out what had become impossible, so one step can remove several events.
                failing = o.events;
                smaller = true;
                break;
            }
        }
    }
    return failing;
}

std::string Report(std::uint64_t seed, const Outcome& failure) {
    std::ostringstream out;
    out << "seed " << seed << ": core and model disagree after event " << failure.failedAt << ": "
        << failure.why << "\nshortest failing prefix (" << failure.events.size() << " events):\n"
        << Describe(failure.events);
    // The run stopped at its first disagreement, so failure.events is already the shortest failing
    // prefix and shrinking starts from there. The shrunk list is replayed once more for its own
    // message, which may differ from failure.why.
    const auto shrunk = Shrink(failure.events);
    out << "shrunk to " << shrunk.size() << " events (" << Replay(shrunk).why << "):\n"
        << Describe(shrunk);
    return out.str();
}

}  // namespace varnholt::reliability
