/*
 * Owns the X CLIPBOARD for a text on a private connection and answers other programs' requests for
 * it. Own takes the selection; ProcessEvents then passes arriving events to Handle, which gives
 * selection requests to Answer and property changes to Continue. Answer writes a text that fits
 * into the requestor's property at once, or records a transfer that Continue moves on by one
 * increment for each deletion of the property. Each transfer holds its own Source, so a new text
 * or the loss of the selection does not disturb one that is running.
 */
#include "desktop/qt/x11_text_selection.h"

#include <QAbstractEventDispatcher>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <vector>

#include "desktop/qt/x11_clipboard_session.h"
#include "desktop/qt/x11_wire.h"

namespace desktop::qt {

namespace {

// A transfer whose requestor has not asked for the next increment for this
// many ticks of the stale check has been given up by it.
constexpr int kStaleTicks = 5;
constexpr int kTickMilliseconds = 1000;
}  // namespace

std::unique_ptr<X11TextSelection> X11TextSelection::Connect() {
    if (!ServesX11Clipboard(CurrentX11ClipboardSession())) {
        return nullptr;
    }
    const QByteArray display = qgetenv("DISPLAY");
    int screenNumber = 0;
    xcb_connection_t* connection =
        xcb_connect(display.isEmpty() ? nullptr : display.constData(), &screenNumber);
    // xcb_connect returns an object even when it fails, so the failure path below must disconnect
    // as well.
    xcb_screen_t* screen =
        xcb_connection_has_error(connection) ? nullptr : ScreenOf(connection, screenNumber);
    if (screen == nullptr) {
        xcb_disconnect(connection);
        return nullptr;
    }
    const xcb_window_t window = xcb_generate_id(connection);
    // Without this mask the server would not report changes of the window's properties, and
    // ServerTime would wait for an event that never comes.
    const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &mask);
    const auto atoms =
        InternAtoms<12>(connection, {"CLIPBOARD", "TARGETS", "MULTIPLE", "TIMESTAMP", "UTF8_STRING",
                                     "text/plain", "text/plain;charset=utf-8", "TEXT", "INCR",
                                     "CLIPBOARD_MANAGER", "SAVE_TARGETS", "_CLIPMAVEN_SELECTION"});
    // Requests are matched by comparing atoms, so one that is None makes the whole set unusable.
    if (std::find(atoms.begin(), atoms.end(), XCB_ATOM_NONE) != atoms.end()) {
        xcb_disconnect(connection);
        return nullptr;
    }
    // Filled by position: the names above must stay in the order of the fields of Atoms.
    const Atoms named{atoms[0], atoms[1], atoms[2], atoms[3], atoms[4],  atoms[5],
                      atoms[6], atoms[7], atoms[8], atoms[9], atoms[10], atoms[11]};
    return std::unique_ptr<X11TextSelection>(new X11TextSelection(connection, window, named));
}

X11TextSelection::X11TextSelection(xcb_connection_t* connection, xcb_window_t window, Atoms atoms)
    : connection_(connection), window_(window), atoms_(atoms) {
    // The increment, like any request, must fit in the server's largest one.
    const std::size_t largest = std::size_t{xcb_get_maximum_request_length(connection)} * 4;
    // The server states its limit in units of four bytes, and 64 bytes are kept free for the
    // request's own fields. A limit of 65535 units is 262140 bytes and gives increments of 262076;
    // with a limit well above 1 MB, kIncrement decides.
    increment_ = std::min(kIncrement, largest - 64);
    readable_ = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(connection),
                                                  QSocketNotifier::Read);
    connect(readable_.get(), &QSocketNotifier::activated, this, [this] { ProcessEvents(true); });
    // Events that arrived while a reply was awaited wait in the connection's
    // queue, where the socket shows nothing of them.
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance()) {
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this,
                [this] { ProcessEvents(false); });
    }
    staleCheck_.setInterval(kTickMilliseconds);
    connect(&staleCheck_, &QTimer::timeout, this, [this] { DropStaleTransfers(); });
    xcb_flush(connection_);
}

X11TextSelection::~X11TextSelection() {
    // The hand-over comes first, while window and connection still exist. The notifier goes before
    // xcb_disconnect closes the descriptor that it watches.
    HandOverToManager();
    readable_.reset();
    xcb_destroy_window(connection_, window_);
    xcb_disconnect(connection_);
}

