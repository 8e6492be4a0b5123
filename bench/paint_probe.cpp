// Watches the windows of one program under X and reports, in milliseconds,
// when a known pixel shows, so that start-up is timed to the first painted
// frame and not to the mapping of an empty window.
//
//   velorina_paint_probe --pid PID --since SECONDS [--timeout SECONDS]
//                        [--class NAME] STEP...
//
// The program's windows are those whose _NET_WM_PID is PID; with --class,
// also those that carry no _NET_WM_PID at all (plain Xlib programs set none)
// and have NAME as the instance or the class half of their WM_CLASS.
//
// STEP is one of
//   wait=X,Y,RRGGBB   until a viewable window of the program has that colour
//                     at (X, Y) of its inner area; prints the time since the
//                     reference, which is --since (seconds since the epoch)
//                     or the last click
//   waitany=RRGGBB    the same, for that colour anywhere in the window
//   click=X,Y         a left click at (X, Y) of the window last waited for;
//                     the reference becomes the moment of the click
// It ends with status 2 when a wait runs out of time.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace {

double now() {
    timespec t{};
    clock_gettime(CLOCK_REALTIME, &t);
    return static_cast<double>(t.tv_sec) + t.tv_nsec / 1e9;
}

void pauseMs(int ms) {
    const timespec t{0, ms * 1000000L};
    nanosleep(&t, nullptr);
}

// A window that goes away between two requests is not an error here.
int ignoreErrors(Display*, XErrorEvent*) { return 0; }

unsigned long cardinal(Display* d, Window w, Atom property) {
    Atom type;
    int format;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    unsigned long value = 0;
    if (XGetWindowProperty(d, w, property, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data) ==
            Success &&
        data && count == 1 && format == 32)
        value = *reinterpret_cast<unsigned long*>(data);
    if (data) XFree(data);
    return value;
}

bool hasClass(Display* d, Window w, const std::string& name) {
    XClassHint hint{};
    if (!XGetClassHint(d, w, &hint)) return false;
    const bool match = (hint.res_name && name == hint.res_name) || (hint.res_class && name == hint.res_class);
    if (hint.res_name) XFree(hint.res_name);
    if (hint.res_class) XFree(hint.res_class);
    return match;
}

// The window manager's list of client windows, else the root's children.
std::vector<Window> clients(Display* d) {
    std::vector<Window> found;
    Atom type;
    int format;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const Atom list = XInternAtom(d, "_NET_CLIENT_LIST", False);
    if (XGetWindowProperty(d, DefaultRootWindow(d), list, 0, 1024, False, XA_WINDOW, &type, &format, &count, &after,
                           &data) == Success &&
        data && format == 32) {
        const auto* w = reinterpret_cast<Window*>(data);
        found.assign(w, w + count);
    }
    if (data) XFree(data);
    if (found.empty()) {
        Window root, parent, *children = nullptr;
        unsigned int n = 0;
        if (XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &n) && children) {
            found.assign(children, children + n);
            XFree(children);
        }
    }
    return found;
}

struct Colour {
    unsigned long rgb;
};

unsigned long toRgb(const XImage* image, unsigned long pixel) {
    const auto channel = [pixel](unsigned long mask) {
        if (!mask) return 0UL;
        int shift = 0;
        while (!((mask >> shift) & 1)) ++shift;
        const unsigned long v = (pixel & mask) >> shift, max = mask >> shift;
        return v * 255 / max;
    };
    return channel(image->red_mask) << 16 | channel(image->green_mask) << 8 | channel(image->blue_mask);
}

