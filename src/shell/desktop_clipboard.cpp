// The desktop clipboard through Xlib, after the selection conventions: owning CLIPBOARD and
// PRIMARY, answering TARGETS, TIMESTAMP and the text targets (a long text in pieces), and
// reading with XConvertSelection.
#include "shell/desktop_clipboard.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

// The atoms interned once, in this order.
enum AtomName {
    kClipboardAtom,
    kTargetsAtom,
    kTimestampAtom,
    kUtf8StringAtom,
    kTextAtom,
    kIncrAtom,
    kReceiveAtom,  // the property of our window that answers arrive in
    kStampAtom,    // the property a zero-length append to gives us a time of the server's
    kAtomCount
};
const char* const kAtomNames[kAtomCount] = {
    "CLIPBOARD",
    "TARGETS",
    "TIMESTAMP",
    "UTF8_STRING",
    "TEXT",
    "INCR",
    "PLANT_BREEDER_RECEIVED",
    "PLANT_BREEDER_TIME",
};

// A property is read in pieces of this many 32-bit units.
constexpr long kPropertyPieceUnits = 1L << 20;
// A text longer than this is sent in pieces of this size (the selection conventions' INCR),
// well below the smallest request size limit a server has.
constexpr size_t kSentPieceBytes = 1 << 16;

// Connections whose errors are ours to swallow: a requestor window that is gone by the time
// it is answered is no fault of ours, and Xlib's default handler would end the program.
constexpr int kMaxConnections = 8;
std::atomic<Display*> g_connections[kMaxConnections];
XErrorHandler g_previousHandler = nullptr;
bool g_handlerInstalled = false;

int SwallowOurErrors(Display* display, XErrorEvent* event) {
    for (const std::atomic<Display*>& c : g_connections)
        if (c.load() == display) return 0;
    return g_previousHandler ? g_previousHandler(display, event) : 0;
}

void WatchErrors(Display* display, bool watch) {
    for (std::atomic<Display*>& c : g_connections) {
        Display* expected = watch ? nullptr : display;
        if (c.compare_exchange_strong(expected, watch ? display : nullptr)) break;
    }
    // Installed once and kept: a handler installed after ours chains to ours, not around it.
    if (watch && !g_handlerInstalled) {
        g_previousHandler = XSetErrorHandler(SwallowOurErrors);
        g_handlerInstalled = true;
    }
}

// A text going to one requestor in pieces: the next piece goes once it has deleted the last.
struct Sending {
    Window requestor;
    Atom property;
    Atom type;
    std::shared_ptr<const std::string> text;
    size_t sent = 0;
    bool done = false;
    ClipboardClock::time_point deadline;
};

}  // namespace

struct DesktopClipboard {
    Display* display = nullptr;
    Window window = None;
    Atom atoms[kAtomCount] = {};

    // Offering: the text, whether it waits for a time to take the selections with, and
    // what it holds since when.
    std::string offered;
    bool offerWaiting = false;
    Time heldSince = CurrentTime;
    bool holdsClipboard = false;
    bool holdsPrimary = false;
    std::optional<OfferOutcome> offerOutcome;
    std::vector<Sending> sendings;

    // Reading: none, waiting for a time to ask with, asked for a target, or taking a text
    // sent in pieces. The time tells the answer to this read from a late one to an earlier.
    enum { Idle, Stamping, Asking, Pieces } readState = Idle;
    Time readTime = CurrentTime;
    Atom askedTarget = None;
    ClipboardClock::time_point readDeadline;
    std::string received;
    std::optional<ClipboardReading> reading;
};

