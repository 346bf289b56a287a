// close-window NAME: asks every top-level window whose title starts with NAME to close, as a
// window manager's close button does (WM_DELETE_WINDOW); fails when there is none.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: close-window NAME\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "close-window: no display\n");
        return 1;
    }
    const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    const Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count);
    int asked = 0;
    for (unsigned i = 0; i < count; i++) {
        char* name = nullptr;
        if (!XFetchName(display, children[i], &name) || !name) continue;
        const bool named = std::strncmp(name, argv[1], std::strlen(argv[1])) == 0;
        XFree(name);
        if (!named) continue;
        XEvent event = {};
        event.xclient.type = ClientMessage;
        event.xclient.window = children[i];
        event.xclient.message_type = protocols;
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(deleteWindow);
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(display, children[i], False, NoEventMask, &event);
        asked++;
    }
    if (children) XFree(children);
    XCloseDisplay(display);
    if (asked == 0) std::fprintf(stderr, "close-window: no window named %s...\n", argv[1]);
    return asked > 0 ? 0 : 1;
}
