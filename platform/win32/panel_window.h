// The panel, Form1: a fixed blue strip, its controls inside the container
// Picture1 (forms.cpp makes them). The panel's own messages become calls of
// the core's handlers.
#pragma once

#include "panel/resize_filter.h"
#include "platform/win32/controls.h"
#include "platform/win32/message_handler.h"

namespace varnholt::win32 {

class PanelWindow final : public TopLevelWindow, private MessageHandler {
public:
    explicit PanelWindow(HINSTANCE instance);
    ~PanelWindow() override;

    // Events reach the core once it exists; before that they are dropped.
    void Connect(Events& events) { events_ = &events; }
    // The blue that the panel, its container and the transparent labels show.
    HBRUSH Background() const { return blue_; }
    // The control that keeps its own keys from TakeKey: the entry box.
    void LeaveKeysTo(HWND control) { keysOwner_ = control; }

    // For the message loop, before the dialog manager: a key pressed on the
    // panel outside the entry box goes to the core first; true when the core
    // took it, and the message goes no further.
    bool TakeKey(const MSG& msg);

private:
    LRESULT OnMessage(HWND, UINT, WPARAM, LPARAM) override;
    LRESULT OnPanelMessage(UINT, WPARAM, LPARAM);
    // Return and the like, from the dialog manager to the panel.
    bool OnCommand(int id, HWND sender);
    void ReportFacts();
    void BringToFront();

    Events* events_ = nullptr;
    HWND keysOwner_ = nullptr;
    HWND lastFocus_ = nullptr;
    ResizeFilter resize_;
    // Made once, for the window's life.
    HBRUSH blue_ = nullptr;
    HICON icon_ = nullptr;
    HICON smallIcon_ = nullptr;
};

}  // namespace varnholt::win32
