// Start to painted: launches a program and stops the clock when the X
// server's screen shows what the program is meant to show at a few known
// places, read back with XGetImage from the root window, so the time covers
// everything a user waits for: the process's start (Wine's too, when the
// program is `wine64 x.exe`), its windows mapped, placed and painted.
//
//   painted [options] -- program [args...]
//     --pixel X,Y,RRGGBB        that root pixel has exactly this colour
//     --ink X,Y,W,H,INK,PAPER,N at least N pixels of the box are within 64
//                               of the ink's colour on every channel and at
//                               least N have exactly the paper's (text drawn
//                               on its label, not any dark area)
//     --timeout S               give up after S seconds (default 30)
//     --settle MS               wait this long after painted before reading
//                               memory, so a late peak counts (default 500)
//     --idle S                  then count the program's wake-ups over S s
//     --before-idle CMD         run CMD (sh -c) first, e.g. to move the focus
//     --smaps FILE              write the tree's /proc/PID/smaps there when
//                               memory is read, to see where it goes
//     --then CMD                at the end, run CMD (sh -c) with the
//                               program's pid in PAINTED_PID, then end it
//
// Prints one "key value" line per figure. Memory is summed over the program's
// process tree: peak resident (VmHWM) and private dirty pages
// (smaps_rollup), the part that is the program's own and not shared with
// other processes or the X server. Wake-ups are context switches of every
// thread of the tree, voluntary and not.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <dirent.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Check {
    int x, y, w, h;
    unsigned long rgb;
    int count;  // 0: one exact pixel
    unsigned long paper;
    double firstMs = -1;
};

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

long Field(const std::string& text, const char* key) {
    const auto at = text.find(key);
    return at == std::string::npos ? 0 : std::atol(text.c_str() + at + std::strlen(key));
}

int ParentOf(int pid) {
    const std::string stat = ReadFile("/proc/" + std::to_string(pid) + "/stat");
    const auto close = stat.rfind(')');
    if (close == std::string::npos) return -1;
    int ppid = -1;
    std::sscanf(stat.c_str() + close + 2, "%*c %d", &ppid);
    return ppid;
}

// The program and every process it started that still runs.
std::vector<int> Tree(int root) {
    std::vector<int> all;
    if (DIR* d = opendir("/proc")) {
        while (dirent* e = readdir(d))
            if (const int pid = std::atoi(e->d_name); pid > 0) all.push_back(pid);
        closedir(d);
    }
    std::vector<int> tree{root};
    for (bool grew = true; grew;) {
        grew = false;
        for (int pid : all) {
            bool known = false, child = false;
            for (int t : tree) known = known || t == pid;
            if (known) continue;
            const int parent = ParentOf(pid);
            for (int t : tree) child = child || t == parent;
            if (child) {
                tree.push_back(pid);
                grew = true;
            }
        }
    }
    return tree;
}

// Context switches of every thread of the tree, by thread name.
std::map<std::string, long> Switches(const std::vector<int>& tree) {
    std::map<std::string, long> by;
    for (int pid : tree) {
        const std::string dir = "/proc/" + std::to_string(pid) + "/task";
        DIR* d = opendir(dir.c_str());
        if (!d) continue;
        while (dirent* e = readdir(d)) {
            if (e->d_name[0] == '.') continue;
            const std::string status = ReadFile(dir + "/" + e->d_name + "/status");
            std::string name = status.substr(0, status.find('\n'));
            name = name.substr(name.find_first_not_of("Name: \t"));
            by[std::to_string(pid) + "/" + name + "/" + e->d_name] +=
                Field(status, "\nvoluntary_ctxt_switches:") + Field(status, "nonvoluntary_ctxt_switches:");
        }
        closedir(d);
    }
    return by;
}

class RootPixels {
  public:
    explicit RootPixels(Display* dpy) : dpy_(dpy), root_(DefaultRootWindow(dpy)) {
        const Visual* v = DefaultVisual(dpy, DefaultScreen(dpy));
        masks_[0] = v->red_mask;
        masks_[1] = v->green_mask;
        masks_[2] = v->blue_mask;
    }

    bool Shows(const Check& c) const {
        XImage* image = XGetImage(dpy_, root_, c.x, c.y, unsigned(c.w), unsigned(c.h), AllPlanes, ZPixmap);
        if (!image) return false;
        int ink = 0, paper = 0;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                const unsigned long rgb = Rgb(XGetPixel(image, x, y));
                ink += Near(rgb, c.rgb, c.count ? 64 : 0);
                paper += rgb == c.paper;
            }
        XDestroyImage(image);
        return c.count ? ink >= c.count && paper >= c.count : ink > 0;
    }

  private:
    unsigned long Rgb(unsigned long pixel) const {
        unsigned long rgb = 0;
        for (unsigned long m : masks_) {
            int shift = 0;
            while (m && !((m >> shift) & 1)) ++shift;
            rgb = (rgb << 8) | (((pixel & m) >> shift) & 0xff);
        }
        return rgb;
    }
    static bool Near(unsigned long a, unsigned long b, int tolerance) {
        for (int shift = 0; shift < 24; shift += 8)
            if (std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)) > tolerance) return false;
        return true;
    }

    Display* dpy_;
    Window root_;
    unsigned long masks_[3];
};

[[noreturn]] void Usage() {
    std::fprintf(stderr, "usage: painted [--pixel X,Y,RRGGBB] [--ink X,Y,W,H,INK,PAPER,N] [--timeout S] "
                         "[--settle MS] [--idle S] [--before-idle CMD] [--smaps FILE] [--then CMD] -- program [args...]\n");
    std::exit(2);
}

