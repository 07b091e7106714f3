// The core's handlers, which a backend calls for the desktop's events.
#pragma once

#include <cstdint>

#include "platform/types.h"

namespace varnholt {

// Mouse buttons in a Button argument: one of them for a press or a release,
// any together for the buttons held down.
inline constexpr std::int16_t LeftButton = 1;
inline constexpr std::int16_t RightButton = 2;
inline constexpr std::int16_t MiddleButton = 4;

// Modifier bits of a Shift argument.
inline constexpr std::int16_t ShiftMask = 1;
inline constexpr std::int16_t CtrlMask = 2;
inline constexpr std::int16_t AltMask = 4;

// A KeyCode argument is a Windows virtual-key code, whatever the desktop:
// letters and digits are their capitals and digits, F1 to F12 run on from
// KeyF1. These are the ones the core acts on.
inline constexpr std::int16_t KeyReturn = 0x0D;
inline constexpr std::int16_t KeySpace = 0x20;
inline constexpr std::int16_t KeyLeft = 0x25;
inline constexpr std::int16_t KeyUp = 0x26;
inline constexpr std::int16_t KeyRight = 0x27;
inline constexpr std::int16_t KeyDown = 0x28;
inline constexpr std::int16_t KeyC = 'C';
inline constexpr std::int16_t KeyMenu = 0x5D;  // the application key, which opens a context menu
inline constexpr std::int16_t KeyF1 = 0x70;
inline constexpr std::int16_t KeyF2 = KeyF1 + 1;
inline constexpr std::int16_t KeyF10 = KeyF1 + 9;

// A KeyAscii argument is the character's code, as a Windows edit control
// is given it (a UTF-16 unit, signed); these two are control characters.
inline constexpr std::int16_t CharBackspace = 8;
inline constexpr std::int16_t CharReturn = 13;

class Events {
public:
    virtual ~Events() = default;

    // Panel: start-up, once, after both windows exist (hidden).
    virtual void Form1_Load() = 0;

    // The panel's resize notification. A backend reports the panel's window
    // facts (platform/window_facts.h) as they come, and calls this when the
    // core's ResizeFilter says they make one, which is only:
    // - when the panel is first shown;
    // - whenever its outer size changes, by the program or by the desktop,
    //   straight back from the call that changed it, while the panel is
    //   still hidden too: start-up's own width change runs it from inside
    //   Form1_Load, which shows the overlay before SetUpOverlay places it
    //   (held until the load returns, the overlay reaches the screen only
    //   at its final place);
    // - whenever its window state changes: minimised, restored (or
    //   maximised by outside means).
    // A move alone is no resize; neither is a show after the first.
    virtual void Form1_Resize() = 0;

    // The user closes the panel (title bar or system menu); never refused.
    virtual void Form1_Unload() = 0;

    // Overlay: the mouse as the desktop reports it over the overlay's window,
    // its prompt included; the core makes the clicks and double clicks of
    // it. A button pressed; a button released, wherever the pointer is, when
    // the window held the mouse since the press; and the second press of a
    // double click, which the desktop reports in place of that press. Button
    // is the one button, Shift the modifiers; at is the event's screen pixel,
    // which Desktop::GetCursorPos also answers while the event is handled.
    virtual void Form2_MouseDown(std::int16_t Button, std::int16_t Shift, ScreenPoint at) = 0;
    virtual void Form2_MouseUp(std::int16_t Button, std::int16_t Shift, ScreenPoint at) = 0;
    virtual void Form2_MouseDblClick(std::int16_t Button, std::int16_t Shift, ScreenPoint at) = 0;
    // Answers true to refuse a close that the overlay is asked for by itself.
    virtual bool Form2_QueryUnload() = 0;

    // Buttons: Back, Clear, Exit, Accumulate, Reset.
    virtual void Command1_Click() = 0;
    virtual void Command2_Click() = 0;
    virtual void Command3_Click() = 0;
    virtual void Command4_Click() = 0;
    virtual void Command5_Click() = 0;

    // The unit selector's selection, by the user or by the program.
    virtual void Combo1_Click() = 0;

    // The entry box: every keystroke that produces a character code, before
    // the box applies it (setting the code to 0 cancels it), and every gain
    // of the focus.
    virtual void Text1_KeyPress(std::int16_t& KeyAscii) = 0;
    virtual void Text1_GotFocus() = 0;

    // Beyond the design; a desktop that reports none of these still runs the
    // program as designed. Shift holds the modifier bits above.
    //
    // A key pressed while the overlay is the active window, by its key code
    // above, auto-repeats included: Repeat is true for the desktop's
    // auto-repeat of a key held down. The handler sets the code to 0 for a
    // key it took; the desktop then does nothing else with it.
    virtual void Form2_KeyDown(std::int16_t& /*KeyCode*/, std::int16_t /*Shift*/, bool /*Repeat*/) {}
    // A mouse button released over the readout or its unit.
    virtual void Label2_MouseUp(std::int16_t /*Button*/, std::int16_t /*Shift*/) {}
    virtual void Label3_MouseUp(std::int16_t /*Button*/, std::int16_t /*Shift*/) {}
    // A key pressed while the panel is the active window and the focus is on
    // any of its controls but the entry box (which keeps its own keys),
    // before the control handles it; as Form2_KeyDown.
    virtual void Form1_KeyDown(std::int16_t& /*KeyCode*/, std::int16_t /*Shift*/, bool /*Repeat*/) {}
    // The pointer moved over the overlay's window, at this screen pixel; Button
    // holds the buttons down, Shift the modifiers.
    virtual void Form2_MouseMove(std::int16_t /*Button*/, std::int16_t /*Shift*/, ScreenPoint /*at*/) {}
    // The pointer left the overlay's window (or the window went away under it).
    virtual void Form2_MouseLeave() {}
};

}  // namespace varnholt
