/*
 * Holds a Wayland connection of its own through which one text at a time is made the clipboard's
 * and written to the programs that paste it. Connect binds the globals and passes them to the
 * constructor, which opens the data device and ties the socket to Qt's event loop. Own then sets
 * source_ and text_ together, and Cancelled clears them together. Events come in through the
 * static handlers of Events, dispatched either by ProcessEvents or inside Own's round trip, so
 * handlers can run before Own returns. A connection error or a finished device makes Own refuse.
 */
#include "desktop/qt/wayland_data_control.h"

#include <wayland-client.h>

#include <QMetaObject>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "desktop/posix/unique_fd.h"
#include "desktop/qt/text_pipe_send.h"
#include "wlr-data-control-unstable-v1-client-protocol.h"

namespace desktop::qt {

namespace {

// What the registry lists: the first seat and the data-control manager.
struct Found {
    wl_registry* registry = nullptr;
    wl_seat* seat = nullptr;
    zwlr_data_control_manager_v1* manager = nullptr;
};

void OnGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
              std::uint32_t) {
    // Only the first global of each kind is bound, so a second seat is passed over. Binding at
    // version 1 keeps the compositor to the events of that version.
    auto* found = static_cast<Found*>(data);
    if (found->seat == nullptr && std::strcmp(interface, wl_seat_interface.name) == 0) {
        found->seat =
            static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    } else if (found->manager == nullptr &&
               std::strcmp(interface, zwlr_data_control_manager_v1_interface.name) == 0) {
        found->manager = static_cast<zwlr_data_control_manager_v1*>(
            wl_registry_bind(registry, name, &zwlr_data_control_manager_v1_interface, 1));
    }
}

void OnGlobalRemove(void*, wl_registry*, std::uint32_t) {}

constexpr wl_registry_listener kRegistryListener{OnGlobal, OnGlobalRemove};

void OnOfferType(void*, zwlr_data_control_offer_v1*, const char*) {}

constexpr zwlr_data_control_offer_v1_listener kOfferListener{OnOfferType};

// For a Connect that fails, when no WaylandDataControl exists to own these. The proxies belong to
// the display, so they go before the disconnect; each may be null if its global was not announced.
void Release(Found& found, wl_display* display) {
    if (found.manager != nullptr) {
        zwlr_data_control_manager_v1_destroy(found.manager);
    }
    if (found.seat != nullptr) {
        wl_seat_destroy(found.seat);
    }
    if (found.registry != nullptr) {
        wl_registry_destroy(found.registry);
    }
    wl_display_disconnect(display);
}

}  // namespace

// libwayland calls plain functions with the data pointer given to add_listener, which is the
// WaylandDataControl here; each handler casts it back and forwards. Send drops the MIME type
// because the same text answers all the offered types.
struct WaylandDataControl::Events {
    static void Send(void* data, zwlr_data_control_source_v1* source, const char*, int pipe) {
        static_cast<WaylandDataControl*>(data)->StartSend(source, pipe);
    }
    static void Cancelled(void* data, zwlr_data_control_source_v1* source) {
        static_cast<WaylandDataControl*>(data)->Cancelled(source);
    }
    static void DataOffer(void* data, zwlr_data_control_device_v1*,
                          zwlr_data_control_offer_v1* offer) {
        // An offer's types are announced right after it, so the listener is set here, although it
        // ignores them. The offer is kept only so that ForgetOffers can destroy it.
        zwlr_data_control_offer_v1_add_listener(offer, &kOfferListener, nullptr);
        static_cast<WaylandDataControl*>(data)->offers_.push_back(offer);
    }
    static void Selection(void* data, zwlr_data_control_device_v1*, zwlr_data_control_offer_v1*) {
        static_cast<WaylandDataControl*>(data)->ForgetOffers();
    }
    static void Finished(void* data, zwlr_data_control_device_v1*) {
        static_cast<WaylandDataControl*>(data)->DeviceFinished();
    }
    static void PrimarySelection(void*, zwlr_data_control_device_v1*, zwlr_data_control_offer_v1*) {
    }

    static constexpr zwlr_data_control_source_v1_listener kSource{Send, Cancelled};
    static constexpr zwlr_data_control_device_v1_listener kDevice{DataOffer, Selection, Finished,
                                                                  PrimarySelection};
};

const std::vector<const char*>& WaylandDataControl::TextTypes() {
    static const std::vector<const char*> types{"text/plain;charset=utf-8", "text/plain",
                                                "UTF8_STRING", "STRING", "TEXT"};
    return types;
}

std::unique_ptr<WaylandDataControl> WaylandDataControl::Connect() {
    // wl_display_connect(nullptr) falls back to a default socket name when the variable is unset,
    // so the check keeps that case from reaching a compositor.
    const char* session = std::getenv("WAYLAND_DISPLAY");
    if (session == nullptr || *session == '\0') {
        return nullptr;
    }
    wl_display* display = wl_display_connect(nullptr);
    if (display == nullptr) {
        return nullptr;
    }
    Found found;
    found.registry = wl_display_get_registry(display);
    wl_registry_add_listener(found.registry, &kRegistryListener, &found);
    // The registry announces its globals within this round trip; what is still null afterwards is
    // not offered.
    if (wl_display_roundtrip(display) < 0 || found.seat == nullptr || found.manager == nullptr) {
        Release(found, display);
        return nullptr;
    }
    return std::unique_ptr<WaylandDataControl>(
        new WaylandDataControl(display, found.registry, found.seat, found.manager));
}

