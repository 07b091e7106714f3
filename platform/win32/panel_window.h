// The panel, Form1: a fixed blue strip with its controls inside the
// container Picture1. Messages of the panel, the container and the entry
// box become calls of the core's handlers.
#pragma once

#include <array>
#include <memory>

#include "panel/resize_filter.h"
#include "platform/win32/controls.h"
#include "platform/win32/fonts.h"
#include "platform/win32/message_handler.h"

namespace varnholt::win32 {

class PanelWindow final : public TopLevelWindow, private MessageHandler {
public:
    PanelWindow(HINSTANCE instance, const Fonts& fonts);
    ~PanelWindow() override;

    // Events reach the core once it exists; before that they are dropped.
    void Connect(Events& events);
    varnholt::Panel Controls();

    // For the message loop, before the dialog manager: a key pressed on the
    // panel outside the entry box goes to the core first; true when the core
    // took it, and the message goes no further.
    bool TakeKey(const MSG& msg);

private:
    LRESULT OnMessage(HWND, UINT, WPARAM, LPARAM) override;
    LRESULT OnPanelMessage(UINT, WPARAM, LPARAM);
    LRESULT OnEntryMessage(HWND, UINT, WPARAM, LPARAM);
    // Commands and colors come from the container, and Return and the like
    // from the dialog manager to the panel: both end here.
    bool OnCommand(int id, int code, HWND sender);
    HBRUSH OnColor(HWND control, HDC dc, bool edit);
    void ReportFacts();
    void BringToFront();
    void CreateControls(HINSTANCE instance);

    const Fonts& fonts_;
    Events* events_ = nullptr;
    HWND container_ = nullptr;
    HWND lastFocus_ = nullptr;
    ResizeFilter resize_;
    // Made once, for the window's life.
    HBRUSH blue_ = nullptr;
    HBRUSH mark_ = nullptr;
    HICON icon_ = nullptr;
    HICON smallIcon_ = nullptr;

    std::unique_ptr<Win32Container> picture1_;
    std::array<std::unique_ptr<Win32Label>, 6> labels_;
    std::unique_ptr<Win32EntryBox> text1_;
    std::unique_ptr<Win32DropDown> combo1_;
    std::array<std::unique_ptr<Win32Button>, 5> commands_;
};

}  // namespace varnholt::win32