// The server's time now, from a property change of the owner's own window.
xcb_timestamp_t X11TextSelection::ServerTime() {
    // Appending zero bytes leaves the property's value as it is, yet the server still reports a
    // change, with its time.
    xcb_change_property(connection_, XCB_PROP_MODE_APPEND, window_, atoms_.transfer,
                        XCB_ATOM_STRING, 8, 0, nullptr);
    xcb_flush(connection_);
    while (xcb_generic_event_t* event = xcb_wait_for_event(connection_)) {
        const Reply<xcb_generic_event_t> owned(event, &std::free);
        if ((event->response_type & 0x7F) == XCB_PROPERTY_NOTIFY) {
            const auto& notify = *reinterpret_cast<const xcb_property_notify_event_t*>(event);
            if (notify.window == window_ && notify.atom == atoms_.transfer) {
                return notify.time;
            }
        }
        // This event has been taken off the queue, so it must be handled here or a request that
        // came in meanwhile would stay unanswered.
        Handle(*event);
    }
    // The wait ends without an event only when the connection has failed.
    return XCB_CURRENT_TIME;
}

bool X11TextSelection::Own(ui::SharedText text) {
    // A real time is needed instead of XCB_CURRENT_TIME, because Answer and the SelectionClear
    // case compare their events with it.
    const xcb_timestamp_t time = ServerTime();
    xcb_set_selection_owner(connection_, window_, atoms_.clipboard, time);
    // Setting the owner has no reply, and the server ignores a request whose time is older than
    // the last change of owner. Asking for the owner shows the outcome.
    const Reply<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(
            connection_, xcb_get_selection_owner(connection_, atoms_.clipboard), nullptr),
        &std::free);
    if (!owner || owner->owner != window_) {
        return false;
    }
    // Replaced only once ownership is confirmed: a failed call leaves text and time as they were.
    // The Latin-1 form belongs to the old text and goes with it.
    text_ = std::move(text);
    latin1_.reset();
    ownedSince_ = time;
    return true;
}

void X11TextSelection::ProcessEvents(bool readSocket) {
    const auto next = readSocket ? &xcb_poll_for_event : &xcb_poll_for_queued_event;
    while (xcb_generic_event_t* event = next(connection_)) {
        const Reply<xcb_generic_event_t> owned(event, &std::free);
        Handle(*event);
    }
    xcb_flush(connection_);
}

void X11TextSelection::Handle(const xcb_generic_event_t& event) {
    switch (event.response_type & 0x7F) {
        case XCB_SELECTION_REQUEST:
            Answer(reinterpret_cast<const xcb_selection_request_event_t&>(event));
            break;
        case XCB_PROPERTY_NOTIFY:
            Continue(reinterpret_cast<const xcb_property_notify_event_t&>(event));
            break;
        case XCB_SELECTION_CLEAR: {
            const auto& clear = reinterpret_cast<const xcb_selection_clear_event_t&>(event);
            // A clear from before the latest Own concerns an earlier ownership. If the selection
            // was taken again at 5000, a clear stamped 4000 must not drop the new text.
            if (clear.selection == atoms_.clipboard && clear.time >= ownedSince_) {
                text_.reset();
                latin1_.reset();
            }
            break;
        }
        default:
            // Errors, mostly about requestors that went away mid-transfer.
            break;
    }
}

void X11TextSelection::Answer(const xcb_selection_request_event_t& request) {
    // Requestors from before ICCCM name no property: the target serves.
    const xcb_atom_t property =
        request.property == XCB_ATOM_NONE ? request.target : request.property;
    // A request stamped before the ownership began is meant for an earlier owner: with ownedSince_
    // at 5000, one of 4990 is refused, while XCB_CURRENT_TIME is accepted.
    const bool current = text_ != nullptr && request.selection == atoms_.clipboard &&
                         (request.time == XCB_CURRENT_TIME || request.time >= ownedSince_);
    bool sent = false;
    // Set once for each request, so all targets of a MULTIPLE share it. With 1048576 bytes and a
    // text of 600000 asked for in two targets, the first goes at once and leaves 448576; the
    // second becomes a transfer.
    directBudget_ = increment_;
    if (current && request.target == atoms_.multiple) {
        // The fallback to the target does not serve here, because the property has to hold the
        // list of pairs.
        sent = request.property != XCB_ATOM_NONE && SendMultiple(request.requestor, property);
    } else if (current) {
        sent = Send(request.requestor, property, request.target);
    }
    // Sent after the property is written, since the requestor reads it on this notice. A property
    // of None tells it that the request was refused.
    SendSelectionNotify(connection_, request,
                        sent ? property : static_cast<xcb_atom_t>(XCB_ATOM_NONE));
    xcb_flush(connection_);
}

