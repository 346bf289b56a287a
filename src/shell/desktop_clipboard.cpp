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

// A property is read at most this many bytes at a time (a multiple of four: offsets into
// a property count 32-bit units), so one poll can stop between any two pieces.
constexpr long kPropertyPieceBytes = 1L << 20;
// A text longer than this is sent in pieces of this size (the selection conventions' INCR),
// well below the smallest request size limit a server has.
constexpr size_t kSentPieceBytes = 1 << 16;

// Connections whose errors are ours to swallow: a requestor window that is gone by the time
// it is answered is no fault of ours, and Xlib's default handler would end the program. A
// broken connection of ours is closed and the run goes on; the library's own keeps Xlib's
// handlers.
constexpr int kMaxConnections = 8;
std::atomic<Display*> g_connections[kMaxConnections];
XErrorHandler g_previousHandler = nullptr;
XIOErrorHandler g_previousIOHandler = nullptr;
bool g_handlersInstalled = false;

bool IsOurs(Display* display) {
    for (const std::atomic<Display*>& c : g_connections)
        if (c.load() == display) return true;
    return false;
}

int SwallowOurErrors(Display* display, XErrorEvent* event) {
    if (IsOurs(display)) return 0;
    return g_previousHandler ? g_previousHandler(display, event) : 0;
}

// Xlib calls this and then the connection's exit handler, which for ours only marks it
// broken: no message of Xlib's for a connection the program gets over.
int QuietForOurs(Display* display) {
    if (IsOurs(display)) return 0;
    return g_previousIOHandler ? g_previousIOHandler(display) : 0;
}

void WatchErrors(Display* display, bool watch) {
    for (std::atomic<Display*>& c : g_connections) {
        Display* expected = watch ? nullptr : display;
        if (c.compare_exchange_strong(expected, watch ? display : nullptr)) break;
    }
    // Installed once and kept: a handler installed after ours chains to ours, not around it.
    if (watch && !g_handlersInstalled) {
        g_previousHandler = XSetErrorHandler(SwallowOurErrors);
        g_previousIOHandler = XSetIOErrorHandler(QuietForOurs);
        g_handlersInstalled = true;
    }
}

// A text going to one requestor in pieces: the next piece goes once it has deleted the last.
// Every transfer holds the one offered text, never a copy of its own.
struct Sending {
    Window requestor;
    Atom property;
    Atom type;
    std::shared_ptr<const std::string> text;
    size_t sent = 0;
    bool done = false;
    ClipboardClock::time_point deadline;
    ClipboardClock::time_point endsBy;
};

}  // namespace

struct DesktopClipboard {
    Display* display = nullptr;
    Window window = None;
    Atom atoms[kAtomCount] = {};
    // Set by Xlib's exit handler when the connection breaks; nothing goes over it after.
    bool broken = false;

    // Offering: the text (null when none), whether it waits for a time to take the
    // selections with, and what it holds since when.
    std::shared_ptr<const std::string> offered;
    bool offerWaiting = false;
    Time heldSince = CurrentTime;
    bool holdsClipboard = false;
    bool holdsPrimary = false;
    std::optional<OfferOutcome> offerOutcome;
    std::vector<Sending> sendings;
    int answersThisPoll = 0;

    // Reading: none, waiting for a time to ask with, asked for a target, taking a property a
    // part at a time, or waiting for the next piece of a text sent in pieces. The time tells
    // the answer to this read from a late one to an earlier.
    enum { Idle, Stamping, Asking, Taking, Pieces } readState = Idle;
    Time readTime = CurrentTime;
    Atom askedTarget = None;
    // The patience runs from the last sign of the owner; the transfer's time from the request.
    ClipboardClock::time_point readDeadline;
    ClipboardClock::time_point readEndsBy;
    // The property being taken: its type, its size, and whether it is one piece of many.
    Atom takingType = None;
    unsigned long takingBytes = 0;
    unsigned long taken = 0;
    bool inPieces = false;
    // The owner has put the next piece there; it is taken when the poll has time for it.
    bool pieceWaiting = false;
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
    const long length = static_cast<long>(c.offered->size());
    XChangeProperty(c.display, r.requestor, property, AtomOf(c, kIncrAtom), 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&length), 1);
    c.sendings.push_back({r.requestor, property, type, c.offered, 0, false,
                          now + kClipboardPatience, now + kClipboardTransferTime});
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

