// The core's handlers as a test sees them: each call counted, what a test
// wants done on a call run after it, and the key handler's answer chosen by
// the test.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <tuple>
#include <vector>

#include "platform/win32/win.h"

#include <oleacc.h>

namespace varnholt::win32 {

class RecordingEvents final : public Events {
public:
    std::map<std::string, int> calls;
    std::map<std::string, std::function<void()>> then;
    std::vector<std::int16_t> keys;
    std::function<std::int16_t(std::int16_t)> keyRule = [](std::int16_t c) { return c; };
    bool refuseOverlayClose = true;

    int operator[](const std::string& name) const {
        auto it = calls.find(name);
        return it == calls.end() ? 0 : it->second;
    }

    void Form1_Load() override { Count("Form1_Load"); }
    void Form1_Resize() override { Count("Form1_Resize"); }
    void Form1_Unload() override { Count("Form1_Unload"); }
    // The overlay's mouse: which event, its button and its screen point.
    struct Mouse {
        std::string event;
        std::int16_t button;
        ScreenPoint at;
        friend bool operator==(const Mouse&, const Mouse&) = default;
    };
    std::vector<Mouse> mouse;
    void Form2_MouseDown(std::int16_t Button, std::int16_t, ScreenPoint at) override {
        mouse.push_back({"down", Button, at});
    }
    void Form2_MouseUp(std::int16_t Button, std::int16_t, ScreenPoint at) override { mouse.push_back({"up", Button, at}); }
    void Form2_MouseDblClick(std::int16_t Button, std::int16_t, ScreenPoint at) override {
        mouse.push_back({"double", Button, at});
    }
    bool Form2_QueryUnload() override {
        Count("Form2_QueryUnload");
        return refuseOverlayClose;
    }
    void Command1_Click() override { Count("Command1_Click"); }
    void Command2_Click() override { Count("Command2_Click"); }
    void Command3_Click() override { Count("Command3_Click"); }
    void Command4_Click() override { Count("Command4_Click"); }
    void Command5_Click() override { Count("Command5_Click"); }
    void Combo1_Click() override { Count("Combo1_Click"); }
    void Text1_KeyPress(std::int16_t& KeyAscii) override {
        keys.push_back(KeyAscii);
        KeyAscii = keyRule(KeyAscii);
    }
    void Text1_GotFocus() override { Count("Text1_GotFocus"); }

    // The overlay's keys as code and modifiers; taken (set to 0) on request.
    std::vector<std::pair<std::int16_t, std::int16_t>> overlayKeys;
    bool takeOverlayKeys = false;
    std::vector<bool> overlayRepeats;
    void Form2_KeyDown(std::int16_t& KeyCode, std::int16_t Shift, bool Repeat) override {
        overlayKeys.emplace_back(KeyCode, Shift);
        overlayRepeats.push_back(Repeat);
        if (takeOverlayKeys) KeyCode = 0;
    }
    // The panel's keys as code, modifiers and repeat; taken on request.
    std::vector<std::tuple<std::int16_t, std::int16_t, bool>> panelKeys;
    bool takePanelKeys = false;
    void Form1_KeyDown(std::int16_t& KeyCode, std::int16_t Shift, bool Repeat) override {
        panelKeys.emplace_back(KeyCode, Shift, Repeat);
        if (takePanelKeys) KeyCode = 0;
    }
    // The overlay's pointer moves: buttons held and screen point.
    std::vector<std::pair<std::int16_t, ScreenPoint>> moves;
    void Form2_MouseMove(std::int16_t Button, std::int16_t, ScreenPoint at) override { moves.emplace_back(Button, at); }
    std::vector<std::int16_t> label2Buttons, label3Buttons;
    void Label2_MouseUp(std::int16_t Button, std::int16_t) override { label2Buttons.push_back(Button); }
    void Label3_MouseUp(std::int16_t Button, std::int16_t) override { label3Buttons.push_back(Button); }
    void Label5_Click() override { Count("Label5_Click"); }

private:
    void Count(const std::string& name) {
        ++calls[name];
        if (auto it = then.find(name); it != then.end()) it->second();
    }
};

}  // namespace varnholt::win32

namespace varnholt::win32 {

// What a screen reader reads as the window's name.
inline std::wstring AccessibleName(HWND hwnd) {
    IAccessible* acc = nullptr;
    if (AccessibleObjectFromWindow(hwnd, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                   reinterpret_cast<void**>(&acc)) != S_OK)
        return L"(no accessible object)";
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    std::wstring text = acc->get_accName(self, &name) == S_OK && name ? name : L"";
    SysFreeString(name);
    acc->Release();
    return text;
}

// Whether the system keeps accessible names given to windows.
inline bool AnnotationsKept() {
    HWND probe = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    const bool kept = AnnotateName(probe, "probe");
    DestroyWindow(probe);
    return kept;
}

}  // namespace varnholt::win32
