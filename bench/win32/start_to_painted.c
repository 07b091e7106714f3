/* Start to painted, as the user waits for it: from the launch of a command
 * (for the Windows program, `wine64 <exe>`, Wine's own start included) until
 * the X server's pixels show every condition given; prints the milliseconds
 * and ends the command. A Linux program: it reads the screen from outside.
 *   start_to_painted [--pixel x,y,RRGGBB] [--ink x,y,w,h,RRGGBB] -- command args
 * --pixel: that pixel has that colour; --ink: some pixel of the rectangle has
 * it (the letters of a text). Gives up after 30 s (exit status 1). */
#define _POSIX_C_SOURCE 200809L
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

struct cond { int x, y, w, h; unsigned long rgb; };

static double now_ms(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

static int ignore_errors(Display *d, XErrorEvent *e) { (void)d; (void)e; return 0; }

static int holds(Display *d, Window root, const struct cond *c) {
    XImage *img = XGetImage(d, root, c->x, c->y, (unsigned)c->w, (unsigned)c->h, AllPlanes, ZPixmap);
    if (!img) return 0;
    int found = 0;
    for (int j = 0; j < c->h && !found; ++j)
        for (int i = 0; i < c->w && !found; ++i) found = (XGetPixel(img, i, j) & 0xFFFFFF) == c->rgb;
    XDestroyImage(img);
    return found;
}

int main(int argc, char **argv) {
    struct cond conds[16];
    int n = 0, i = 1;
    for (; i < argc && strcmp(argv[i], "--") != 0; ++i) {
        if (n == 16 || i + 1 >= argc) return 2;
        struct cond c = {0, 0, 1, 1, 0};
        if (!strcmp(argv[i], "--pixel") && sscanf(argv[i + 1], "%d,%d,%lx", &c.x, &c.y, &c.rgb) == 3) {
        } else if (!strcmp(argv[i], "--ink") &&
                   sscanf(argv[i + 1], "%d,%d,%d,%d,%lx", &c.x, &c.y, &c.w, &c.h, &c.rgb) == 5) {
        } else {
            fprintf(stderr, "start_to_painted: bad condition %s %s\n", argv[i], argv[i + 1]);
            return 2;
        }
        conds[n++] = c;
        ++i;
    }
    if (i + 1 >= argc || n == 0) {
        fprintf(stderr, "usage: start_to_painted --pixel x,y,RRGGBB ... -- command args\n");
        return 2;
    }
    Display *d = XOpenDisplay(NULL);
    if (!d) return 2;
    XSetErrorHandler(ignore_errors);
    Window root = DefaultRootWindow(d);
    int before = 1;
    for (int k = 0; k < n && before; ++k) before = holds(d, root, &conds[k]);
    if (before) {
        fprintf(stderr, "start_to_painted: the screen shows it all before the start\n");
        return 2;
    }

    const double start = now_ms();
    pid_t child = fork();
    if (child == 0) {
        execvp(argv[i + 1], argv + i + 1);
        _exit(127);
    }
    int done = 0;
    double at = 0;
    while (!done && (at = now_ms() - start) < 30000) {
        done = 1;
        for (int k = 0; k < n && done; ++k) done = holds(d, root, &conds[k]);
        if (!done) {
            struct timespec t = {0, 500000};
            nanosleep(&t, NULL);
        }
    }
    kill(child, SIGTERM);
    waitpid(child, NULL, 0);
    XCloseDisplay(d);
    if (!done) return 1;
    printf("%.1f\n", at);
    return 0;
}
