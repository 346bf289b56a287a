// The desktop clipboard through xcb, after the selection conventions: owning CLIPBOARD and
// PRIMARY, answering TARGETS, TIMESTAMP and the text targets (a long text in pieces), and
// reading with ConvertSelection. xcb rather than Xlib: it reads the socket a buffer at a time
// where Xlib's XPending reads for as long as anything comes, and a broken connection is an
// error to look at, not a fatal one that ends the program.
#include "shell/machine/desktop_clipboard.h"

#include <poll.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>
#include <xcb/xproto.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "codes/plant_code.h"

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
// a property count 32-bit units), so one poll can stop between any two parts.
constexpr uint32_t kPropertyPartBytes = 1u << 18;
// The most text a read takes, in the size of the text's bytes. X names a property's length
// in 32 bits, so the bound must be one that such a length can pass.
constexpr size_t kMostText = static_cast<size_t>(kPlantCodeTextMost);
static_assert(kPlantCodeTextMost > 0 && kPlantCodeTextMost < (1ll << 32) - 1,
              "a property's 32-bit length can name a text longer than a read takes");
// A text longer than this is sent in pieces of this size (the selection conventions' INCR),
// well below the smallest request size limit a server has.
constexpr size_t kSentPieceBytes = 1 << 16;
// Requests beyond a poll's answers are refused up to this many; the rest of a flood is
// dropped unanswered, as a server's own full queue would.
constexpr int kClipboardRefusalsPerPoll = 256;

// A text going to one requestor in pieces: the next piece goes once it has deleted the last.
// Every transfer holds the one offered text, never a copy of its own.
struct Sending {
    xcb_window_t requestor;
    xcb_atom_t property;
    xcb_atom_t type;
    std::shared_ptr<const std::string> text;
    size_t sent = 0;
    bool done = false;
    ClipboardClock::time_point deadline;
    ClipboardClock::time_point endsBy;
};

}  // namespace

struct DesktopClipboard {
    xcb_connection_t* connection = nullptr;
    xcb_window_t window = XCB_NONE;
    xcb_atom_t atoms[kAtomCount] = {};
    // The connection broke: nothing goes over it after.
    bool broken = false;

    // Offering: the text (null when none), whether it waits for a time to take the
    // selections with, and what it holds since when.
    std::shared_ptr<const std::string> offered;
    bool offerWaiting = false;
    xcb_timestamp_t heldSince = XCB_CURRENT_TIME;
    bool holdsClipboard = false;
    bool holdsPrimary = false;
    std::optional<OfferOutcome> offerOutcome;
    // The server's word on who owns CLIPBOARD and PRIMARY after we took them, asked without
    // waiting for it; the hold counts from the moment it was taken.
    bool checkingOwners = false;
    unsigned int ownerRequests[2] = {};
    std::optional<xcb_window_t> owners[2];
    std::vector<Sending> sendings;
    // Requests met in this poll.
    int requestsThisPoll = 0;

    // Reading: none, waiting for a time to ask with, asked for a target, asked how large the
    // answer is, taking it a part at a time, or waiting for the next piece of a text sent in
    // pieces. The time tells the answer to this read from a late one to an earlier.
    enum { Idle, Stamping, Asking, Looking, Taking, Pieces } readState = Idle;
    xcb_timestamp_t readTime = XCB_CURRENT_TIME;
    xcb_atom_t askedTarget = XCB_NONE;
    // The patience runs from the last sign of the owner; the transfer's time from the request.
    ClipboardClock::time_point readDeadline;
    ClipboardClock::time_point readEndsBy;
    // The property being taken: its type, how much of it is taken, and whether it is one
    // piece of many.
    xcb_atom_t takingType = XCB_NONE;
    uint32_t taken = 0;
    // The request for the property's size or its next part, whose reply is waited for
    // between passes, never in one.
    unsigned int propertyRequest = 0;
    bool propertyAsked = false;
    bool inPieces = false;
    // The owner has put the next piece there; it is taken when the poll has time for it.
    bool pieceWaiting = false;
    std::string received;
    std::optional<ClipboardReading> reading;
};

