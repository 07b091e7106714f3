// The one plumbing of messages, Win32 only (Qt's widgets have their events
// from the toolkit): one window procedure for the program's own classes and
// one subclass procedure for the controls, both calling the handler's
// member. A message that a control sends its parent about itself (a command,
// its colors, its drawing) is handed back to the control's own handler, so
// that no parent switches on its children's ids.
#pragma once

#include "platform/win32/win.h"

namespace varnholt::win32 {

class MessageHandler {
public:
    MessageHandler() = default;
    MessageHandler(const MessageHandler&) = delete;
    MessageHandler& operator=(const MessageHandler&) = delete;

    // The procedure to register a window class with; the handler comes as
    // CreateWindowEx's last argument.
    static LRESULT CALLBACK Procedure(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

protected:
    ~MessageHandler() = default;

    // Every message of every window this handler took on.
    virtual LRESULT OnMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) = 0;
    // A message about this handler's control that reached its parent
    // (WM_COMMAND, WM_CTLCOLOR*, WM_DRAWITEM); true when handled, with the
    // parent's answer in `result`.
    virtual bool OnReflected(UINT /*msg*/, WPARAM /*wp*/, LPARAM /*lp*/, LRESULT& /*result*/) { return false; }
    // What the window would do without us: the next procedure of a
    // subclassed control, DefWindowProc for the program's own classes.
    static LRESULT Default(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    // Takes on the messages of an existing window, a system control or one
    // of the program's own classes; one handler a window.
    void TakeOver(HWND control);
    // Hands them back, if the window still exists.
    void GiveBack(HWND control);

private:
    static LRESULT CALLBACK SubclassProcedure(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR data);
    static LRESULT Dispatch(MessageHandler* self, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
};

}  // namespace varnholt::win32
