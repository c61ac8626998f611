#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <cstdint>
#include <memory>
#include <vector>

#include "ui/desktop.h"

struct wl_display;
struct wl_registry;
struct wl_seat;
struct zwlr_data_control_manager_v1;
struct zwlr_data_control_device_v1;
struct zwlr_data_control_source_v1;
struct zwlr_data_control_offer_v1;

namespace desktop::qt {

class TextPipeSend;

// The Wayland clipboard of the first seat, set through the data-control
// protocol (wlroots' zwlr_data_control_manager_v1: sway and the other wlroots
// compositors, KDE), which lets a program without a focused window set it. A
// Wayland compositor otherwise gives the clipboard only to a focused window
// holding a fresh input serial, which the tray program never has when an
// entry is chosen from its icon's menu.
//
// It speaks the protocol on a connection of its own, from the Qt event loop,
// and serves each paste from the one shared copy of the text, in
// non-blocking increments, until the clipboard is set again. The text goes
// with the program: it copies nothing elsewhere.
class WaylandDataControl final : public QObject {
public:
    // The MIME types the text is offered as: UTF-8 plain text under the names
    // Wayland and X programs ask for.
    static const std::vector<const char*>& TextTypes();

    // nullptr without a Wayland session (WAYLAND_DISPLAY), or where the
    // compositor offers no data-control or no seat.
    static std::unique_ptr<WaylandDataControl> Connect();
    ~WaylandDataControl() override;

    WaylandDataControl(const WaylandDataControl&) = delete;
    WaylandDataControl& operator=(const WaylandDataControl&) = delete;

    // Makes the text the clipboard's and waits until the compositor has the
    // request; false when the compositor refused it or the connection is gone.
    bool Own(ui::SharedText text);

    // Whether the clipboard is still this program's text.
    bool Owns() const { return source_ != nullptr; }

private:
    // The protocol's event handlers.
    struct Events;
    friend struct Events;

    WaylandDataControl(wl_display* display, wl_registry* registry, wl_seat* seat,
                       zwlr_data_control_manager_v1* manager);

    void ProcessEvents();
    bool Broken() const;
    void StartSend(zwlr_data_control_source_v1* source, int pipe);
    void DropFinishedSends();
    void Cancelled(zwlr_data_control_source_v1* source);
    void ForgetOffers();
    void DeviceFinished();

    wl_display* display_;
    wl_registry* registry_;
    wl_seat* seat_;
    zwlr_data_control_manager_v1* manager_;
    zwlr_data_control_device_v1* device_ = nullptr;
    zwlr_data_control_source_v1* source_ = nullptr;
    ui::SharedText text_;
    // What the compositor tells of every selection, ours too; never read.
    std::vector<zwlr_data_control_offer_v1*> offers_;
    std::vector<std::unique_ptr<TextPipeSend>> sends_;
    std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace desktop::qt