namespace {

xcb_atom_t AtomOf(const DesktopClipboard& c, AtomName name) {
    return c.atoms[name];
}

// Server times are milliseconds in 32 bits, wrapping every 49 days: a time is before another
// when it lies less than half the circle behind it.
bool Before(xcb_timestamp_t a, xcb_timestamp_t b) {
    return a != XCB_CURRENT_TIME && static_cast<int32_t>(a - b) < 0;
}

bool IsTextTarget(const DesktopClipboard& c, xcb_atom_t target) {
    return target == AtomOf(c, kUtf8StringAtom) || target == XCB_ATOM_STRING ||
           target == AtomOf(c, kTextAtom);
}

void ChangeProperty(DesktopClipboard& c, uint8_t mode, xcb_window_t window, xcb_atom_t property,
                    xcb_atom_t type, uint8_t format, uint32_t units, const void* data) {
    xcb_change_property(c.connection, mode, window, property, type, format, units, data);
}

void WatchProperties(DesktopClipboard& c, xcb_window_t window, bool watch) {
    const uint32_t mask = watch ? XCB_EVENT_MASK_PROPERTY_CHANGE : XCB_EVENT_MASK_NO_EVENT;
    xcb_change_window_attributes(c.connection, window, XCB_CW_EVENT_MASK, &mask);
}

// The owners' replies not come yet are let go as they come.
void StopCheckingOwners(DesktopClipboard& c) {
    for (int s = 0; s < 2; s++)
        if (c.checkingOwners && !c.owners[s]) xcb_discard_reply(c.connection, c.ownerRequests[s]);
    c.checkingOwners = false;
}

void TakeSelections(DesktopClipboard& c, xcb_timestamp_t time) {
    StopCheckingOwners(c);
    c.offerWaiting = false;
    xcb_set_selection_owner(c.connection, c.window, AtomOf(c, kClipboardAtom), time);
    xcb_set_selection_owner(c.connection, c.window, XCB_ATOM_PRIMARY, time);
    c.holdsClipboard = c.holdsPrimary = true;
    c.heldSince = time;
    // Another program may have taken a selection with a later time: the server says, in a
    // later pass.
    c.ownerRequests[0] = xcb_get_selection_owner(c.connection, AtomOf(c, kClipboardAtom)).sequence;
    c.ownerRequests[1] = xcb_get_selection_owner(c.connection, XCB_ATOM_PRIMARY).sequence;
    c.owners[0].reset();
    c.owners[1].reset();
    c.checkingOwners = true;
    xcb_flush(c.connection);
}

// Takes the owners' replies that have come; true once both have and the offer is settled.
bool SettleOwners(DesktopClipboard& c) {
    for (int s = 0; s < 2; s++) {
        if (c.owners[s]) continue;
        void* reply = nullptr;
        xcb_generic_error_t* error = nullptr;
        if (!xcb_poll_for_reply(c.connection, c.ownerRequests[s], &reply, &error)) continue;
        c.owners[s] =
            reply ? static_cast<xcb_get_selection_owner_reply_t*>(reply)->owner : XCB_NONE;
        free(reply);
        free(error);
    }
    if (!c.owners[0] || !c.owners[1]) return false;
    c.checkingOwners = false;
    // A clear that came meanwhile has had its say already.
    c.holdsClipboard = c.holdsClipboard && *c.owners[0] == c.window;
    c.holdsPrimary = c.holdsPrimary && *c.owners[1] == c.window;
    c.offerOutcome = c.holdsClipboard ? OfferOutcome::Held : OfferOutcome::Refused;
    return true;
}

// Starts sending the offered text in pieces: the property says INCR and how long the text
// is, and the requestor's deletes of the property are watched from here on.
void StartSending(DesktopClipboard& c, const xcb_selection_request_event_t& r, xcb_atom_t property,
                  xcb_atom_t type, ClipboardClock::time_point now) {
    WatchProperties(c, r.requestor, true);
    const uint32_t length = static_cast<uint32_t>(c.offered->size());
    ChangeProperty(c, XCB_PROP_MODE_REPLACE, r.requestor, property, AtomOf(c, kIncrAtom), 32, 1,
                   &length);
    c.sendings.push_back({r.requestor, property, type, c.offered, 0, false,
                          now + kClipboardPatience, now + kClipboardTransferTime});
}

// The requestor took the last piece: the next one, or a piece of no bytes after the last.
void SendPiece(DesktopClipboard& c, Sending& s, ClipboardClock::time_point now) {
    const size_t size = std::min(kSentPieceBytes, s.text->size() - s.sent);
    ChangeProperty(c, XCB_PROP_MODE_REPLACE, s.requestor, s.property, s.type, 8,
                   static_cast<uint32_t>(size), s.text->data() + s.sent);
    s.sent += size;
    s.done = size == 0;
    s.deadline = now + kClipboardPatience;
}

// Puts the answer to one request into the requestor's property; false when it has none, or
// when the transfers under way leave no room for another.
bool WriteAnswer(DesktopClipboard& c, const xcb_selection_request_event_t& r, xcb_atom_t property,
                 ClipboardClock::time_point now) {
    const bool held = (r.selection == AtomOf(c, kClipboardAtom) && c.holdsClipboard) ||
                      (r.selection == XCB_ATOM_PRIMARY && c.holdsPrimary);
    // A request older than our hold is one for the owner before us.
    if (!held || !c.offered || r.owner != c.window || Before(r.time, c.heldSince)) return false;
    if (r.target == AtomOf(c, kTargetsAtom)) {
        const xcb_atom_t targets[] = {AtomOf(c, kTargetsAtom), AtomOf(c, kTimestampAtom),
                                      AtomOf(c, kUtf8StringAtom), XCB_ATOM_STRING,
                                      AtomOf(c, kTextAtom)};
        ChangeProperty(c, XCB_PROP_MODE_REPLACE, r.requestor, property, XCB_ATOM_ATOM, 32,
                       sizeof targets / sizeof targets[0], targets);
        return true;
    }
    if (r.target == AtomOf(c, kTimestampAtom)) {
        const uint32_t time = c.heldSince;
        ChangeProperty(c, XCB_PROP_MODE_REPLACE, r.requestor, property, XCB_ATOM_INTEGER, 32, 1,
                       &time);
        return true;
    }
    if (!IsTextTarget(c, r.target)) return false;
    // Plant codes are plain ASCII, so STRING and TEXT get the same bytes as UTF8_STRING.
    const xcb_atom_t type =
        r.target == AtomOf(c, kUtf8StringAtom) ? r.target : xcb_atom_t{XCB_ATOM_STRING};
    if (c.offered->size() > kSentPieceBytes) {
        if (static_cast<int>(c.sendings.size()) >= kMaxClipboardTransfers) return false;
        StartSending(c, r, property, type, now);
        return true;
    }
    ChangeProperty(c, XCB_PROP_MODE_REPLACE, r.requestor, property, type, 8,
                   static_cast<uint32_t>(c.offered->size()), c.offered->data());
    return true;
}

void AnswerRequest(DesktopClipboard& c, const xcb_selection_request_event_t& r,
                   ClipboardClock::time_point now) {
    // Beyond its share of a poll, a request is refused unlooked at, and beyond the refusals
    // dropped: a program asking without end costs the poll next to nothing.
    const int met = c.requestsThisPoll++;
    if (met >= kClipboardAnswersPerPoll + kClipboardRefusalsPerPoll) return;
    // A requestor of the oldest conventions names no property: the target is the property.
    const xcb_atom_t property = r.property != XCB_NONE ? r.property : r.target;
    const bool answered = met < kClipboardAnswersPerPoll && WriteAnswer(c, r, property, now);
    // Sent as the 32 bytes of an event, whatever the struct's own size.
    char event[32] = {};
    xcb_selection_notify_event_t reply = {};
    reply.response_type = XCB_SELECTION_NOTIFY;
    reply.time = r.time;
    reply.requestor = r.requestor;
    reply.selection = r.selection;
    reply.target = r.target;
    reply.property = answered ? property : XCB_NONE;
    std::memcpy(event, &reply, std::min(sizeof event, sizeof reply));
    xcb_send_event(c.connection, 0, r.requestor, XCB_EVENT_MASK_NO_EVENT, event);
}

void LoseSelection(DesktopClipboard& c, const xcb_selection_clear_event_t& e) {
    // A clear from before our latest hold is about a hold we have already given up.
    if (Before(e.time, c.heldSince)) return;
    if (e.selection == AtomOf(c, kClipboardAtom)) c.holdsClipboard = false;
    if (e.selection == XCB_ATOM_PRIMARY) c.holdsPrimary = false;
    if (!c.holdsClipboard && !c.holdsPrimary) c.offered.reset();
}

void Finish(DesktopClipboard& c, ReadOutcome outcome, std::string text = {}) {
    // A reply still to come is let go as it comes, not kept for nobody.
    if (c.propertyAsked) xcb_discard_reply(c.connection, c.propertyRequest);
    c.propertyAsked = false;
    c.readState = DesktopClipboard::Idle;
    c.pieceWaiting = false;
    // The memory goes too: a text refused as too long leaves none behind.
    std::string().swap(c.received);
    c.reading = ClipboardReading{outcome, std::move(text)};
}

void Ask(DesktopClipboard& c, xcb_atom_t target) {
    c.askedTarget = target;
    c.readState = DesktopClipboard::Asking;
    xcb_convert_selection(c.connection, c.window, AtomOf(c, kClipboardAtom), target,
                          AtomOf(c, kReceiveAtom), c.readTime);
    xcb_flush(c.connection);
}

// A zero-length append changes nothing but brings a PropertyNotify with the server's time.
void AskForTime(DesktopClipboard& c) {
    ChangeProperty(c, XCB_PROP_MODE_APPEND, c.window, AtomOf(c, kStampAtom), XCB_ATOM_INTEGER, 8, 0,
                   nullptr);
    xcb_flush(c.connection);
}

void DeleteReceived(DesktopClipboard& c) {
    xcb_delete_property(c.connection, c.window, AtomOf(c, kReceiveAtom));
    xcb_flush(c.connection);
}

// Asks for up to `units` 32-bit units of our receiving property from `offset`; the reply is
// taken by PropertyReply in this pass or a later one.
void AskForProperty(DesktopClipboard& c, uint32_t offset, uint32_t units) {
    c.propertyRequest = xcb_get_property(c.connection, 0, c.window, AtomOf(c, kReceiveAtom),
                                         XCB_GET_PROPERTY_TYPE_ANY, offset, units)
                            .sequence;
    c.propertyAsked = true;
    xcb_flush(c.connection);
}

// Whether the reply to the property request has come; *reply is null when the request failed.
bool PropertyReply(DesktopClipboard& c, xcb_get_property_reply_t** reply) {
    void* r = nullptr;
    xcb_generic_error_t* error = nullptr;
    if (!xcb_poll_for_reply(c.connection, c.propertyRequest, &r, &error)) return false;
    c.propertyAsked = false;
    free(error);
    *reply = static_cast<xcb_get_property_reply_t*>(r);
    return true;
}

bool IsTextType(const DesktopClipboard& c, xcb_atom_t type, uint8_t format) {
    return format == 8 && (type == AtomOf(c, kUtf8StringAtom) || type == XCB_ATOM_STRING);
}

// The owner has put an answer, or the next piece of one, into our property: it is judged by
// its type and size, told by a reply of one unit, before the rest of it is read.
void StartTaking(DesktopClipboard& c) {
    AskForProperty(c, 0, 1);
    c.readState = DesktopClipboard::Looking;
}

void TakeLook(DesktopClipboard& c, xcb_get_property_reply_t* look, ClipboardClock::time_point now) {
    if (!look) return Finish(c, ReadOutcome::NoText);
    const xcb_atom_t type = look->type;
    const uint8_t format = look->format;
    const uint32_t seen = static_cast<uint32_t>(xcb_get_property_value_length(look));
    const uint32_t bytes = look->bytes_after + seen;
    uint32_t announced = 0;
    if (format == 32 && seen >= sizeof announced)
        std::memcpy(&announced, xcb_get_property_value(look), sizeof announced);
    free(look);
    if (!c.inPieces && type == AtomOf(c, kIncrAtom)) {
        // The owner sends the text in pieces, each once we have deleted the one before. The
        // length it names is only the least it will send, so the pieces are counted; a text
        // that is sure to be too long is refused before its first piece.
        if (announced > kMostText) return Finish(c, ReadOutcome::TooLong);
        DeleteReceived(c);
        c.inPieces = true;
        c.readState = DesktopClipboard::Pieces;
        c.readDeadline = now + kClipboardPatience;
        return;
    }
    // A piece of no bytes ends a text sent in pieces.
    if (c.inPieces && format == 8 && bytes == 0) {
        DeleteReceived(c);
        return Finish(c, ReadOutcome::Text, std::move(c.received));
    }
    if (!IsTextType(c, type, format)) return Finish(c, ReadOutcome::NoText);
    if (bytes > kMostText - c.received.size()) {
        // An owner sending pieces is left waiting for our delete rather than asked for more.
        if (!c.inPieces) DeleteReceived(c);
        return Finish(c, ReadOutcome::TooLong);
    }
    c.takingType = type;
    c.taken = 0;
    c.readState = DesktopClipboard::Taking;
    AskForProperty(c, 0, kPropertyPartBytes / 4);
}

// One part of the property being taken, and the request for the next. Once it is all there,
// the property is deleted, which tells an owner sending pieces that it may send the next.
void TakePart(DesktopClipboard& c, xcb_get_property_reply_t* part, ClipboardClock::time_point now) {
    if (!part) return Finish(c, ReadOutcome::NoText);
    // A property changed under the read, or grown past the bound, is no answer.
    const bool same = part->type == c.takingType && part->format == 8;
    const uint32_t length = static_cast<uint32_t>(xcb_get_property_value_length(part));
    const uint32_t after = part->bytes_after;
    if (same) c.received.append(static_cast<const char*>(xcb_get_property_value(part)), length);
    free(part);
    if (!same) return Finish(c, ReadOutcome::NoText);
    if (c.received.size() > kMostText) return Finish(c, ReadOutcome::TooLong);
    c.taken += length;
    if (after > 0 && length > 0) return AskForProperty(c, c.taken / 4, kPropertyPartBytes / 4);
    DeleteReceived(c);
    if (!c.inPieces) return Finish(c, ReadOutcome::Text, std::move(c.received));
    c.readState = DesktopClipboard::Pieces;
    c.readDeadline = now + kClipboardPatience;
}

void TakeNotification(DesktopClipboard& c, const xcb_selection_notify_event_t& e) {
    if (c.readState != DesktopClipboard::Asking || e.requestor != c.window ||
        e.selection != AtomOf(c, kClipboardAtom) || e.target != c.askedTarget ||
        e.time != c.readTime)
        return;
    if (e.property == XCB_NONE) {
        if (c.askedTarget == AtomOf(c, kUtf8StringAtom))
            Ask(c, XCB_ATOM_STRING);
        else
            Finish(c, ReadOutcome::NoText);
        return;
    }
    c.inPieces = false;
    c.received.clear();
    StartTaking(c);
}

void TakePropertyChange(DesktopClipboard& c, const xcb_property_notify_event_t& e,
                        ClipboardClock::time_point now) {
    if (e.state == XCB_PROPERTY_DELETE)
        for (Sending& s : c.sendings)
            if (s.requestor == e.window && s.property == e.atom && !s.done) SendPiece(c, s, now);
    if (e.window != c.window || e.state != XCB_PROPERTY_NEW_VALUE) return;
    if (e.atom == AtomOf(c, kStampAtom) && c.offerWaiting) TakeSelections(c, e.time);
    if (e.atom == AtomOf(c, kStampAtom) && c.readState == DesktopClipboard::Stamping) {
        c.readTime = e.time;
        Ask(c, AtomOf(c, kUtf8StringAtom));
    }
    if (e.atom == AtomOf(c, kReceiveAtom) && c.readState == DesktopClipboard::Pieces)
        c.pieceWaiting = true;
}

// Takes one event; a request only while `answering`. Errors (a requestor window gone by the
// time it is answered) are no fault of ours and come as events too: they are let go.
void TakeEvent(DesktopClipboard& c, const xcb_generic_event_t* e, ClipboardClock::time_point now,
               bool answering = true) {
    switch (e->response_type & ~0x80) {
        case XCB_SELECTION_REQUEST:
            if (answering)
                AnswerRequest(c, *reinterpret_cast<const xcb_selection_request_event_t*>(e), now);
            break;
        case XCB_SELECTION_CLEAR:
            LoseSelection(c, *reinterpret_cast<const xcb_selection_clear_event_t*>(e));
            break;
        case XCB_SELECTION_NOTIFY:
            TakeNotification(c, *reinterpret_cast<const xcb_selection_notify_event_t*>(e));
            break;
        case XCB_PROPERTY_NOTIFY:
            TakePropertyChange(c, *reinterpret_cast<const xcb_property_notify_event_t*>(e), now);
            break;
        default: break;
    }
}

// While a read or an offer waits on the server or the owner, or a text goes to another
// program in pieces, the rest of the poll's time may go to waiting for the socket: a text in
// many pieces then comes and goes at the pace of the round trips, not one a pass. What was
// sent goes out first, so that its answer can come. True when something came.
bool WaitForSocket(DesktopClipboard& c, ClipboardClock::time_point until) {
    if (c.readState == DesktopClipboard::Idle && !c.checkingOwners && !c.offerWaiting &&
        c.sendings.empty())
        return false;
    const auto left =
        std::chrono::duration_cast<std::chrono::nanoseconds>(until - ClipboardClock::now());
    if (left.count() <= 0 || xcb_flush(c.connection) <= 0) return false;
    const timespec timeout = {0, static_cast<long>(left.count())};
    pollfd socket = {xcb_get_file_descriptor(c.connection), POLLIN, 0};
    return ppoll(&socket, 1, &timeout, nullptr) > 0;
}

bool Broke(DesktopClipboard& c) {
    if (!c.broken && xcb_connection_has_error(c.connection)) c.broken = true;
    return c.broken;
}

// What is left of a broken connection: a read under way is over, and nothing is offered.
void GiveUpBroken(DesktopClipboard& c) {
    if (c.readState != DesktopClipboard::Idle) Finish(c, ReadOutcome::Broken);
    c.sendings.clear();
    c.offered.reset();
    c.offerWaiting = false;
    StopCheckingOwners(c);
    c.holdsClipboard = c.holdsPrimary = false;
}

}  // namespace