namespace {

Atom AtomOf(const DesktopClipboard& c, AtomName name) {
    return c.atoms[name];
}

// Server times are milliseconds in 32 bits, wrapping every 49 days: a time is before another
// when it lies less than half the circle behind it.
bool Before(Time a, Time b) {
    return a != CurrentTime && static_cast<int32_t>(static_cast<uint32_t>(a - b)) < 0;
}

bool IsTextTarget(const DesktopClipboard& c, Atom target) {
    return target == AtomOf(c, kUtf8StringAtom) || target == XA_STRING ||
           target == AtomOf(c, kTextAtom);
}

void TakeSelections(DesktopClipboard& c, Time time) {
    Display* d = c.display;
    c.offerWaiting = false;
    XSetSelectionOwner(d, AtomOf(c, kClipboardAtom), c.window, time);
    XSetSelectionOwner(d, XA_PRIMARY, c.window, time);
    // Asked of the server alone, which answers at once: another program may have taken a
    // selection with a later time.
    c.holdsClipboard = XGetSelectionOwner(d, AtomOf(c, kClipboardAtom)) == c.window;
    c.holdsPrimary = XGetSelectionOwner(d, XA_PRIMARY) == c.window;
    c.heldSince = time;
    c.offerOutcome = c.holdsClipboard ? OfferOutcome::Held : OfferOutcome::Refused;
}

// Starts sending the offered text in pieces: the property says INCR and how long the text
// is, and the requestor's deletes of the property are watched from here on.
void StartSending(DesktopClipboard& c, const XSelectionRequestEvent& r, Atom property, Atom type,
                  ClipboardClock::time_point now) {
    XSelectInput(c.display, r.requestor, PropertyChangeMask);
    const long length = static_cast<long>(c.offered.size());
    XChangeProperty(c.display, r.requestor, property, AtomOf(c, kIncrAtom), 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&length), 1);
    c.sendings.push_back({r.requestor, property, type,
                          std::make_shared<const std::string>(c.offered), 0, false,
                          now + kClipboardPatience});
}

// The requestor took the last piece: the next one, or a piece of no bytes after the last.
void SendPiece(DesktopClipboard& c, Sending& s, ClipboardClock::time_point now) {
    const size_t size = std::min(kSentPieceBytes, s.text->size() - s.sent);
    XChangeProperty(c.display, s.requestor, s.property, s.type, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(s.text->data() + s.sent),
                    static_cast<int>(size));
    s.sent += size;
    s.done = size == 0;
    s.deadline = now + kClipboardPatience;
}

// Puts the answer to one request into the requestor's property; false when it has none.
bool WriteAnswer(DesktopClipboard& c, const XSelectionRequestEvent& r, Atom property,
                 ClipboardClock::time_point now) {
    Display* d = c.display;
    const bool held = (r.selection == AtomOf(c, kClipboardAtom) && c.holdsClipboard) ||
                      (r.selection == XA_PRIMARY && c.holdsPrimary);
    // A request older than our hold is one for the owner before us.
    if (!held || r.owner != c.window || Before(r.time, c.heldSince)) return false;
    if (r.target == AtomOf(c, kTargetsAtom)) {
        const Atom targets[] = {AtomOf(c, kTargetsAtom), AtomOf(c, kTimestampAtom),
                                AtomOf(c, kUtf8StringAtom), XA_STRING, AtomOf(c, kTextAtom)};
        XChangeProperty(d, r.requestor, property, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(targets),
                        sizeof targets / sizeof targets[0]);
        return true;
    }
    if (r.target == AtomOf(c, kTimestampAtom)) {
        // Format 32 properties are passed to Xlib as longs, whatever their size.
        const long time = static_cast<long>(c.heldSince);
        XChangeProperty(d, r.requestor, property, XA_INTEGER, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&time), 1);
        return true;
    }
    if (!IsTextTarget(c, r.target)) return false;
    // Plant codes are plain ASCII, so STRING and TEXT get the same bytes as UTF8_STRING.
    const Atom type = r.target == AtomOf(c, kUtf8StringAtom) ? r.target : XA_STRING;
    if (c.offered.size() > kSentPieceBytes) {
        StartSending(c, r, property, type, now);
        return true;
    }
    XChangeProperty(d, r.requestor, property, type, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(c.offered.data()),
                    static_cast<int>(c.offered.size()));
    return true;
}

void AnswerRequest(DesktopClipboard& c, const XSelectionRequestEvent& r,
                   ClipboardClock::time_point now) {
    // A requestor of the oldest conventions names no property: the target is the property.
    const Atom property = r.property != None ? r.property : r.target;
    XEvent reply = {};
    reply.xselection.type = SelectionNotify;
    reply.xselection.display = c.display;
    reply.xselection.requestor = r.requestor;
    reply.xselection.selection = r.selection;
    reply.xselection.target = r.target;
    reply.xselection.time = r.time;
    reply.xselection.property = WriteAnswer(c, r, property, now) ? property : None;
    XSendEvent(c.display, r.requestor, False, NoEventMask, &reply);
}

