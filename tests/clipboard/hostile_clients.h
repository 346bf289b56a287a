// X clients that misuse the selections on purpose, in plain Xlib: owners that answer with too
// much or never finish, requestors that ask without end and never read the answers. The
// clipboard's tests pump them beside the program's connection; hostile-clipboard runs them
// against the real program.
#pragma once

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <string>
#include <vector>

struct HostileClient {
    Display* display = XOpenDisplay(nullptr);
    Window window = None;
    Atom clipboard = None, targets = None, utf8 = None, incr = None, stamp = None;

    HostileClient() {
        if (!display) return;
        window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
        XSelectInput(display, window, PropertyChangeMask);
        clipboard = XInternAtom(display, "CLIPBOARD", False);
        targets = XInternAtom(display, "TARGETS", False);
        utf8 = XInternAtom(display, "UTF8_STRING", False);
        incr = XInternAtom(display, "INCR", False);
        stamp = XInternAtom(display, "HOSTILE_TIME", False);
    }
    ~HostileClient() {
        if (!display) return;
        XDestroyWindow(display, window);
        XCloseDisplay(display);
    }
    HostileClient(const HostileClient&) = delete;
    HostileClient& operator=(const HostileClient&) = delete;

    // A time of the server's, from a zero-length append to a property of our own.
    Time ServerTime() {
        XChangeProperty(display, window, stamp, XA_INTEGER, 8, PropModeAppend, nullptr, 0);
        XEvent e;
        do XWindowEvent(display, window, PropertyChangeMask, &e);
        while (e.xproperty.atom != stamp);
        return e.xproperty.time;
    }
    bool TakeClipboard() {
        XSetSelectionOwner(display, clipboard, window, ServerTime());
        return XGetSelectionOwner(display, clipboard) == window;
    }
};

// How a hostile owner answers a request for text.
enum class HostileAnswer {
    Huge,           // all of hugeBytes at once, in one property
    EndlessPieces,  // INCR, then pieces of pieceBytes for as long as they are taken
};

struct HostileOwner : HostileClient {
    HostileAnswer answer;
    size_t hugeBytes = 0;
    size_t pieceBytes = 1 << 16;
    // The length INCR names: only the least that will come.
    long announced = 1;
    // The transfers it has started, and the pieces sent so far.
    struct Transfer {
        Window requestor;
        Atom property;
        Atom type;
    };
    std::vector<Transfer> transfers;
    long piecesSent = 0;

    explicit HostileOwner(HostileAnswer how) : answer(how) {}

    // Answers whatever has come, never waiting.
    void Pump() {
        while (XPending(display) > 0) {
            XEvent e;
            XNextEvent(display, &e);
            if (e.type == SelectionRequest) Answer(e.xselectionrequest);
            if (e.type == PropertyNotify && e.xproperty.state == PropertyDelete)
                for (const Transfer& t : transfers)
                    if (t.requestor == e.xproperty.window && t.property == e.xproperty.atom)
                        SendPiece(t);
        }
        XFlush(display);
    }

private:
    void Answer(const XSelectionRequestEvent& r) {
        const Atom type = r.target == utf8 ? utf8 : XA_STRING;
        if (answer == HostileAnswer::Huge) {
            // Appended in parts as large as a request may be: each append copies the whole
            // property in the server, so small parts would keep it busy for seconds.
            const long most = XExtendedMaxRequestSize(display) > 0
                                  ? XExtendedMaxRequestSize(display)
                                  : XMaxRequestSize(display);
            const std::string part(static_cast<size_t>(most) * 4 - 4096, 'P');
            XChangeProperty(display, r.requestor, r.property, type, 8, PropModeReplace, nullptr, 0);
            for (size_t left = hugeBytes; left > 0;) {
                const size_t n = std::min(left, part.size());
                XChangeProperty(display, r.requestor, r.property, type, 8, PropModeAppend,
                                reinterpret_cast<const unsigned char*>(part.data()),
                                static_cast<int>(n));
                left -= n;
            }
        } else {
            XSelectInput(display, r.requestor, PropertyChangeMask);
            XChangeProperty(display, r.requestor, r.property, incr, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(&announced), 1);
            transfers.push_back({r.requestor, r.property, type});
        }
        XEvent reply = {};
        reply.xselection.type = SelectionNotify;
        reply.xselection.requestor = r.requestor;
        reply.xselection.selection = r.selection;
        reply.xselection.target = r.target;
        reply.xselection.property = r.property;
        reply.xselection.time = r.time;
        XSendEvent(display, r.requestor, False, NoEventMask, &reply);
    }

    void SendPiece(const Transfer& t) {
        const std::string piece(pieceBytes, 'Q');
        XChangeProperty(display, t.requestor, t.property, t.type, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(piece.data()),
                        static_cast<int>(piece.size()));
        piecesSent++;
    }
};

// A requestor that asks for CLIPBOARD over and over and reads no answer until told to.
struct HostileRequestor : HostileClient {
    std::vector<Atom> properties;

    // Properties of its own to be answered in, one a request, so every answer stays there.
    explicit HostileRequestor(int count = 1) {
        if (!display) return;
        std::vector<std::string> names;
        for (int i = 0; i < count; i++) names.push_back("HOSTILE_" + std::to_string(i));
        std::vector<char*> pointers;
        for (std::string& n : names) pointers.push_back(&n[0]);
        properties.resize(names.size());
        XInternAtoms(display, pointers.data(), count, False, properties.data());
    }

    // Asks count times for target, each in its own property when it has as many.
    void Ask(int count, Atom target) {
        for (int i = 0; i < count; i++)
            XConvertSelection(display, clipboard, target,
                              properties[static_cast<size_t>(i) % properties.size()], window,
                              CurrentTime);
        XFlush(display);
    }

    // Reads the answers that have come: how many were refused and how many began a transfer
    // in pieces (INCR); the rest had the text at once.
    struct Answers {
        int refused = 0, inPieces = 0, whole = 0;
    };
    Answers Count() {
        Answers a;
        XSync(display, False);
        while (XPending(display) > 0) {
            XEvent e;
            XNextEvent(display, &e);
            if (e.type != SelectionNotify) continue;
            if (e.xselection.property == None) {
                a.refused++;
                continue;
            }
            Atom type = None;
            int format = 0;
            unsigned long items = 0, after = 0;
            unsigned char* data = nullptr;
            XGetWindowProperty(display, window, e.xselection.property, 0, 0, False, AnyPropertyType,
                               &type, &format, &items, &after, &data);
            if (data) XFree(data);
            (type == incr ? a.inPieces : a.whole)++;
        }
        return a;
    }
};
