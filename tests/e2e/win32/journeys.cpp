// The journeys of tests/e2e/journeys.txt, the table both desktops run, done
// on the Win32 program: each journey one scenario of its name.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "journeys_table.h"
#include "registry.h"
#include "steps.h"

namespace e2e {
namespace {

// One line of the table, split up: Act does the action with its argument, then Await is called for
// each of the waits. The line number is kept only so that Run can name it when the step fails.
struct Step {
    int line = 0;
    std::string action;
    std::wstring argument;
    // A list of pairs, not a map, so waits keep the order they were written in and one key may
    // come twice, as two marks on one step do.
    std::vector<std::pair<std::string, std::wstring>> waits;
};

struct Journey {
    std::wstring name;
    std::vector<Step> steps;
};

// "" stands for the empty text, which a table of words cannot write.
std::wstring Unquote(std::string_view word) { return word == "\"\"" ? std::wstring() : Wide(word); }

// Splits at blanks, so "click 200,320 readout=0" gives three words. The views point into the text
// passed in and hold no copy. A carriage return counts as a blank, so a table with CRLF line ends
// reads the same.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r') ++j;
        // Blanks at the end of the line leave j equal to i, and no empty word is stored. Parse
        // relies on this when it looks at a word's first character.
        if (j > i) words.push_back(line.substr(i, j - i));
        i = j;
    }
    return words;
}

bool Known(const std::string& word, std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (word == n) return true;
    return false;
}

// A mistake in the table stops the driver before any scenario runs.
[[noreturn]] void Malformed(int line, const std::string& what) {
    // Parse runs while the program's statics are being set up, where no handler could catch an
    // exception, so the message is printed and the process aborted.
    fprintf(stderr, "journeys.txt line %d: %s\n", line, what.c_str());
    std::abort();
}

// Checks the form of each line and the names of actions and waits, but not their values: a bad
// point or button name is found only when its step runs. A new action or wait needs its name in
// the list here and a branch in Act or Await, since both pass over a name they have no branch for.
std::vector<Journey> Parse(std::string_view text) {
    std::vector<Journey> journeys;
    int number = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        // A last line without a newline gives npos: the line is then all that is left, and the
        // emptied text ends the loop.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // Counted before blank lines and comments are skipped, so that the number matches the
        // table as an editor shows it.
        ++number;
        const auto words = Words(line);
        if (words.empty() || words[0][0] == '#') continue;
        if (words[0] == "journey") {
            if (words.size() != 2) Malformed(number, "a journey takes one name");
            journeys.push_back({Wide(words[1]), {}});
            continue;
        }
        if (journeys.empty()) Malformed(number, "a step before the first journey");
        Step step;
        step.line = number;
        step.action = std::string(words[0]);
        if (!Known(step.action, {"type", "click", "press", "unit", "minimise", "restore", "start_again", "close",
                                 "expect"}))
            Malformed(number, "no action " + step.action);
        // A flag, because an argument written as "" is stored empty and could not be told from
        // none.
        bool argument = false;
        for (size_t i = 1; i < words.size(); ++i) {
            // The first equals sign parts key from value, and later ones stay in the value. A word
            // without one is the step's argument.
            const size_t eq = words[i].find('=');
            if (eq == std::string_view::npos) {
                if (argument) Malformed(number, "one argument at most");
                step.argument = Unquote(words[i]);
                argument = true;
                continue;
            }
            std::string key(words[i].substr(0, eq));
            if (!Known(key, {"readout", "unit", "text1", "combo", "prompt", "overlay", "mark", "none", "segment", "red",
                             "clear", "bare", "accumulate", "banked", "entry", "focus", "active", "program"}))
                Malformed(number, "no wait " + key);
            step.waits.emplace_back(std::move(key), Unquote(words[i].substr(eq + 1)));
        }
        journeys.back().steps.push_back(std::move(step));
    }
    return journeys;
}

POINT PointOf(const std::wstring& xy) {
    long x = 0, y = 0;
    if (swscanf(xy.c_str(), L"%ld,%ld", &x, &y) != 2) throw Failure(L"no point: " + Quote(xy));
    return {x, y};
}

int ButtonId(const std::wstring& name) {
    static const std::map<std::wstring, int> ids = {{L"Command1", IdCommand1}, {L"Command2", IdCommand2},
                                                    {L"Command3", IdCommand3}, {L"Command4", IdCommand4},
                                                    {L"Command5", IdCommand5}};
    const auto id = ids.find(name);
    if (id == ids.end()) throw Failure(L"no button " + Quote(name));
    return id->second;
}

const wchar_t* PromptText(const std::wstring& which) {
    if (which == L"scale") return ScalePrompt;
    if (which == L"point") return PointPrompt;
    if (which == L"entry") return EntryPrompt;
    throw Failure(L"no prompt " + Quote(which));
}

bool OnOff(const std::wstring& v, const wchar_t* on, const wchar_t* off) {
    if (v == on) return true;
    if (v == off) return false;
    throw Failure(L"neither " + std::wstring(on) + L" nor " + off + L": " + Quote(v));
}