// Puts the answer to one request into the requestor's property; false when it has none, or
// when the transfers under way leave no room for another.
bool WriteAnswer(DesktopClipboard& c, const XSelectionRequestEvent& r, Atom property,
                 ClipboardClock::time_point now) {
    Display* d = c.display;
    const bool held = (r.selection == AtomOf(c, kClipboardAtom) && c.holdsClipboard) ||
                      (r.selection == XA_PRIMARY && c.holdsPrimary);
    // A request older than our hold is one for the owner before us.
    if (!held || !c.offered || r.owner != c.window || Before(r.time, c.heldSince)) return false;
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
    if (c.offered->size() > kSentPieceBytes) {
        if (static_cast<int>(c.sendings.size()) >= kMaxClipboardTransfers) return false;
        StartSending(c, r, property, type, now);
        return true;
    }
    XChangeProperty(d, r.requestor, property, type, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(c.offered->data()),
                    static_cast<int>(c.offered->size()));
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
    // Beyond its share of a poll, a request is refused unlooked at: a program asking without
    // end gets refusals, and the poll's time goes to the rest.
    const bool answered =
        c.answersThisPoll < kClipboardAnswersPerPoll && WriteAnswer(c, r, property, now);
    c.answersThisPoll++;
    reply.xselection.property = answered ? property : None;
    XSendEvent(c.display, r.requestor, False, NoEventMask, &reply);
}

void LoseSelection(DesktopClipboard& c, const XSelectionClearEvent& e) {
    // A clear from before our latest hold is about a hold we have already given up.
    if (Before(e.time, c.heldSince)) return;
    if (e.selection == AtomOf(c, kClipboardAtom)) c.holdsClipboard = false;
    if (e.selection == XA_PRIMARY) c.holdsPrimary = false;
    if (!c.holdsClipboard && !c.holdsPrimary) c.offered.reset();
}

