// A static control whose caption keeps to its box: wider than the box, it is
// drawn smaller, then cut at the left behind "…", as FitCaption chooses.
// WM_GETTEXT keeps the whole caption, for screen readers and test drivers.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/win32/win.h"

namespace varnholt::win32 {

// What a label that fits its captions keeps: the smaller sizes of its face
// and its tooltip, the one the program sets or the whole caption while it
// is shown cut. The captions that fit, the static paints as ever.
class FittedLabel {
public:
    explicit FittedLabel(HWND label);
    ~FittedLabel();
    FittedLabel(const FittedLabel&) = delete;
    FittedLabel& operator=(const FittedLabel&) = delete;

    // The label's messages that fitting changes; none for the others.
    std::optional<LRESULT> OnMessage(HWND label, UINT msg, WPARAM wp, LPARAM lp);
    // The program's tooltip; empty for none.
    void SetToolTip(std::string_view utf8);

private:
    void UpdateTip();
    void MakeTip();
    void ForgetSizes();

    HWND label_;
    HWND tip_ = nullptr;          // the tooltip control, once the label has had a tip
    std::wstring given_;          // the program's tooltip
    std::wstring shownTip_;       // what the tooltip control holds
    std::map<int, HFONT> sizes_;  // the label's face at smaller pixel sizes

    friend struct FittedLayout;
};

}  // namespace varnholt::win32