void Act(Program& p, const Step& s) {
    if (s.action == "type") {
        // The box is emptied first, so the argument replaces the old text. With "" as the argument
        // the step only clears it.
        const std::wstring now = p.Text(IdText1);
        if (!now.empty()) p.Backspaces(int(now.size()), L"");
        if (!s.argument.empty()) p.Type(s.argument, s.argument);
    } else if (s.action == "click") {
        p.Click(p.OnOverlay(PointOf(s.argument).x, PointOf(s.argument).y));
    } else if (s.action == "press") {
        p.Press(ButtonId(s.argument));
    } else if (s.action == "unit") {
        SelectUnit(p, std::stoi(s.argument));
    } else if (s.action == "minimise") {
        p.Minimise();
        WaitUntil([&] { return !IsWindowVisible(p.Overlay()); }, L"the overlay hidden");
    } else if (s.action == "restore") {
        p.Restore();
        WaitUntil([&] { return IsWindowVisible(p.Overlay()); }, L"the overlay shown");
    } else if (s.action == "start_again") {
        StartAgain(p);
    } else if (s.action == "close") {
        // Posted, so the step goes on without waiting for the program to handle it; program=ended
        // is the wait for its end.
        PostMessageW(p.Panel(), WM_CLOSE, 0, 0);
    }
}

void Await(Program& p, const std::string& key, const std::wstring& v) {
    // Called only in the branches whose value is a point, since PointOf throws on other values
    // such as "on".
    auto at = [&] {
        const POINT q = PointOf(v);
        return p.OnOverlay(q.x, q.y);
    };
    if (key == "readout") p.ExpectText(IdLabel2, v);
    else if (key == "unit") p.ExpectText(IdLabel3, v);
    else if (key == "text1") p.ExpectText(IdText1, v);
    else if (key == "combo") p.ExpectText(IdCombo1, v);
    else if (key == "prompt") p.ExpectText(IdLabel5, PromptText(v));
    else if (key == "overlay") {
        if (v == L"none") p.ExpectOverlayPrompt(L"", false);
        else if (v == L"entry-hidden") p.ExpectOverlayPrompt(EntryPrompt, false);
        else p.ExpectOverlayPrompt(PromptText(v), true);
    } else if (key == "mark") p.ExpectMarker(at());
    else if (key == "none") p.ExpectNoMark(at());
    else if (key == "segment") p.ExpectSegmentThrough(at());
    else if (key == "red") p.ExpectPixel(at(), Red);
    else if (key == "clear") p.ExpectPixel(at(), OverlayBack);
    else if (key == "bare") {
        // The point is worked out once, so each look at the screen is at the same pixel. The wait
        // ends when that pixel has neither of the overlay's two colours tested here.
        const POINT q = at();
        WaitUntil([&] { const COLORREF c = Grab(q, 0).At(q.x, q.y); return c != Red && c != OverlayBack; },
                  L"the overlay's pixels gone from " + Str(q), [&] { return Hex(Grab(q, 0).At(q.x, q.y)); });
    } else if (key == "accumulate") p.ExpectEnabled(IdCommand4, OnOff(v, L"on", L"off"));
    else if (key == "banked") {
        const bool shown = OnOff(v, L"shown", L"hidden");
        p.ExpectVisible(IdLabel6, shown);
        if (shown) p.ExpectText(IdLabel6, L"積算");
    } else if (key == "entry") p.ExpectEntryBoxColor(OnOff(v, L"red", L"normal") ? Red : GetSysColor(COLOR_WINDOW));
    else if (key == "focus") {
        if (v != L"entry") throw Failure(L"no focus " + Quote(v));
        WaitUntil([&] { return p.Focus() == p.Control(IdText1); }, L"the focus in Text1");
    } else if (key == "active") {
        if (v != L"overlay") throw Failure(L"no active window " + Quote(v));
        WaitUntil([&] { return GetForegroundWindow() == p.Overlay() && p.Focus() == p.Overlay(); },
                  L"the overlay active with the keyboard focus");
    } else if (key == "program") {
        if (v != L"ended") throw Failure(L"no program state " + Quote(v));
        p.ExpectEnds();
    }
}

// A step's waits are done before the next action starts. The first Failure ends the journey and is
// thrown on with the journey's name and the table's line in front.
void Run(Program& p, const Journey& j) {
    for (const Step& s : j.steps) {
        try {
            Act(p, s);
            for (const auto& [key, value] : s.waits) Await(p, key, value);
        } catch (const Failure& f) {
            throw Failure(L"journey " + j.name + L", line " + std::to_wstring(s.line) + L": " + Wide(f.what()));
        }
    }
}

const bool registered = [] {
    for (auto& j : Parse(JourneysTable)) {
        // The registered function runs after this loop's journeys are gone, so it shares ownership
        // of its own. Copies of the function share that one journey.
        auto journey = std::make_shared<const Journey>(std::move(j));
        Register(journey->name, [journey](Program& p) { Run(p, *journey); });
    }
    return true;
}();

}  // namespace
}  // namespace e2e
