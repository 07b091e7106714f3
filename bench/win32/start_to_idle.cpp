// Start to idle of a Windows program: from CreateProcess until the program
// waits for input with both its windows visible, then its peak working set;
// then it is closed. Prints one line per run and the medians.
//   start_to_idle <exe> [runs]
// Or closes a program started by someone else, once it idles with its window
// of that class visible, so that its own peak can be read as it ends:
//   start_to_idle --close <window class>
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Search {
    DWORD pid;
    std::vector<HWND> windows;
};

std::vector<HWND> VisibleTopLevels(DWORD pid) {
    Search s{pid, {}};
    EnumWindows(
        [](HWND w, LPARAM l) -> BOOL {
            auto& s = *reinterpret_cast<Search*>(l);
            DWORD owner = 0;
            GetWindowThreadProcessId(w, &owner);
            wchar_t cls[32];
            GetClassNameW(w, cls, 32);
            // Input-method windows belong to every GUI process.
            if (owner == s.pid && IsWindowVisible(w) && wcscmp(cls, L"IME") != 0) s.windows.push_back(w);
            return TRUE;
        },
        LPARAM(&s));
    return s.windows;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) {
        fputs("usage: start_to_idle <exe> [runs]\n", stderr);
        return 2;
    }
    if (argc == 3 && wcscmp(argv[1], L"--close") == 0) {
        const ULONGLONG end = GetTickCount64() + 30000;
        for (;;) {
            HWND w = FindWindowW(argv[2], nullptr);
            DWORD pid = 0;
            if (w) GetWindowThreadProcessId(w, &pid);
            HANDLE h = pid ? OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, pid) : nullptr;
            if (h && VisibleTopLevels(pid).size() >= 2) {
                WaitForInputIdle(h, 30000);
                PostMessageW(w, WM_CLOSE, 0, 0);
                WaitForSingleObject(h, 10000);
                CloseHandle(h);
                return 0;
            }
            if (h) CloseHandle(h);
            if (GetTickCount64() > end) return 1;
            Sleep(5);
        }
    }
    const std::wstring exe = argv[1];
    const int runs = argc > 2 ? _wtoi(argv[2]) : 1;
    LARGE_INTEGER freq;
    QueryPerformanceFrequency(&freq);
    std::vector<double> ms, peakKb;
    for (int run = 0; run < runs; ++run) {
        std::wstring cmd = L"\"" + exe + L"\"";
        STARTUPINFOW si{};
        si.cb = sizeof si;
        PROCESS_INFORMATION pi{};
        LARGE_INTEGER t0, t1;
        QueryPerformanceCounter(&t0);
        if (!CreateProcessW(exe.c_str(), cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
            fprintf(stderr, "cannot start, error %lu\n", GetLastError());
            return 1;
        }
        std::vector<HWND> shown;
        const ULONGLONG end = GetTickCount64() + 30000;
        for (;;) {
            WaitForInputIdle(pi.hProcess, 30000);
            shown = VisibleTopLevels(pi.dwProcessId);
            if (shown.size() >= 2 || GetTickCount64() > end) break;
            Sleep(1);
        }
        QueryPerformanceCounter(&t1);
        if (shown.size() < 2) {
            fputs("the program did not show two windows\n", stderr);
            TerminateProcess(pi.hProcess, 1);
            return 1;
        }
        PROCESS_MEMORY_COUNTERS pmc{};
        pmc.cb = sizeof pmc;
        GetProcessMemoryInfo(pi.hProcess, &pmc, sizeof pmc);
        // Both programs end when their first window is closed; the overlay refuses.
        for (HWND w : shown) PostMessageW(w, WM_CLOSE, 0, 0);
        if (WaitForSingleObject(pi.hProcess, 10000) != WAIT_OBJECT_0) TerminateProcess(pi.hProcess, 1);
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
        const double m = double(t1.QuadPart - t0.QuadPart) * 1000.0 / double(freq.QuadPart);
        ms.push_back(m);
        peakKb.push_back(double(pmc.PeakWorkingSetSize) / 1024);
        printf("run %d: start to idle %.1f ms, peak working set %.0f kB\n", run + 1, m, peakKb.back());
    }
    printf("median: start to idle %.1f ms, peak working set %.0f kB\n", Median(ms), Median(peakKb));
    return 0;
}