DesktopClipboard* OpenDesktopClipboard() {
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return nullptr;
    }
    // A write to a connection the server has closed fails with an error rather than ending
    // the program; the program writes to no pipe of its own.
    std::signal(SIGPIPE, SIG_IGN);
    const xcb_setup_t* setup = xcb_get_setup(connection);
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(setup);
    for (int s = 0; s < screenNumber && screens.rem > 0; s++) xcb_screen_next(&screens);
    if (screens.rem == 0) {
        xcb_disconnect(connection);
        return nullptr;
    }
    auto* c = new DesktopClipboard;
    c->connection = connection;
    xcb_intern_atom_cookie_t cookies[kAtomCount];
    for (int a = 0; a < kAtomCount; a++)
        cookies[a] = xcb_intern_atom(connection, 0, static_cast<uint16_t>(strlen(kAtomNames[a])),
                                     kAtomNames[a]);
    for (int a = 0; a < kAtomCount; a++) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookies[a], nullptr);
        c->atoms[a] = reply ? reply->atom : XCB_NONE;
        free(reply);
    }
    c->window = xcb_generate_id(connection);
    const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, c->window, screens.data->root, 0, 0, 1, 1,
                      0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screens.data->root_visual,
                      XCB_CW_EVENT_MASK, &events);
    xcb_flush(connection);
    return c;
}