void End(int pid) {
    for (int p : Tree(pid)) kill(p, SIGTERM);
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    while (waitpid(pid, nullptr, WNOHANG) == 0) {
        if (Clock::now() > deadline) {
            for (int p : Tree(pid)) kill(p, SIGKILL);
            waitpid(pid, nullptr, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

double Ms(Clock::time_point from) { return std::chrono::duration<double, std::milli>(Clock::now() - from).count(); }

}  // namespace

int main(int argc, char** argv) {
    std::vector<Check> checks;
    double timeout = 30, idle = 0;
    int settleMs = 500;
    const char* beforeIdle = nullptr;
    const char* smaps = nullptr;
    const char* then = nullptr;
    int i = 1;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        const bool more = i + 1 < argc;
        Check c{};
        if (!std::strcmp(argv[i], "--pixel") && more) {
            c.w = c.h = 1;
            if (std::sscanf(argv[++i], "%d,%d,%lx", &c.x, &c.y, &c.rgb) != 3) Usage();
            checks.push_back(c);
        } else if (!std::strcmp(argv[i], "--ink") && more) {
            if (std::sscanf(argv[++i], "%d,%d,%d,%d,%lx,%lx,%d", &c.x, &c.y, &c.w, &c.h, &c.rgb, &c.paper, &c.count) != 7 ||
                c.count < 1)
                Usage();
            checks.push_back(c);
        } else if (!std::strcmp(argv[i], "--timeout") && more) {
            timeout = std::atof(argv[++i]);
        } else if (!std::strcmp(argv[i], "--settle") && more) {
            settleMs = std::atoi(argv[++i]);
        } else if (!std::strcmp(argv[i], "--idle") && more) {
            idle = std::atof(argv[++i]);
        } else if (!std::strcmp(argv[i], "--before-idle") && more) {
            beforeIdle = argv[++i];
        } else if (!std::strcmp(argv[i], "--smaps") && more) {
            smaps = argv[++i];
        } else if (!std::strcmp(argv[i], "--then") && more) {
            then = argv[++i];
        } else {
            Usage();
        }
    }
    if (i + 1 >= argc || checks.empty()) Usage();

    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy) {
        std::fprintf(stderr, "painted: no X display\n");
        return 1;
    }
    const RootPixels screen(dpy);
    for (const Check& c : checks)
        if (screen.Shows(c)) {
            std::fprintf(stderr, "painted: the screen shows a check's colour before the start\n");
            return 1;
        }

    const auto start = Clock::now();
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[i + 1], nullptr, nullptr, argv + i + 1, environ) != 0) {
        std::fprintf(stderr, "painted: cannot start %s\n", argv[i + 1]);
        return 1;
    }
    const auto deadline = start + std::chrono::duration<double>(timeout);
    // All checks must hold in the same look, since windows still move and
    // resize while they start; each one's first success is kept as well.
    for (;;) {
        bool all = true;
        for (Check& c : checks) {
            const bool shows = screen.Shows(c);
            if (shows && c.firstMs < 0) c.firstMs = Ms(start);
            all = all && shows;
        }
        if (all) break;
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            std::fprintf(stderr, "painted: the program ended before it was painted\n");
            return 1;
        }
        if (Clock::now() > deadline) {
            std::fprintf(stderr, "painted: not painted within %.0f s; checks that never held:", timeout);
            for (std::size_t k = 0; k < checks.size(); ++k)
                if (checks[k].firstMs < 0) std::fprintf(stderr, " %zu", k + 1);
            std::fprintf(stderr, "\n");
            End(pid);
            return 1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::printf("painted_ms %.1f\n", Ms(start));
    for (std::size_t k = 0; k < checks.size(); ++k) std::printf("check%zu_first_ms %.1f\n", k + 1, checks[k].firstMs);

    std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
    const std::vector<int> tree = Tree(pid);
    long peak = 0, dirty = 0;
    for (int p : tree) {
        peak += Field(ReadFile("/proc/" + std::to_string(p) + "/status"), "VmHWM:");
        dirty += Field(ReadFile("/proc/" + std::to_string(p) + "/smaps_rollup"), "Private_Dirty:");
    }
    if (smaps) {
        std::ofstream out(smaps);
        for (int p : tree) out << ReadFile("/proc/" + std::to_string(p) + "/smaps");
    }
    std::printf("processes %zu\npeak_rss_kb %ld\nprivate_dirty_kb %ld\n", tree.size(), peak, dirty);

    if (idle > 0) {
        if (beforeIdle && std::system(beforeIdle) != 0) std::fprintf(stderr, "painted: %s failed\n", beforeIdle);
        // Let what that command set off settle before counting.
        std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
        const auto before = Switches(tree);
        std::this_thread::sleep_for(std::chrono::duration<double>(idle));
        long total = 0;
        for (const auto& [thread, n] : Switches(tree)) {
            const auto was = before.find(thread);
            const long woke = n - (was == before.end() ? 0 : was->second);
            if (woke > 0) std::printf("woke %ld %s\n", woke, thread.c_str());
            total += woke;
        }
        std::printf("idle_wakeups %ld over %.0f s\n", total, idle);
    }
    std::fflush(stdout);
    if (then) {
        setenv("PAINTED_PID", std::to_string(pid).c_str(), 1);
        if (std::system(then) != 0) std::fprintf(stderr, "painted: %s failed\n", then);
    }
    End(pid);
    XCloseDisplay(dpy);
    return 0;
}