// Whether the window is viewable and shows the colour at (x, y), or anywhere
// when x is negative.
bool shows(Display* d, Window w, int x, int y, Colour c) {
    XWindowAttributes a{};
    if (!XGetWindowAttributes(d, w, &a) || a.map_state != IsViewable) return false;
    const bool anywhere = x < 0;
    if (!anywhere && (x >= a.width || y >= a.height)) return false;
    XImage* image = anywhere ? XGetImage(d, w, 0, 0, a.width, a.height, AllPlanes, ZPixmap)
                             : XGetImage(d, w, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image) return false;
    bool seen = false;
    for (int j = 0; j < image->height && !seen; ++j)
        for (int i = 0; i < image->width && !seen; ++i) seen = toRgb(image, XGetPixel(image, i, j)) == c.rgb;
    XDestroyImage(image);
    return seen;
}

struct Probe {
    Display* display;
    unsigned long pid;
    double timeout;
    std::string windowClass;
    Window last = 0;

    bool owns(Window w, Atom pidAtom) const {
        const unsigned long owner = cardinal(display, w, pidAtom);
        if (owner) return owner == pid;
        return !windowClass.empty() && hasClass(display, w, windowClass);
    }

    bool waitFor(int x, int y, Colour c) {
        const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
        const double until = now() + timeout;
        while (now() < until) {
            for (Window w : clients(display))
                if (owns(w, pidAtom) && shows(display, w, x, y, c)) {
                    last = w;
                    return true;
                }
            pauseMs(2);
        }
        return false;
    }

    void click(int x, int y) {
        Window child;
        int rx = 0, ry = 0;
        XTranslateCoordinates(display, last, DefaultRootWindow(display), x, y, &rx, &ry, &child);
        XTestFakeMotionEvent(display, -1, rx, ry, CurrentTime);
        XTestFakeButtonEvent(display, 1, True, CurrentTime);
        XTestFakeButtonEvent(display, 1, False, CurrentTime);
        XSync(display, False);
    }
};

[[noreturn]] void usage() {
    std::fprintf(stderr, "usage: velorina_paint_probe --pid PID --since SECONDS [--timeout SECONDS] "
                         "[--class NAME] wait=X,Y,RRGGBB | waitany=RRGGBB | click=X,Y ...\n");
    std::exit(1);
}

double seconds(std::string text) {
    for (char& ch : text)
        if (ch == ',') ch = '.';  // a shell's clock in a locale with a decimal comma
    return std::strtod(text.c_str(), nullptr);
}

}  // namespace

int main(int argc, char** argv) {
    unsigned long pid = 0;
    double reference = 0, timeout = 30;
    std::string windowClass;
    std::vector<std::string> steps;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--pid" && i + 1 < argc)
            pid = std::strtoul(argv[++i], nullptr, 10);
        else if (arg == "--since" && i + 1 < argc)
            reference = seconds(argv[++i]);
        else if (arg == "--timeout" && i + 1 < argc)
            timeout = seconds(argv[++i]);
        else if (arg == "--class" && i + 1 < argc)
            windowClass = argv[++i];
        else
            steps.push_back(arg);
    }
    if (!pid || reference <= 0 || steps.empty()) usage();

    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "velorina_paint_probe: no X display\n");
        return 1;
    }
    XSetErrorHandler(ignoreErrors);
    Probe probe{display, pid, timeout, windowClass};
    for (const std::string& step : steps) {
        int x = -1, y = -1;
        unsigned int rgb = 0;
        if (std::sscanf(step.c_str(), "wait=%d,%d,%x", &x, &y, &rgb) == 3 ||
            std::sscanf(step.c_str(), "waitany=%x", &rgb) == 1) {
            if (!probe.waitFor(x, y, Colour{rgb})) {
                std::fprintf(stderr, "velorina_paint_probe: %s did not show within %.0f s\n", step.c_str(), timeout);
                return 2;
            }
            std::printf("%.1f\n", (now() - reference) * 1000);
            std::fflush(stdout);
        } else if (std::sscanf(step.c_str(), "click=%d,%d", &x, &y) == 2 && probe.last) {
            probe.click(x, y);
            reference = now();
        } else {
            usage();
        }
    }
    XCloseDisplay(display);
    return 0;
}
