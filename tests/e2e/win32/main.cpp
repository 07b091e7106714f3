// Drives the real Win32 program from outside, as a user does: the cursor and
// the clicks through SetCursorPos and SendInput, typing through SendInput,
// texts read back with WM_GETTEXT (GetWindowTextW reads nothing of another
// process's EDIT), marks read from the screen's pixels.
//
//   varnholt_e2e_driver <scenario> <path to varnholt.exe>
//
// Every scenario starts its own copy of the program and ends it. Every wait
// is for a state the program shows, bounded by a timeout.
//
// The scenarios live in scenarios.cpp, the *_scenarios.cpp files,
// narrow_screen.cpp and, from the table both desktops share, journeys.cpp;
// each file enters its own in the registry.
#include <windows.h>

#include <cstdio>
#include <exception>
#include <string>

#include "basics.h"
#include "program.h"
#include "registry.h"

using namespace e2e;

int wmain(int argc, wchar_t** argv) {
    if (argc != 3 || !Scenarios().count(argv[1])) {
        std::wstring names;
        for (auto& [name, f] : Scenarios()) names += L" " + name;
        Log(L"usage: varnholt_e2e_driver <scenario> <varnholt.exe>; scenarios:" + names);
        return 2;
    }
    const std::wstring name = argv[1];
    // The users' Windows is a Japanese one: Wine takes its code page from LANG.
    if (GetACP() != 932) {
        Log(L"FAIL " + name + L": the code page is " + std::to_wstring(GetACP()) + L", not Japanese (932)");
        return 1;
    }
    try {
        Program p(argv[2]);
        try {
            Scenarios().at(name)(p);
        } catch (const std::exception& e) {
            Log(L"FAIL " + name);
            fputs(e.what(), stdout);
            Log(L"");
            if (IsWindow(p.Panel())) Log(L"controls:" + p.Describe());
            // Left running for the caller's screenshot; the caller ends it.
            ExitProcess(1);
        }
        if (name == L"pose" || name == L"start_up_in_place") {
            Log(L"pose: pid " + std::to_wstring(p.Pid()));
            ExitProcess(0);
        }
    } catch (const std::exception& e) {
        Log(L"FAIL " + name);
        fputs(e.what(), stdout);
        Log(L"");
        return 1;
    }
    Log(L"PASS " + name);
    return 0;
}

