// One window procedure for every window the program makes or subclasses: it
// finds the handler in the window's user data and calls its member. A window
// of the program's own class takes its handler from CreateWindowEx's last
// argument; a system control is subclassed by TakeOver.
#pragma once

#include "platform/win32/win.h"

namespace varnholt::win32 {

class MessageHandler {
public:
    MessageHandler() = default;
    MessageHandler(const MessageHandler&) = delete;
    MessageHandler& operator=(const MessageHandler&) = delete;

    // The procedure to register a window class with.
    static LRESULT CALLBACK Procedure(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

protected:
    ~MessageHandler() = default;

    // Every message of every window this handler took on.
    virtual LRESULT OnMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) = 0;
    // What the window would do without us: its class's own procedure, or
    // DefWindowProc for the program's own classes.
    static LRESULT Default(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    // Takes on the messages of an existing control.
    void TakeOver(HWND control);
};

}  // namespace varnholt::win32
