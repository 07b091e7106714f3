// The program: the measurement and the handlers a backend calls, by the
// desktop's names for its events; program.cpp maps each to its role.
#pragma once

#include "core.h"
#include "platform/events.h"

namespace varnholt {

class Program final : public Events {
public:
    explicit Program(Platform& ui) : core_{state_, ui} {}

    // Read by tests only: the program itself reaches the state through core_.
    const Measurement& State() const { return state_; }
    // The core as the handlers reach it, for the steps no event reaches yet.
    Core& CoreOf() { return core_; }

    void Form1_Load() override;
    void Form1_Resize() override;
    void Form1_Unload() override;
    void Form2_Click() override;
    void Form2_DblClick() override;
    bool Form2_QueryUnload() override;
    void Command1_Click() override;
    void Command2_Click() override;
    void Command3_Click() override;
    void Command4_Click() override;
    void Command5_Click() override;
    void Combo1_Click() override;
    void Text1_KeyPress(std::int16_t& KeyAscii) override;
    void Text1_GotFocus() override;
    void Form2_KeyDown(std::int16_t& KeyCode, std::int16_t Shift, bool Repeat) override;
    void Label2_MouseUp(std::int16_t Button, std::int16_t Shift) override;
    void Label3_MouseUp(std::int16_t Button, std::int16_t Shift) override;
    void Form1_KeyDown(std::int16_t& KeyCode, std::int16_t Shift, bool Repeat) override;

private:
    Measurement state_;
    Core core_;
};

}  // namespace varnholt