void CloseDesktopClipboard(DesktopClipboard* clipboard) {
    if (!clipboard) return;
    // A broken connection sends nothing: it is only freed.
    if (!Broke(*clipboard)) {
        xcb_destroy_window(clipboard->connection, clipboard->window);
        xcb_flush(clipboard->connection);
    }
    xcb_disconnect(clipboard->connection);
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
    if (Broke(c)) {
        c.reading = ClipboardReading{ReadOutcome::Broken, {}};
        return;
    }
    if (c.offered && (c.holdsClipboard || c.offerWaiting)) {
        c.reading = ClipboardReading{ReadOutcome::Text, *c.offered};
        return;
    }
    // What a read given up on may have left there is no answer to this one.
    DeleteReceived(c);
    c.readDeadline = now + kClipboardPatience;
    c.readEndsBy = now + kClipboardTransferTime;
    c.readState = DesktopClipboard::Stamping;
    AskForTime(c);
}

void PollDesktopClipboard(DesktopClipboard& c, ClipboardClock::time_point now) {
    if (Broke(c)) return GiveUpBroken(c);
    // The time spent is the real clock's, whatever clock the deadlines are judged by.
    const ClipboardClock::time_point spendUntil = ClipboardClock::now() + kClipboardPollTime;
    c.requestsThisPoll = 0;
    // Events first, each read of the socket a buffer's worth; then the replies that have come
    // and the requests they lead to. A reply not there yet is looked for in the next pass.
    while (!Broke(c) && ClipboardClock::now() < spendUntil) {
        if (xcb_generic_event_t* e = xcb_poll_for_event(c.connection)) {
            TakeEvent(c, e, now);
            free(e);
            continue;
        }
        if (c.checkingOwners && SettleOwners(c)) continue;
        xcb_get_property_reply_t* reply = nullptr;
        if (c.readState == DesktopClipboard::Pieces && c.pieceWaiting) {
            c.pieceWaiting = false;
            StartTaking(c);
        } else if (c.readState == DesktopClipboard::Looking && PropertyReply(c, &reply)) {
            TakeLook(c, reply, now);
        } else if (c.readState == DesktopClipboard::Taking && PropertyReply(c, &reply)) {
            TakePart(c, reply, now);
        } else if (!WaitForSocket(c, spendUntil)) {
            break;
        }
    }
    // What the replies brought in with them is taken too, so nothing stays queued; requests
    // of a flood the poll's time could not meet are dropped unanswered.
    while (xcb_generic_event_t* e = xcb_poll_for_queued_event(c.connection)) {
        TakeEvent(c, e, now, false);
        free(e);
    }
    if (Broke(c)) return GiveUpBroken(c);
    if (c.readState != DesktopClipboard::Idle && (now >= c.readDeadline || now >= c.readEndsBy))
        Finish(c, ReadOutcome::NoAnswer);
    // A requestor that stops taking pieces, or is gone, is given up on; the one that took the
    // last piece is done.
    for (auto s = c.sendings.begin(); s != c.sendings.end();) {
        if (!s->done && now < s->deadline && now < s->endsBy) {
            ++s;
            continue;
        }
        WatchProperties(c, s->requestor, false);
        s = c.sendings.erase(s);
    }
    // Answers and pieces go out at the end; a flush of nothing sends nothing.
    xcb_flush(c.connection);
    if (Broke(c)) GiveUpBroken(c);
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
    return c.broken || xcb_connection_has_error(c.connection);
}

int ClipboardTransfers(const DesktopClipboard& c) {
    return static_cast<int>(c.sendings.size());
}

bool ClipboardWantsPasses(const DesktopClipboard& c) {
    return c.readState != DesktopClipboard::Idle || c.offerWaiting || c.checkingOwners ||
           !c.sendings.empty() || c.offerOutcome || c.reading;
}

int ClipboardSocket(const DesktopClipboard& c) {
    return xcb_get_file_descriptor(c.connection);
}