void LoseSelection(DesktopClipboard& c, const XSelectionClearEvent& e) {
    // A clear from before our latest hold is about a hold we have already given up.
    if (Before(e.time, c.heldSince)) return;
    if (e.selection == AtomOf(c, kClipboardAtom)) c.holdsClipboard = false;
    if (e.selection == XA_PRIMARY) c.holdsPrimary = false;
    if (!c.holdsClipboard && !c.holdsPrimary) c.offered.clear();
}

void Finish(DesktopClipboard& c, ReadOutcome outcome, std::string text = {}) {
    c.readState = DesktopClipboard::Idle;
    c.received.clear();
    c.reading = ClipboardReading{outcome, std::move(text)};
}

void Ask(DesktopClipboard& c, Atom target) {
    c.askedTarget = target;
    c.readState = DesktopClipboard::Asking;
    XConvertSelection(c.display, AtomOf(c, kClipboardAtom), target, AtomOf(c, kReceiveAtom),
                      c.window, c.readTime);
    XFlush(c.display);
}

// A zero-length append changes nothing but brings a PropertyNotify with the server's time.
void AskForTime(DesktopClipboard& c) {
    XChangeProperty(c.display, c.window, AtomOf(c, kStampAtom), XA_INTEGER, 8, PropModeAppend,
                    nullptr, 0);
    XFlush(c.display);
}

struct Property {
    Atom type = None;
    int format = 0;
    std::string bytes;
};

// Reads our receiving property whole and deletes it, which tells an owner sending pieces
// that it may send the next.
Property TakeProperty(DesktopClipboard& c) {
    Property p;
    long offset = 0;
    for (;;) {
        Atom type = None;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(c.display, c.window, AtomOf(c, kReceiveAtom), offset,
                               kPropertyPieceUnits, True, AnyPropertyType, &type, &format, &items,
                               &after, &data) != Success)
            return {};
        p.type = type;
        p.format = format;
        if (data) {
            // Items of format 32 come as longs, but only text is read here, in format 8.
            if (format == 8) p.bytes.append(reinterpret_cast<const char*>(data), items);
            XFree(data);
        }
        if (after == 0 || format != 8) return p;
        offset += static_cast<long>(items / 4);
    }
}

bool IsTextType(const DesktopClipboard& c, const Property& p) {
    return p.format == 8 && (p.type == AtomOf(c, kUtf8StringAtom) || p.type == XA_STRING);
}

void TakeNotification(DesktopClipboard& c, const XSelectionEvent& e,
                      ClipboardClock::time_point now) {
    if (c.readState != DesktopClipboard::Asking || e.requestor != c.window ||
        e.selection != AtomOf(c, kClipboardAtom) || e.target != c.askedTarget ||
        e.time != c.readTime)
        return;
    if (e.property == None) {
        if (c.askedTarget == AtomOf(c, kUtf8StringAtom))
            Ask(c, XA_STRING);
        else
            Finish(c, ReadOutcome::NoText);
        return;
    }
    Property p = TakeProperty(c);
    if (p.type == AtomOf(c, kIncrAtom)) {
        // The owner sends the text in pieces, each once we have deleted the one before.
        c.readState = DesktopClipboard::Pieces;
        c.received.clear();
        c.readDeadline = now + kClipboardPatience;
        return;
    }
    if (IsTextType(c, p))
        Finish(c, ReadOutcome::Text, std::move(p.bytes));
    else
        Finish(c, ReadOutcome::NoText);
}

void TakePiece(DesktopClipboard& c, ClipboardClock::time_point now) {
    Property p = TakeProperty(c);
    if (!IsTextType(c, p) && !(p.format == 8 && p.bytes.empty())) {
        Finish(c, ReadOutcome::NoText);
        return;
    }
    // A piece of no bytes ends the text.
    if (p.bytes.empty()) {
        Finish(c, ReadOutcome::Text, std::move(c.received));
        return;
    }
    c.received += p.bytes;
    c.readDeadline = now + kClipboardPatience;
}