// MULTIPLE names (target, property) pairs in the requestor's property; each
// pair is served, and the ones that cannot be are given back with None.
bool X11TextSelection::SendMultiple(xcb_window_t requestor, xcb_atom_t property) {
    // The length counts 32-bit units, so at most 1024 atoms, or 512 pairs, are read.
    const Reply<xcb_get_property_reply_t> pairs(
        xcb_get_property_reply(connection_,
                               xcb_get_property(connection_, 0, requestor, property,
                                                XCB_GET_PROPERTY_TYPE_ANY, 0, 1024),
                               nullptr),
        &std::free);
    if (!pairs || pairs->format != 32) {
        return false;
    }
    const auto* value = static_cast<const xcb_atom_t*>(xcb_get_property_value(pairs.get()));
    std::vector<xcb_atom_t> answered(value, value + pairs->value_len);
    // Drops a last atom without a partner, so that i + 1 stays within the list: five atoms become
    // four.
    answered.resize(answered.size() & ~std::size_t{1});
    bool refused = false;
    for (std::size_t i = 0; i < answered.size(); i += 2) {
        if (answered[i + 1] == XCB_ATOM_NONE || answered[i] == atoms_.multiple ||
            !Send(requestor, answered[i + 1], answered[i])) {
            answered[i + 1] = XCB_ATOM_NONE;
            refused = true;
        }
    }
    // The list is written back only if a pair was changed. Even with each pair refused the request
    // itself counts as answered, and the requestor finds the refusals in the list.
    if (refused) {
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, requestor, property, pairs->type,
                            32, static_cast<std::uint32_t>(answered.size()), answered.data());
    }
    return true;
}

bool X11TextSelection::Send(xcb_window_t requestor, xcb_atom_t property, xcb_atom_t target) {
    if (target == atoms_.targets) {
        SendTargets(requestor, property);
        return true;
    }
    if (target == atoms_.timestamp) {
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, requestor, property,
                            XCB_ATOM_INTEGER, 32, 1, &ownedSince_);
        return true;
    }
    if (target == XCB_ATOM_STRING) {
        std::shared_ptr<Latin1Text> latin1 = Latin1();
        // Without memory for the Latin-1 form only this target is refused; the UTF-8 ones do not
        // need it.
        return latin1 != nullptr &&
               SendText(requestor, property, XCB_ATOM_STRING, Source{nullptr, std::move(latin1)});
    }
    const bool text = target == atoms_.utf8 || target == atoms_.textPlainUtf8 ||
                      target == atoms_.textPlain || target == atoms_.text;
    if (!text) {
        return false;
    }
    // TEXT lets the owner choose the encoding.
    return SendText(requestor, property, target == atoms_.text ? atoms_.utf8 : target,
                    Source{text_, nullptr});
}

std::shared_ptr<Latin1Text> X11TextSelection::Latin1() {
    // Made on demand, because the constructor reads through the whole text. After a failure
    // latin1_ stays empty, so the next request tries again.
    if (latin1_ == nullptr) {
        try {
            latin1_ = std::make_shared<Latin1Text>(text_);
        } catch (const std::bad_alloc&) {
            return nullptr;
        }
    }
    return latin1_;
}

// A text that fits what the request may still send goes at once; any other
// goes by increments, which cost nothing until the requestor takes them.
bool X11TextSelection::SendText(xcb_window_t requestor, xcb_atom_t property, xcb_atom_t type,
                                Source source) {
    const std::size_t size = source.Size();
    // Compared with what is left of the budget, not with the increment, so even a small text
    // becomes a transfer once earlier targets have used the budget up.
    if (size > directBudget_) {
        StartTransfer(requestor, property, type, std::move(source));
        return true;
    }
    try {
        const std::string_view bytes = source.Piece(0, size);
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, requestor, property, type, 8,
                            static_cast<std::uint32_t>(bytes.size()), bytes.data());
    } catch (const std::bad_alloc&) {
        return false;
    }
    directBudget_ -= size;
    return true;
}

