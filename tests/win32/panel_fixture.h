// A real panel window with its controls, bound to a recording of the core's
// handlers, for the tests of the panel's own behaviour.
#pragma once

#include "platform/win32/win.h"

#include <gtest/gtest.h>

#include "platform/win32/control_ids.h"
#include "platform/win32/panel_window.h"
#include "recording_events.h"

namespace varnholt::win32 {

class PanelFixture : public testing::Test {
protected:
    Fonts fonts;
    PanelWindow panel{GetModuleHandleW(nullptr), fonts};
    RecordingEvents events;
    varnholt::Panel ui = panel.Controls();
    HWND picture1 = GetDlgItem(panel.Handle(), IdPicture1);

    void SetUp() override {
        panel.Connect(events);
        ShowWindow(panel.Handle(), SW_SHOW);
    }
    HWND Item(int id) const { return GetDlgItem(picture1, id); }
};

}  // namespace varnholt::win32