void Finish(DesktopClipboard& c, ReadOutcome outcome, std::string text = {}) {
    c.readState = DesktopClipboard::Idle;
    c.pieceWaiting = false;
    // The memory goes too: a text refused as too long leaves none behind.
    std::string().swap(c.received);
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

// What our receiving property holds, told by a reply of no data: its type, format and size.
struct PropertyLook {
    Atom type = None;
    int format = 0;
    unsigned long bytes = 0;
};

bool LookAtProperty(DesktopClipboard& c, PropertyLook* look) {
    unsigned long items = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(c.display, c.window, AtomOf(c, kReceiveAtom), 0, 0, False,
                                          AnyPropertyType, &look->type, &look->format, &items,
                                          &look->bytes, &data);
    if (data) XFree(data);
    return status == Success && !c.broken;
}

bool IsTextType(const DesktopClipboard& c, Atom type, int format) {
    return format == 8 && (type == AtomOf(c, kUtf8StringAtom) || type == XA_STRING);
}

// The owner has put an answer, or the next piece of one, into our property: it is judged by
// its type and size before a byte of it is read.
void StartTaking(DesktopClipboard& c, ClipboardClock::time_point now) {
    PropertyLook look;
    if (!LookAtProperty(c, &look)) return Finish(c, ReadOutcome::NoText);
    if (!c.inPieces && look.type == AtomOf(c, kIncrAtom)) {
        // The owner sends the text in pieces, each once we have deleted the one before. The
        // length it names is only the least it will send, so the pieces are counted too.
        XDeleteProperty(c.display, c.window, AtomOf(c, kReceiveAtom));
        c.inPieces = true;
        c.readState = DesktopClipboard::Pieces;
        c.received.clear();
        c.readDeadline = now + kClipboardPatience;
        return;
    }
    // A piece of no bytes ends a text sent in pieces.
    if (c.inPieces && look.format == 8 && look.bytes == 0) {
        XDeleteProperty(c.display, c.window, AtomOf(c, kReceiveAtom));
        return Finish(c, ReadOutcome::Text, std::move(c.received));
    }
    if (!IsTextType(c, look.type, look.format)) return Finish(c, ReadOutcome::NoText);
    if (look.bytes > kMaxClipboardTextBytes - c.received.size()) {
        // An owner sending pieces is left waiting for our delete rather than asked for more.
        if (!c.inPieces) XDeleteProperty(c.display, c.window, AtomOf(c, kReceiveAtom));
        return Finish(c, ReadOutcome::TooLong);
    }
    c.takingType = look.type;
    c.takingBytes = look.bytes;
    c.taken = 0;
    c.readState = DesktopClipboard::Taking;
}

// One part of the property being taken. Once it is all there, the property is deleted, which
// tells an owner sending pieces that it may send the next.
void TakePart(DesktopClipboard& c, ClipboardClock::time_point now) {
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(
        c.display, c.window, AtomOf(c, kReceiveAtom), static_cast<long>(c.taken / 4),
        kPropertyPieceBytes / 4, False, AnyPropertyType, &type, &format, &items, &after, &data);
    if (status != Success || c.broken) {
        if (data) XFree(data);
        return Finish(c, ReadOutcome::NoText);
    }
    // A property changed under the read, or grown past the bound, is no answer.
    const bool same = type == c.takingType && format == 8;
    if (same && data) c.received.append(reinterpret_cast<const char*>(data), items);
    if (data) XFree(data);
    if (!same) return Finish(c, ReadOutcome::NoText);
    if (c.received.size() > kMaxClipboardTextBytes) return Finish(c, ReadOutcome::TooLong);
    c.taken += items;
    if (after > 0 && items > 0) return;
    XDeleteProperty(c.display, c.window, AtomOf(c, kReceiveAtom));
    XFlush(c.display);
    if (!c.inPieces) return Finish(c, ReadOutcome::Text, std::move(c.received));
    c.readState = DesktopClipboard::Pieces;
    c.readDeadline = now + kClipboardPatience;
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
    c.inPieces = false;
    c.received.clear();
    StartTaking(c, now);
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
        c.pieceWaiting = true;
}

void TakeEvent(DesktopClipboard& c, XEvent& e, ClipboardClock::time_point now) {
    switch (e.type) {
        case SelectionRequest: AnswerRequest(c, e.xselectionrequest, now); break;
        case SelectionClear: LoseSelection(c, e.xselectionclear); break;
        case SelectionNotify: TakeNotification(c, e.xselection, now); break;
        case PropertyNotify: TakePropertyChange(c, e.xproperty, now); break;
        default: break;
    }
}

// Whether anything has come on the connection. One look at the socket costs a pass less
// than XPending, which tries several reads on an idle connection.
bool SomethingCame(Display* d) {
    if (XEventsQueued(d, QueuedAlready) > 0) return true;
    pollfd socket = {ConnectionNumber(d), POLLIN, 0};
    return poll(&socket, 1, 0) > 0;
}

// Xlib's exit handler for our connection: where Xlib would end the program, the connection is
// only marked broken, and Xlib sends nothing more over it.
void MarkBroken(Display*, void* clipboard) {
    static_cast<DesktopClipboard*>(clipboard)->broken = true;
}

// What is left of a broken connection: a read under way is over, and nothing is offered.
void GiveUpBroken(DesktopClipboard& c) {
    if (c.readState != DesktopClipboard::Idle) Finish(c, ReadOutcome::Broken);
    c.sendings.clear();
    c.offered.reset();
    c.offerWaiting = false;
    c.holdsClipboard = c.holdsPrimary = false;
}

}  // namespace

