// The panel, Form1: a fixed blue strip with its controls inside the
// container Picture1. Messages become calls of the core's handlers.
#pragma once

#include <array>
#include <memory>

#include "platform/win32/controls.h"
#include "platform/win32/fonts.h"

namespace varnholt::win32 {

class PanelWindow final : public TopLevelWindow {
public:
    PanelWindow(HINSTANCE instance, const Fonts& fonts);
    ~PanelWindow() override;
    PanelWindow(const PanelWindow&) = delete;
    PanelWindow& operator=(const PanelWindow&) = delete;

    // Events reach the core once it exists; before that they are dropped.
    void Attach(Events& events);
    varnholt::Panel Controls();

private:
    static LRESULT CALLBACK PanelProc(HWND, UINT, WPARAM, LPARAM);
    static LRESULT CALLBACK ContainerProc(HWND, UINT, WPARAM, LPARAM);
    static LRESULT CALLBACK EntryProc(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);
    LRESULT OnMessage(UINT, WPARAM, LPARAM);
    // Commands and colors come from the container, and Return and the like
    // from the dialog manager to the panel: both end here.
    bool OnCommand(int id, int code, HWND sender);
    LRESULT OnEntryMessage(HWND, UINT, WPARAM, LPARAM);
    HBRUSH OnColor(HWND control, HDC dc, bool edit);
    void CreateControls(HINSTANCE instance);

    const Fonts& fonts_;
    Events* events_ = nullptr;
    HWND container_ = nullptr;
    HWND lastFocus_ = nullptr;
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
