// A real panel window with its controls, bound to a recording of the core's
// handlers, for the tests of the panel's own behaviour.
#pragma once

#include "platform/win32/win.h"

#include <gtest/gtest.h>

#include "platform/win32/control_ids.h"
#include "platform/win32/desktop.h"
#include "platform/win32/forms.h"
#include "recording_events.h"

namespace varnholt::win32 {

class PanelFixture : public testing::Test {
protected:
    Fonts fonts;
    Win32Desktop desktop;
    Forms forms{GetModuleHandleW(nullptr), fonts, desktop};
    PanelWindow& panel = *forms.Form1;
    RecordingEvents events;
    varnholt::Panel& ui = forms.Platform().panel;
    HWND picture1 = GetDlgItem(panel.Handle(), IdPicture1);

    void SetUp() override {
        forms.Connect(events);
        ShowWindow(panel.Handle(), SW_SHOW);
    }
    HWND Item(int id) const { return GetDlgItem(picture1, id); }
};

}  // namespace varnholt::win32
