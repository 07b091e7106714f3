// Starts a program on the current X display and reports how long it takes
// until its windows are up and its main thread waits in its event loop, its
// peak resident memory at that point and, optionally, the CPU ticks it spends
// and the times any of its threads wakes over some seconds of idling, with
// the focus where start-up left it or (--focus-away) in a window of another
// program. Then ends it.
//
// Usage: start_to_idle [--windows N] [--idle S] [--focus-away] -- program [args...]
#include <X11/Xlib.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include <dirent.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

[[noreturn]] void Fail(const char* what, pid_t child) {
    std::fprintf(stderr, "start_to_idle: %s\n", what);
    if (child > 0) kill(child, SIGKILL);
    std::exit(1);
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

long StatusField(pid_t pid, const char* key) {
    std::istringstream in(ReadFile("/proc/" + std::to_string(pid) + "/status"));
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0) return std::atol(line.c_str() + std::strlen(key));
    return -1;
}

// Blocked in poll() with a timeout other than zero: the event loop has
// nothing to do until an event or a timer comes.
bool WaitingInEventLoop(pid_t pid) {
    std::istringstream in(ReadFile("/proc/" + std::to_string(pid) + "/syscall"));
    long number = -1;
    std::string fds, nfds, timeout;
    in >> number >> fds >> nfds >> timeout;
    return number == 7 && !timeout.empty() && std::strtoll(timeout.c_str(), nullptr, 16) != 0;
}

// Every wake-up of a thread ends in a voluntary switch when it sleeps again.
long Wakeups(pid_t pid) {
    long sum = 0;
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    if (DIR* dir = opendir(tasks.c_str())) {
        while (const dirent* e = readdir(dir)) {
            if (e->d_name[0] == '.') continue;
            std::istringstream in(ReadFile(tasks + "/" + e->d_name + "/status"));
            std::string line;
            while (std::getline(in, line))
                if (line.rfind("voluntary_ctxt_switches:", 0) == 0) sum += std::atol(line.c_str() + 24);
        }
        closedir(dir);
    }
    return sum;
}

long CpuTicks(pid_t pid) {
    std::string stat = ReadFile("/proc/" + std::to_string(pid) + "/stat");
    std::istringstream in(stat.substr(stat.rfind(')') + 2));
    std::string field;
    long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && in >> field; ++i) {
        if (i == 14) utime = std::atol(field.c_str());
        if (i == 15) stime = std::atol(field.c_str());
    }
    return utime + stime;
}

}  // namespace

int main(int argc, char** argv) {
    int windows = 2;
    double idle_seconds = 0;
    bool focus_away = false;
    int i = 1;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        if (!std::strcmp(argv[i], "--windows") && i + 1 < argc) windows = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--idle") && i + 1 < argc) idle_seconds = std::atof(argv[++i]);
        else if (!std::strcmp(argv[i], "--focus-away")) focus_away = true;
    }
    if (i + 1 >= argc) {
        std::fprintf(stderr, "usage: start_to_idle [--windows N] [--idle S] [--focus-away] -- program [args...]\n");
        return 2;
    }
    char** program = argv + i + 1;

    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy) Fail("no X display", 0);
    Window root = DefaultRootWindow(dpy);
    XSelectInput(dpy, root, SubstructureNotifyMask);
    XSync(dpy, False);

    const auto start = Clock::now();
    pid_t child = fork();
    if (child == 0) {
        execvp(program[0], program);
        _exit(127);
    }

    // Top-level windows (or the window manager's frames around them) mapped.
    const auto deadline = start + std::chrono::seconds(30);
    int mapped = 0;
    while (mapped < windows) {
        while (mapped < windows && XPending(dpy)) {
            XEvent e;
            XNextEvent(dpy, &e);
            if (e.type == MapNotify && e.xmap.event == root && !e.xmap.override_redirect) ++mapped;
        }
        if (mapped >= windows) break;
        auto left = std::chrono::duration_cast<std::chrono::microseconds>(deadline - Clock::now());
        if (left.count() <= 0) Fail("the windows did not appear", child);
        fd_set fds;
        FD_ZERO(&fds);
        FD_SET(ConnectionNumber(dpy), &fds);
        timeval tv{static_cast<time_t>(left.count() / 1000000), static_cast<suseconds_t>(left.count() % 1000000)};
        select(ConnectionNumber(dpy) + 1, &fds, nullptr, nullptr, &tv);
        if (waitpid(child, nullptr, WNOHANG) == child) Fail("the program ended early", 0);
    }

    // The expose events that follow the maps wake the program at least once
    // more; idle is when it has woken since and waits again.
    XSync(dpy, False);
    const long switches = StatusField(child, "voluntary_ctxt_switches:");
    while (!(StatusField(child, "voluntary_ctxt_switches:") != switches && WaitingInEventLoop(child))) {
        if (Clock::now() > deadline) Fail("the program did not become idle", child);
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    std::printf("start_to_idle_ms %.1f\npeak_rss_kb %ld\n", ms, StatusField(child, "VmHWM:"));

    if (focus_away) {
        // A window of this probe's takes the focus; the program is left to
        // settle after losing it.
        Window other = XCreateSimpleWindow(dpy, root, 0, 1040, 200, 40, 0, 0, 0);
        XSelectInput(dpy, other, StructureNotifyMask);
        XMapWindow(dpy, other);
        for (XEvent e;;) {
            XNextEvent(dpy, &e);
            if (e.type == MapNotify && e.xmap.window == other) break;
        }
        XSetInputFocus(dpy, other, RevertToParent, CurrentTime);
        XSync(dpy, False);
        std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    if (idle_seconds > 0) {
        const long before = CpuTicks(child);
        const long woken = Wakeups(child);
        std::this_thread::sleep_for(std::chrono::duration<double>(idle_seconds));
        std::printf("idle_cpu_ticks %ld over %.0f s\nidle_wakeups %ld over %.0f s\n", CpuTicks(child) - before,
                    idle_seconds, Wakeups(child) - woken, idle_seconds);
    }
    std::fflush(stdout);
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    XCloseDisplay(dpy);
    return 0;
}