std::size_t X11TextSelection::Source::Size() const {
    return latin1 ? latin1->Size() : text->size();
}

std::string_view X11TextSelection::Source::Piece(std::size_t offset, std::size_t length) const {
    if (latin1) {
        return latin1->Piece(offset, length);
    }
    // The clamp keeps substr from throwing for an offset past the end. At the end the view is
    // empty, which Continue takes as the sign to finish.
    return std::string_view(*text).substr(std::min(offset, text->size()), length);
}

void X11TextSelection::SendTargets(xcb_window_t requestor, xcb_atom_t property) {
    // Must agree with what Answer and Send accept: a target added there stays unknown to
    // requestors until it is listed here.
    const std::array<xcb_atom_t, 8> targets{atoms_.targets, atoms_.multiple,      atoms_.timestamp,
                                            atoms_.utf8,    atoms_.textPlainUtf8, atoms_.textPlain,
                                            atoms_.text,    XCB_ATOM_STRING};
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, requestor, property, XCB_ATOM_ATOM, 32,
                        static_cast<std::uint32_t>(targets.size()), targets.data());
}

// The requestor learns the size, then takes increment after increment: each
// time it deletes the property, the next one takes its place, and an empty
// one ends the transfer.
void X11TextSelection::StartTransfer(xcb_window_t requestor, xcb_atom_t property, xcb_atom_t type,
                                     Source source) {
    // Selected before the INCR property is written; otherwise a quick requestor could delete it
    // unnoticed and then wait for the first increment in vain.
    SelectPropertyChanges(connection_, requestor, true);
    // The announced size has only 32 bits, so a larger text is announced with the greatest value
    // they hold; the transfer itself still runs to the end of the source.
    const auto size = static_cast<std::uint32_t>(
        std::min<std::size_t>(source.Size(), std::numeric_limits<std::uint32_t>::max()));
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, requestor, property, atoms_.incr, 32, 1,
                        &size);
    // A new request for the same window and property replaces an unfinished transfer and starts
    // again at offset 0.
    transfers_[{requestor, property}] = Transfer{std::move(source), type, 0, 0};
    // Starting a running timer begins its interval anew, so the new transfer gets a full second
    // before its first tick.
    staleCheck_.start();
}

void X11TextSelection::Continue(const xcb_property_notify_event_t& notify) {
    // Writing an increment also raises an event, with the state for a new value; only a deletion
    // shows that the requestor has taken the last one.
    if (notify.state != XCB_PROPERTY_DELETE) {
        return;
    }
    const auto found = transfers_.find({notify.window, notify.atom});
    if (found == transfers_.end()) {
        return;
    }
    Transfer& transfer = found->second;
    std::string_view piece;
    try {
        // With increments of 1048576, a text of 2500000 bytes goes out as 1048576, 1048576 and
        // 402848 bytes, then as an empty piece at the fourth deletion.
        piece = transfer.source.Piece(transfer.offset, increment_);
    } catch (const std::bad_alloc&) {
        // Out of memory for the Latin-1 form: the transfer ends short.
    }
    const std::size_t length = piece.size();
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, notify.window, notify.atom,
                        transfer.type, 8, static_cast<std::uint32_t>(length), piece.data());
    transfer.offset += length;
    transfer.idleTicks = 0;
    if (length == 0) {
        transfers_.erase(found);
        // Events are selected for a window, not for a property. While another transfer to the same
        // window runs, they must stay on or that one would stall.
        const bool windowInUse =
            std::any_of(transfers_.begin(), transfers_.end(),
                        [&](const auto& other) { return other.first.first == notify.window; });
        if (!windowInUse) {
            SelectPropertyChanges(connection_, notify.window, false);
        }
    }
    xcb_flush(connection_);
}

// Each tick ages all transfers, and Continue sets the count back to 0 whenever an increment is
// taken, so only silent ones reach the limit. The timer stops with the last transfer, and
// StartTransfer sets it going again.
void X11TextSelection::DropStaleTransfers() {
    for (auto& [key, transfer] : transfers_) {
        ++transfer.idleTicks;
    }
    std::erase_if(transfers_,
                  [](const auto& entry) { return entry.second.idleTicks >= kStaleTicks; });
    if (transfers_.empty()) {
        staleCheck_.stop();
    }
}

}  // namespace desktop::qt
