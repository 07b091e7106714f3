// The core's handlers as a test sees them: each call counted, and the key
// handler's answer chosen by the test.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/events.h"

namespace varnholt::win32 {

class RecordingEvents final : public Events {
public:
    std::map<std::string, int> calls;
    std::vector<std::int16_t> keys;
    std::function<std::int16_t(std::int16_t)> keyRule = [](std::int16_t c) { return c; };
    bool refuseOverlayClose = true;

    int operator[](const std::string& name) const {
        auto it = calls.find(name);
        return it == calls.end() ? 0 : it->second;
    }

    void Form1_Load() override { ++calls["Form1_Load"]; }
    void Form1_Resize() override { ++calls["Form1_Resize"]; }
    void Form1_Unload() override { ++calls["Form1_Unload"]; }
    void Form2_Click() override { ++calls["Form2_Click"]; }
    void Form2_DblClick() override { ++calls["Form2_DblClick"]; }
    bool Form2_QueryUnload() override {
        ++calls["Form2_QueryUnload"];
        return refuseOverlayClose;
    }
    void Command1_Click() override { ++calls["Command1_Click"]; }
    void Command2_Click() override { ++calls["Command2_Click"]; }
    void Command3_Click() override { ++calls["Command3_Click"]; }
    void Command4_Click() override { ++calls["Command4_Click"]; }
    void Command5_Click() override { ++calls["Command5_Click"]; }
    void Combo1_Click() override { ++calls["Combo1_Click"]; }
    void Text1_KeyPress(std::int16_t& KeyAscii) override {
        keys.push_back(KeyAscii);
        KeyAscii = keyRule(KeyAscii);
    }
    void Text1_GotFocus() override { ++calls["Text1_GotFocus"]; }

    // The overlay's keys as code and modifiers; taken (set to 0) on request.
    std::vector<std::pair<std::int16_t, std::int16_t>> overlayKeys;
    bool takeOverlayKeys = false;
    void Form2_KeyDown(std::int16_t& KeyCode, std::int16_t Shift) override {
        overlayKeys.emplace_back(KeyCode, Shift);
        if (takeOverlayKeys) KeyCode = 0;
    }
    std::vector<std::int16_t> label2Buttons, label3Buttons;
    void Label2_MouseUp(std::int16_t Button, std::int16_t) override { label2Buttons.push_back(Button); }
    void Label3_MouseUp(std::int16_t Button, std::int16_t) override { label3Buttons.push_back(Button); }
};

}  // namespace varnholt::win32
