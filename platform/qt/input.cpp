/*
 * Turns the buttons, modifiers, keys and positions of Qt's input events into the integers and
 * points that the core's handlers take. VirtualKey and CharacterCode read the same key event
 * separately: one names the key, the other the character typed, so the left arrow has the first
 * and not the second. Both answer nullopt, not 0, when there is no code, and OverlayKeys then lets
 * the event pass on. Nothing is remembered between calls.
 */
#include "platform/qt/input.h"

#include <QPoint>
#include <QString>

#include "platform/events.h"
#include "platform/qt/desktop.h"

namespace varnholt::qt {

std::int16_t ButtonBits(Qt::MouseButtons buttons) {
    return static_cast<std::int16_t>((buttons.testFlag(Qt::LeftButton) ? LeftButton : 0) |
                                     (buttons.testFlag(Qt::RightButton) ? RightButton : 0) |
                                     (buttons.testFlag(Qt::MiddleButton) ? MiddleButton : 0));
}

std::int16_t ModifierBits(Qt::KeyboardModifiers m) {
    return static_cast<std::int16_t>((m.testFlag(Qt::ShiftModifier) ? ShiftMask : 0) |
                                     (m.testFlag(Qt::ControlModifier) ? CtrlMask : 0) |
                                     (m.testFlag(Qt::AltModifier) ? AltMask : 0));
}

// The codes the core acts on by their names; the rest as Windows numbers
// them, so that every key reaches the core as it would there.
std::optional<std::int16_t> VirtualKey(const QKeyEvent& event) {
    const int key = event.key();
    // Qt gives a letter key the same code with or without Shift, so "a" and "A" both come out as
    // 65.
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return static_cast<std::int16_t>('A' + (key - Qt::Key_A));
    // Digits on the keypad are kept out, since Windows numbers those keys apart from the top row.
    if (key >= Qt::Key_0 && key <= Qt::Key_9 && !event.modifiers().testFlag(Qt::KeypadModifier))
        return static_cast<std::int16_t>('0' + (key - Qt::Key_0));
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return static_cast<std::int16_t>(KeyF1 + (key - Qt::Key_F1));
    switch (key) {
    case Qt::Key_Backspace: return 0x08;  // VK_BACK
    case Qt::Key_Tab: return 0x09;        // VK_TAB
    case Qt::Key_Return:
    case Qt::Key_Enter: return KeyReturn;
    case Qt::Key_Escape: return 0x1B;    // VK_ESCAPE
    case Qt::Key_Space: return KeySpace;
    case Qt::Key_PageUp: return 0x21;    // VK_PRIOR
    case Qt::Key_PageDown: return 0x22;  // VK_NEXT
    case Qt::Key_End: return 0x23;       // VK_END
    case Qt::Key_Home: return 0x24;      // VK_HOME
    case Qt::Key_Left: return KeyLeft;
    case Qt::Key_Up: return KeyUp;
    case Qt::Key_Right: return KeyRight;
    case Qt::Key_Down: return KeyDown;
    case Qt::Key_Insert: return 0x2D;  // VK_INSERT
    case Qt::Key_Delete: return 0x2E;  // VK_DELETE
    case Qt::Key_Menu: return KeyMenu;
    default: return std::nullopt;
    }
}

std::optional<std::int16_t> CharacterCode(const QKeyEvent& event) {
    const Qt::KeyboardModifiers mods = event.modifiers();
    const bool ctrl = mods.testFlag(Qt::ControlModifier);
    const bool alt = mods.testFlag(Qt::AltModifier);
    const int key = event.key();
    // Windows gives Alt+key to the menu, not to the box.
    if (alt && !ctrl) return std::nullopt;
    // Ctrl with a letter gives the control character by its place in the alphabet: V is 21 after
    // A, so Ctrl+V gives 22. Ctrl and Alt together skip this branch and the one above, and mostly
    // go by the event's text.
    if (ctrl && !alt) {
        if (key >= Qt::Key_A && key <= Qt::Key_Z) return static_cast<std::int16_t>(key - Qt::Key_A + 1);
        switch (key) {
        case Qt::Key_BracketLeft: return 27;
        case Qt::Key_Backslash: return 28;
        case Qt::Key_BracketRight: return 29;
        case Qt::Key_Backspace: return 127;
        case Qt::Key_Return:
        case Qt::Key_Enter: return 10;
        default: return std::nullopt;
        }
    }
    switch (key) {
    case Qt::Key_Backspace: return CharBackspace;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return CharReturn;
    case Qt::Key_Escape: return 27;
    default: break;
    }
    const QString text = event.text();
    // Keys without text, and those whose text is a control character, end here.
    if (text.isEmpty() || !text.at(0).isPrint()) return std::nullopt;
    // The UTF-16 unit, signed: units from 0x8000 up arrive negative.
    return static_cast<std::int16_t>(text.at(0).unicode());
}

// Rounds to whole pixels, then counts from ScreenOrigin: with the origin at (-1920, 0), the point
// (100.6, 50.2) becomes (2021, 50).
ScreenPoint ScreenPointOf(QPointF global) {
    const QPoint p = global.toPoint() - ScreenOrigin();
    return {p.x(), p.y()};
}

}  // namespace varnholt::qt
