// Builds both windows with their controls as designed, hidden, and hands
// the core the references it works through.
#pragma once

#include <memory>

#include "platform/platform.h"
#include "platform/qt/controls.h"
#include "platform/qt/desktop.h"
#include "platform/qt/loupe_window.h"
#include "platform/qt/overlay_window.h"
#include "platform/qt/panel_window.h"

namespace varnholt::qt {

class Forms {
public:
    explicit Forms(Desktop& desktop);
    Forms(const Forms&) = delete;
    Forms& operator=(const Forms&) = delete;

    // Events reach the core from here on.
    void Connect(Events& events);
    varnholt::Platform& Platform() { return *platform_; }
    // While start-up shows and places the windows: both held, and released
    // panel last, since the desktop activates the window it maps last.
    void HoldShowing();
    void ReleaseShowing();

    // Made after the overlay; declared first so that it goes last, when no
    // event can reach it any more.
    std::unique_ptr<LoupeWindow> loupe;
    // The widgets, owned by their windows.
    std::unique_ptr<PanelWindow> Form1;
    ContainerControl* Picture1;
    LabelControl *Label1, *Label2, *Label3, *Label4, *Label5, *Label6;
    EntryBoxControl* Text1;
    DropDownControl* Combo1;
    ButtonControl *Command1, *Command2, *Command3, *Command4, *Command5;
    std::unique_ptr<OverlayWindow> Form2;
    LabelControl* OverlayLabel1;

private:
    std::unique_ptr<varnholt::Platform> platform_;
};

}  // namespace varnholt::qt