WaylandDataControl::WaylandDataControl(wl_display* display, wl_registry* registry, wl_seat* seat,
                                       zwlr_data_control_manager_v1* manager)
    : display_(display), registry_(registry), seat_(seat), manager_(manager) {
    device_ = zwlr_data_control_manager_v1_get_data_device(manager_, seat_);
    zwlr_data_control_device_v1_add_listener(device_, &Events::kDevice, this);
    // No round trip follows, so without the flush the device request would stay in the client's
    // buffer.
    wl_display_flush(display_);
    notifier_ =
        std::make_unique<QSocketNotifier>(wl_display_get_fd(display_), QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &WaylandDataControl::ProcessEvents);
}

WaylandDataControl::~WaylandDataControl() {
    // The notifier goes first, so that it no longer watches the socket when the disconnect closes
    // it. The proxies are destroyed before the display they belong to; source_ and device_ may
    // already be null through Cancelled and DeviceFinished.
    notifier_.reset();
    sends_.clear();
    ForgetOffers();
    if (source_ != nullptr) {
        zwlr_data_control_source_v1_destroy(source_);
    }
    if (device_ != nullptr) {
        zwlr_data_control_device_v1_destroy(device_);
    }
    zwlr_data_control_manager_v1_destroy(manager_);
    wl_seat_destroy(seat_);
    wl_registry_destroy(registry_);
    wl_display_flush(display_);
    wl_display_disconnect(display_);
}

// Blocks the calling thread for one round trip. A null text is refused before anything is sent,
// which leaves the present selection as it was.
bool WaylandDataControl::Own(ui::SharedText text) {
    if (text == nullptr || device_ == nullptr || Broken()) {
        return false;
    }
    zwlr_data_control_source_v1* source = zwlr_data_control_manager_v1_create_data_source(manager_);
    zwlr_data_control_source_v1_add_listener(source, &Events::kSource, this);
    for (const char* type : TextTypes()) {
        zwlr_data_control_source_v1_offer(source, type);
    }
    // The types must be offered before this request. The old source is destroyed only after the
    // new one is set, so the clipboard is not empty in between, and libwayland discards a late
    // cancelled event for the destroyed proxy.
    zwlr_data_control_device_v1_set_selection(device_, source);
    if (source_ != nullptr) {
        zwlr_data_control_source_v1_destroy(source_);
    }
    // Set before the round trip, because a paste dispatched during it reaches StartSend, which
    // turns away a source other than source_.
    source_ = source;
    text_ = std::move(text);
    // The round trip also takes the answers to the first pastes, if any come
    // that soon; events read behind it wait in the queue.
    const bool delivered = wl_display_roundtrip(display_) >= 0;
    wl_display_dispatch_pending(display_);
    wl_display_flush(display_);
    // If the compositor cancelled the new source during the dispatching above, Cancelled has set
    // source_ to null and the comparison fails.
    return delivered && source_ == source;
}

void WaylandDataControl::ProcessEvents() {
    bool prepared = true;
    // prepare_read fails while events are still queued, so these are dispatched until it succeeds.
    // A successful prepare must be matched by the read below; when dispatching fails, nothing was
    // prepared and the read is skipped.
    while (prepared && wl_display_prepare_read(display_) != 0) {
        prepared = wl_display_dispatch_pending(display_) >= 0;
    }
    if (prepared) {
        wl_display_flush(display_);
        if (wl_display_read_events(display_) >= 0) {
            wl_display_dispatch_pending(display_);
            wl_display_flush(display_);
        }
    }
    // A closed socket stays readable, so a notifier left enabled would fire on every turn of the
    // event loop.
    if (Broken()) {
        // The compositor has gone; what was set goes with it.
        notifier_->setEnabled(false);
    }
}

bool WaylandDataControl::Broken() const {
    return wl_display_get_error(display_) != 0;
}

void WaylandDataControl::StartSend(zwlr_data_control_source_v1* source, int pipe) {
    // Takes the descriptor before the check, so that the early return does not leave it without an
    // owner.
    posix::UniqueFd owned(pipe);
    if (source != source_ || !text_) {
        return;
    }
    // A send ends inside its own handler: it is dropped from the event loop.
    sends_.push_back(std::make_unique<TextPipeSend>(std::move(owned), text_, [this] {
        // Queued, so the send is destroyed only after its callback has returned, and Qt drops the
        // call if this object goes first. Several queued calls do no harm: the first erases all
        // finished sends and the later ones find none.
        QMetaObject::invokeMethod(this, &WaylandDataControl::DropFinishedSends,
                                  Qt::QueuedConnection);
    }));
}

void WaylandDataControl::DropFinishedSends() {
    std::erase_if(sends_, [](const auto& send) { return send->Finished(); });
}

// The compositor has replaced or refused the source. Sends already under way stay in sends_ and
// are not stopped here.
void WaylandDataControl::Cancelled(zwlr_data_control_source_v1* source) {
    zwlr_data_control_source_v1_destroy(source);
    if (source == source_) {
        source_ = nullptr;
        text_.reset();
    }
}

void WaylandDataControl::ForgetOffers() {
    for (zwlr_data_control_offer_v1* offer : offers_) {
        zwlr_data_control_offer_v1_destroy(offer);
    }
    offers_.clear();
}

// The compositor will not use this device again. The null device_ makes later calls of Own return
// false and keeps the destructor from destroying it twice.
void WaylandDataControl::DeviceFinished() {
    zwlr_data_control_device_v1_destroy(device_);
    device_ = nullptr;
}

}  // namespace desktop::qt
