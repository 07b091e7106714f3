// A reference model of the whole program, written from its rules alone: it
// calls nothing of the core and keeps its own state, texts and drawing. The
// random sequences compare the core, driven through the test double, with it.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "double/fake_platform.h"
#include "double/edit_box.h"

namespace varnholt::reliability {

using fake::ApplyKey;
using fake::DrawCall;
using fake::EditState;
using fake::ToUtf16;
using Focus = fake::FakePlatform::Focus;

// A mark as the overlay shows it: a marker at a centre, or a segment from a to b.
struct Mark {
    bool segment = false;
    OverlayPoint a{}, b{};
    friend bool operator<(const Mark& l, const Mark& r) {
        return std::tie(l.segment, l.a.x, l.a.y, l.b.x, l.b.y) <
               std::tie(r.segment, r.a.x, r.a.y, r.b.x, r.b.y);
    }
    friend bool operator==(const Mark&, const Mark&) = default;
};
using MarkSet = std::set<Mark>;

enum class Button { Back, Clear, Exit, Accumulate, Reset };

class Model {
public:
    // What a test can see, named as the program names it.
    std::vector<ScreenPoint> scale, route;  // the valid points only
    ScreenPoint cursor{};
    double accumulated = 0.0;
    int unit = -1;
    std::string label2 = "0", label3 = "ｍ", label5;
    std::string overlayCaption;
    bool overlayLabelVisible = true;
    bool label6Visible = false;
    bool command4Enabled = false;
    EditState text1;
    Color text1Back = SystemWindowColor;
    Focus focus = Focus::None;
    bool minimised = false;
    bool overlayVisible = false;
    bool ended = false;
    MarkSet shown;                // marks the overlay shows whole
    std::vector<DrawCall> drawn;  // drawing of the latest event, in order

    Model();

    // Each call is one event; the drawing it causes replaces `drawn`.
    void Start();
    // The overlay's mouse, as the desktop reports it.
    void MouseDown(std::int16_t button, ScreenPoint p);
    void MouseUp(std::int16_t button, ScreenPoint p);
    void MouseDblClick(std::int16_t button, ScreenPoint p);
    void MouseMove(std::int16_t buttons, ScreenPoint p);
    bool Key(std::int16_t code);  // true when the box takes the key
    void Paste(const std::string& utf8);
    void Press(Button b);
    void SelectUnit(int index);
    void Minimise();
    void Restore();
    void ClosePanel();
    void FocusBox();   // Tab or a click into the entry box
    void FocusAway();  // Tab on to another control

private:
    float overlayLeft_ = 0, overlayTop_ = 0;
    Color fill_ = MarkColor;
    bool pressed_ = false;  // the primary button, pressed where a click counts

    bool ClickCounts(ScreenPoint p) const;
    void Click(ScreenPoint p);

    void BeginEvent() { drawn.clear(); }
    void FocusText1();
    void ShowDistance();
    void RefuseForScale();
    OverlayPoint Map(ScreenPoint p) const;
    void Fill(Color c);
    void Marker(ScreenPoint p, Color c);
    void Segment(ScreenPoint a, ScreenPoint b, Color c);
    void EraseMarker(ScreenPoint p);
    void AllMarks(Color c);
    void RemoveLast(bool repaint);
    void RemoveLastScale();
};

// Rules the model holds in its own code, exposed for the exhaustive tests.
bool ModelScaleEntered(const std::string& text);
bool ModelKeyPasses(std::int16_t code, bool textHasDot);
bool ModelParse(const std::string& text, double& value);
std::string ModelStandardText(double value);
std::string ModelReadout(double value);

}  // namespace varnholt::reliability