void TakePropertyChange(DesktopClipboard& c, const XPropertyEvent& e,
                        ClipboardClock::time_point now) {
    if (e.state == PropertyDelete)
        for (Sending& s : c.sendings)
            if (s.requestor == e.window && s.property == e.atom && !s.done) SendPiece(c, s, now);
    if (e.window != c.window || e.state != PropertyNewValue) return;
    if (e.atom == AtomOf(c, kStampAtom) && c.offerWaiting) TakeSelections(c, e.time);
    if (e.atom == AtomOf(c, kStampAtom) && c.readState == DesktopClipboard::Stamping) {
        c.readTime = e.time;
        Ask(c, AtomOf(c, kUtf8StringAtom));
    }
    if (e.atom == AtomOf(c, kReceiveAtom) && c.readState == DesktopClipboard::Pieces)
        TakePiece(c, now);
}

// Whether anything has come on the connection. One look at the socket costs a pass less
// than XPending, which tries several reads on an idle connection.
bool SomethingCame(Display* d) {
    if (XEventsQueued(d, QueuedAlready) > 0) return true;
    pollfd socket = {ConnectionNumber(d), POLLIN, 0};
    return poll(&socket, 1, 0) > 0;
}

}  // namespace

DesktopClipboard* OpenDesktopClipboard() {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return nullptr;
    auto* c = new DesktopClipboard;
    c->display = display;
    WatchErrors(display, true);
    XInternAtoms(display, const_cast<char**>(kAtomNames), kAtomCount, False, c->atoms);
    c->window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(display, c->window, PropertyChangeMask);
    XFlush(display);
    return c;
}

void CloseDesktopClipboard(DesktopClipboard* clipboard) {
    if (!clipboard) return;
    XDestroyWindow(clipboard->display, clipboard->window);
    XCloseDisplay(clipboard->display);
    WatchErrors(clipboard->display, false);
    delete clipboard;
}

void OfferText(DesktopClipboard& c, const std::string& text) {
    c.offered = text;
    c.offerWaiting = true;
    c.offerOutcome.reset();
    AskForTime(c);
}

void RequestText(DesktopClipboard& c, ClipboardClock::time_point now) {
    if (c.readState != DesktopClipboard::Idle) return;
    c.reading.reset();
    if (c.holdsClipboard || c.offerWaiting) {
        c.reading = ClipboardReading{ReadOutcome::Text, c.offered};
        return;
    }
    // What a read given up on may have left there is no answer to this one.
    XDeleteProperty(c.display, c.window, AtomOf(c, kReceiveAtom));
    c.readDeadline = now + kClipboardPatience;
    c.readState = DesktopClipboard::Stamping;
    AskForTime(c);
}

void PollDesktopClipboard(DesktopClipboard& c, ClipboardClock::time_point now) {
    // Answers and pieces go out at the end; a pass with nothing to send sends nothing.
    bool sending = false;
    while (SomethingCame(c.display) && XPending(c.display) > 0) {
        sending = true;
        XEvent e;
        XNextEvent(c.display, &e);
        switch (e.type) {
            case SelectionRequest: AnswerRequest(c, e.xselectionrequest, now); break;
            case SelectionClear: LoseSelection(c, e.xselectionclear); break;
            case SelectionNotify: TakeNotification(c, e.xselection, now); break;
            case PropertyNotify: TakePropertyChange(c, e.xproperty, now); break;
            default: break;
        }
    }
    if (c.readState != DesktopClipboard::Idle && now >= c.readDeadline)
        Finish(c, ReadOutcome::NoAnswer);
    // A requestor that stops taking pieces, or is gone, is given up on; the one that took the
    // last piece is done.
    for (auto s = c.sendings.begin(); s != c.sendings.end();) {
        if (!s->done && now < s->deadline) {
            ++s;
            continue;
        }
        XSelectInput(c.display, s->requestor, NoEventMask);
        s = c.sendings.erase(s);
        sending = true;
    }
    if (sending) XFlush(c.display);
}

std::optional<OfferOutcome> TakeOfferOutcome(DesktopClipboard& c) {
    std::optional<OfferOutcome> outcome = c.offerOutcome;
    c.offerOutcome.reset();
    return outcome;
}

std::optional<ClipboardReading> TakeReading(DesktopClipboard& c) {
    std::optional<ClipboardReading> reading = std::move(c.reading);
    c.reading.reset();
    return reading;
}

bool ReadingText(const DesktopClipboard& c) {
    return c.readState != DesktopClipboard::Idle;
}

bool HoldsClipboard(const DesktopClipboard& c) {
    return c.holdsClipboard;
}