DesktopClipboard* OpenDesktopClipboard() {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return nullptr;
    auto* c = new DesktopClipboard;
    c->display = display;
    WatchErrors(display, true);
    XSetIOErrorExitHandler(display, MarkBroken, c);
    XInternAtoms(display, const_cast<char**>(kAtomNames), kAtomCount, False, c->atoms);
    c->window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(display, c->window, PropertyChangeMask);
    XFlush(display);
    return c;
}

void CloseDesktopClipboard(DesktopClipboard* clipboard) {
    if (!clipboard) return;
    // A broken connection sends nothing: Xlib only frees it.
    if (!clipboard->broken) XDestroyWindow(clipboard->display, clipboard->window);
    XCloseDisplay(clipboard->display);
    WatchErrors(clipboard->display, false);
    delete clipboard;
}

void OfferText(DesktopClipboard& c, const std::string& text) {
    c.offered = std::make_shared<const std::string>(text);
    c.offerWaiting = true;
    c.offerOutcome.reset();
    AskForTime(c);
}

void RequestText(DesktopClipboard& c, ClipboardClock::time_point now) {
    if (c.readState != DesktopClipboard::Idle) return;
    c.reading.reset();
    if (c.broken) {
        c.reading = ClipboardReading{ReadOutcome::Broken, {}};
        return;
    }
    if (c.offered && (c.holdsClipboard || c.offerWaiting)) {
        c.reading = ClipboardReading{ReadOutcome::Text, *c.offered};
        return;
    }
    // What a read given up on may have left there is no answer to this one.
    XDeleteProperty(c.display, c.window, AtomOf(c, kReceiveAtom));
    c.readDeadline = now + kClipboardPatience;
    c.readEndsBy = now + kClipboardTransferTime;
    c.readState = DesktopClipboard::Stamping;
    AskForTime(c);
}

void PollDesktopClipboard(DesktopClipboard& c, ClipboardClock::time_point now) {
    if (c.broken) return GiveUpBroken(c);
    Display* d = c.display;
    // The time spent is the real clock's, whatever clock the deadlines are judged by.
    const ClipboardClock::time_point spendUntil = ClipboardClock::now() + kClipboardPollTime;
    c.answersThisPoll = 0;
    // Events first, so the queue drains; then a part of a property or the next piece.
    while (!c.broken && ClipboardClock::now() < spendUntil) {
        if (SomethingCame(d) && XPending(d) > 0) {
            XEvent e;
            XNextEvent(d, &e);
            TakeEvent(c, e, now);
        } else if (c.readState == DesktopClipboard::Pieces && c.pieceWaiting) {
            c.pieceWaiting = false;
            StartTaking(c, now);
        } else if (c.readState == DesktopClipboard::Taking) {
            TakePart(c, now);
        } else {
            break;
        }
    }
    // A flood the poll's time could not drain: requests beyond the queue's bound go unanswered.
    while (!c.broken && XEventsQueued(d, QueuedAlready) > kMaxQueuedClipboardEvents) {
        XEvent e;
        XNextEvent(d, &e);
        if (e.type != SelectionRequest) TakeEvent(c, e, now);
    }
    if (c.broken) return GiveUpBroken(c);
    if (c.readState != DesktopClipboard::Idle && (now >= c.readDeadline || now >= c.readEndsBy))
        Finish(c, ReadOutcome::NoAnswer);
    // A requestor that stops taking pieces, or is gone, is given up on; the one that took the
    // last piece is done.
    for (auto s = c.sendings.begin(); s != c.sendings.end();) {
        if (!s->done && now < s->deadline && now < s->endsBy) {
            ++s;
            continue;
        }
        XSelectInput(d, s->requestor, NoEventMask);
        s = c.sendings.erase(s);
    }
    // Answers and pieces go out at the end; a flush of nothing sends nothing.
    XFlush(d);
    if (c.broken) GiveUpBroken(c);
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

bool ClipboardBroken(const DesktopClipboard& c) {
    return c.broken;
}

int ClipboardTransfers(const DesktopClipboard& c) {
    return static_cast<int>(c.sendings.size());
}
